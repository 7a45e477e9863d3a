/*
 * Sends a page's cancellations one after another and reports the answers in a progress box.
 * command and singleLater take a session ticket, get the user's consent where it is needed and
 * meet in run, which opens the box and queues one sendOne per order. sendOne files the order
 * number under the request id; onAnswer finds it there, words the progress line and announces the
 * stock concerned. One batch runs at a time, and the page's reload after the box closes waits
 * until the queue has ended.
 */
#include "OrderCancelBatch.h"

#include "CounterRequest.h"

#include "CLumoDialog.h"
#include "CLumoTradePage.h"
#include "CMessageBox.h"
#include "CTranslator.h"
#include "EndPointMessage.h"
#include "OrderRequests.h"
#include "SendQueue.h"

#include <EndPoint.h>
#include <NuqTrade.h>

#include <QDebug>
#include <QTimer>
#include <QWidget>

namespace {

QString local(const char* text)
{
    return text ? QString::fromLocal8Bit(text) : QString();
}

QString title()
{
    return QStringLiteral("撤单");
}

// What a failed account check names in its log line.
const char* const kWhat = "Cancel (410413)";

} // namespace

OrderCancelBatch::OrderCancelBatch(CLumoTradePage* page, Style style, std::function<void()> refresh,
                                   std::function<int()> confirmCancel)
    : QObject(page)
    , m_page(page)
    , m_style(style)
    , m_refresh(std::move(refresh))
    , m_confirmCancel(std::move(confirmCancel))
    , m_queue(new SendQueue(GapMs, this))
{
    connect(m_queue, &SendQueue::finished, this, &OrderCancelBatch::onFinished);
    connect(m_queue, &SendQueue::cutShort, this, &OrderCancelBatch::onCutShort);
}

void OrderCancelBatch::recordStock(const QString& ordersno, const QString& market, const QString& stkcode)
{
    // A number recorded again replaces its earlier entry, so reloading the same orders does no
    // harm.
    m_stockInfos.insert(ordersno, StockInfo{market, stkcode});
}

OrderCancelBatch::~OrderCancelBatch() = default;

bool OrderCancelBatch::isRunning() const
{
    return m_queue->isRunning();
}

bool OrderCancelBatch::refuseWhileRunning() const
{
    if (!isRunning())
        return false;
    qInfo().noquote() << m_style.sendLog << "a cancel batch is still sending: no other one starts";
    return true;
}

void OrderCancelBatch::command(int scope, CancelChoice::Road road, const QVector<CancelChoice::Row>& rows)
{
    if (refuseWhileRunning())
        return;
    // Taken before the dialog, whose event loop lets the account change while the question is
    // open. run checks the ticket afterwards, so a consent given for one account is not used on
    // another.
    const SessionTicket ticket = SessionTicket::ofPage(m_page);
    const QVector<CancelChoice::Order> orders = CancelChoice::choose(scope, road, rows);
    if (orders.isEmpty()) {
        CLumoDialog::information(title(), CancelChoice::emptyChoiceText(scope), QStringLiteral("确定"));
        return;
    }
    // Only 1 asks; with any other value the orders go out without a question. A missing callback
    // counts as 1.
    const int confirm = m_confirmCancel ? m_confirmCancel() : 1;
    if (confirm == 1) {
        QPointer<OrderCancelBatch> self(this);
        const bool yes = CLumoDialog::question(title(), title(), CancelChoice::confirmText(scope), m_style.colour,
                                               QStringLiteral("确定"), QStringLiteral("取消"));
        // The batch may have been deleted with its page while the dialog was open, so self is
        // tested before any member is used.
        if (!self || !yes)
            return;
    }
    run(ticket, orders);
}

void OrderCancelBatch::singleLater(const CancelChoice::Order& order, const QString& question, bool withOpText)
{
    if (refuseWhileRunning())
        return;
    const SessionTicket ticket = SessionTicket::ofPage(m_page);
    // The question opens once the double-click handler has returned. With this as context the call
    // is dropped if the batch is deleted first; the ticket still dates from the double-click.
    QTimer::singleShot(0, this, [this, ticket, order, question, withOpText]() {
        single(ticket, order, question, withOpText);
    });
}

void OrderCancelBatch::single(const SessionTicket& ticket, const CancelChoice::Order& order, const QString& question,
                              bool withOpText)
{
    // Asked again, since another batch may have started between the double-click and this call.
    if (refuseWhileRunning())
        return;
    QPointer<OrderCancelBatch> self(this);
    // withOpText picks the dialog form that command uses, with the style's colour; otherwise the
    // shorter form appears.
    const bool yes = withOpText
        ? CLumoDialog::question(title(), title(), question, m_style.colour, QStringLiteral("确定"),
                                QStringLiteral("取消"))
        : CLumoDialog::question(title(), question, QStringLiteral("确定"), QStringLiteral("取消"));
    if (self && yes)
        run(ticket, {order});
}

bool OrderCancelBatch::run(const SessionTicket& ticket, const QVector<CancelChoice::Order>& orders)
{
    // Another batch may have started while the question was open. All refusals must come before
    // the lines below, which overwrite the state a running batch uses.
    if (orders.isEmpty() || refuseWhileRunning() || !ticket.check(m_page, kWhat))
        return false;
    m_reqOrders.clear();
    m_ticket = ticket;
    m_refreshAfterRun = false;
    if (m_box)
        m_box->close();
    auto* box = new CMessageBox(title(), m_page);
    m_box = box;
    // Connected, and the total set, before the queue starts, so that the box misses no line.
    connect(this, &OrderCancelBatch::signal_sendMsg, box, &CMessageBox::SetMessages);
    // Handled once the box has closed: a refused query's prompt runs a loop
    // in which the host may delete the page, and the box with it.
    connect(box, &CMessageBox::signal_doSomeThing, this, &OrderCancelBatch::onBoxClosed, Qt::QueuedConnection);
    box->show();
    box->SetTotalCounts(orders.size());
    QVector<SendQueue::Send> sends;
    sends.reserve(orders.size());
    // Each order is captured by value: the queue calls these functions after the caller's list may
    // be gone.
    for (const CancelChoice::Order& order : orders)
        sends.append([this, order]() { sendOne(order); });
    // The queue gets the ticket check too, so that an account change in the middle of the batch
    // ends it.
    return m_queue->start(sends, [this]() { return m_ticket.check(m_page, kWhat); });
}

void OrderCancelBatch::stop()
{
    // Cancellations already sent are not taken back; their answers may still arrive in onAnswer.
    m_queue->stop();
    m_refreshAfterRun = false;
}

// The re-query shows what the batch left: it waits for the last send.
void OrderCancelBatch::onBoxClosed()
{
    // Closing the box does not stop the sending. Only the wish to reload is noted, and onFinished
    // carries it out.
    if (isRunning()) {
        m_refreshAfterRun = true;
        return;
    }
    if (m_refresh)
        m_refresh();
}

void OrderCancelBatch::onFinished()
{
    if (!m_refreshAfterRun)
        return;
    m_refreshAfterRun = false;
    // The reload comes one gap after the queue has ended and is left out if a new batch has begun
    // by then.
    QTimer::singleShot(GapMs, this, [this]() {
        if (m_refresh && !isRunning())
            m_refresh();
    });
}

// The page's account changed or logged out: the rest was the old account's.
void OrderCancelBatch::onCutShort(int sent, int total)
{
    // No reload either: it was asked for on behalf of the account the batch belonged to.
    m_refreshAfterRun = false;
    if (m_box)
        m_box->SetStopped(sent, total);
}

void OrderCancelBatch::sendOne(const CancelChoice::Order& order)
{
    // The pair holds number, then date, while the request takes the date first; both are texts, so
    // a swap would compile unnoticed.
    const auto fields = OrderRequests::cancel(m_ticket.custid(), m_ticket.fundid(), order.second.toLocal8Bit(),
                                              order.first.toLocal8Bit());
    CounterRequest::Fields named;
    for (const auto& field : fields)
        named.append({field.first.constData(), field.second});
    const CounterRequest::Result sent = CounterRequest::send(m_ticket.trade(), m_ticket.session(), "410413", named,
                                                             this, &OrderCancelBatch::onAnswer, m_style.sendLog);
    if (sent.state == CounterRequest::NotMade || sent.state == CounterRequest::NotSent)
        return;
    // The progress line takes its order number from this entry, not from the answer.
    m_reqOrders.insert(sent.id, order.first);
    if (sent.sent())
        return;
    // The prompt may outlive the batch, so nothing may follow it that touches a member.
    CounterRequest::showRefused(this);
}

void OrderCancelBatch::onAnswer(const NuqTrade::IResponse* response)
{
    if (!response)
        return;
    qDebug().noquote() << m_style.answerLog << response->GetTraceCode() << response->GetRequestId()
                       << QString::fromLocal8Bit(response->GetTraceText().c_str());
    if (!response->IsSuccess()) {
        // A failed cancellation gets a line in the box but sends no trade notice.
        emit signal_sendMsg(local(response->GetErrorMsg()) + QLatin1Char('\n'));
        return;
    }
    const uint64_t answerId = response->GetRequestId();
    // The range test precedes the cast: 4294967301 cut to 32 bits would become 5 and could name
    // another order. An unknown id gives an empty number.
    const QString ordersno = answerId <= uint64_t(INT_MAX) ? m_reqOrders.value(int(answerId)) : QString();
    for (int row = 0; row < response->GetRowCount(); ++row)
        answerRow(response, row, ordersno);
}

void OrderCancelBatch::answerRow(const NuqTrade::IResponse* response, int row, const QString& ordersno)
{
    QString msgok = local(response->GetValue(row, "msgok"));
    if (m_style.translateMsgok)
        msgok = CTranslator::format(msgok, 0);
    emit signal_sendMsg(CancelChoice::resultLine(m_style.page, msgok, ordersno));
    // An order without a recorded stock yields an empty code and market.
    const StockInfo stock = m_stockInfos.value(ordersno);
    sendTradeNotify(stock.stkcode, stock.market);
}

void OrderCancelBatch::sendTradeNotify(const QString& stkcode, const QString& market)
{
    LocalCommunication::EndPoint* endPoint = m_page->getLEndPoint();
    // Without an end point only the notice is skipped; the progress line has already gone out.
    if (!endPoint)
        return;
    const QByteArray payload = EndPointMessage::payload(EndPointMessage::tradeNotify(stkcode, market));
    endPoint->sendMessage("Global", "TradeNotify", payload);
    qDebug().noquote() << m_style.notifyLog << QString::fromUtf8(payload);
}
