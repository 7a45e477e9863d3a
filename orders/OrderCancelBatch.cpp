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
}

void OrderCancelBatch::recordStock(const QString& ordersno, const QString& market, const QString& stkcode)
{
    m_stockInfos.insert(ordersno, StockInfo{market, stkcode});
}

OrderCancelBatch::~OrderCancelBatch() = default;

bool OrderCancelBatch::isRunning() const
{
    return m_queue->isRunning();
}

void OrderCancelBatch::command(int scope, CancelChoice::Road road, const QVector<CancelChoice::Row>& rows)
{
    const QVector<CancelChoice::Order> orders = CancelChoice::choose(scope, road, rows);
    if (orders.isEmpty()) {
        CLumoDialog::information(title(), CancelChoice::emptyChoiceText(scope), QStringLiteral("确定"));
        return;
    }
    const int confirm = m_confirmCancel ? m_confirmCancel() : 1;
    if (confirm == 1) {
        QPointer<OrderCancelBatch> self(this);
        const bool yes = CLumoDialog::question(title(), title(), CancelChoice::confirmText(scope), m_style.colour,
                                               QStringLiteral("确定"), QStringLiteral("取消"));
        if (!self || !yes)
            return;
    }
    run(orders);
}

void OrderCancelBatch::single(const CancelChoice::Order& order, const QString& question, bool withOpText)
{
    QPointer<OrderCancelBatch> self(this);
    const bool yes = withOpText
        ? CLumoDialog::question(title(), title(), question, m_style.colour, QStringLiteral("确定"),
                                QStringLiteral("取消"))
        : CLumoDialog::question(title(), question, QStringLiteral("确定"), QStringLiteral("取消"));
    if (self && yes)
        run({order});
}

void OrderCancelBatch::run(const QVector<CancelChoice::Order>& orders)
{
    if (orders.isEmpty())
        return;
    m_reqOrders.clear();
    m_batchSession = m_page->loginSession();
    if (m_box)
        m_box->close();
    auto* box = new CMessageBox(title(), m_page);
    m_box = box;
    connect(this, &OrderCancelBatch::signal_sendMsg, box, &CMessageBox::SetMessages);
    // The re-query runs once the box has closed: a refused query's prompt
    // runs a loop in which the host may delete the page, and the box with it.
    std::function<void()> refresh = m_refresh;
    connect(
        box, &CMessageBox::signal_doSomeThing, this,
        [refresh]() {
            if (refresh)
                refresh();
        },
        Qt::QueuedConnection);
    box->show();
    box->SetTotalCounts(orders.size());
    QVector<SendQueue::Send> sends;
    sends.reserve(orders.size());
    for (const CancelChoice::Order& order : orders)
        sends.append([this, order]() { sendOne(order); });
    m_queue->start(sends);
}

void OrderCancelBatch::stop()
{
    m_queue->stop();
    m_batchSession = nullptr;
}

void OrderCancelBatch::sendOne(const CancelChoice::Order& order)
{
    NuqTrade::ITrade* trade = m_page->tradeService();
    NuqTrade::ILoginSession* session = m_page->loginSession();
    if (!trade || !session || session != m_batchSession) {
        // The page closed or its account changed: the rest of the batch
        // belonged to the account the user confirmed it on.
        m_queue->stop();
        return;
    }
    const AccountInfo* info = session->GetAccountInfo();
    if (!info || info->fundid.empty())
        return;
    const auto fields = OrderRequests::cancel(QByteArray::fromStdString(info->custid),
                                              QByteArray::fromStdString(info->fundid), order.second.toLocal8Bit(),
                                              order.first.toLocal8Bit());
    CounterRequest::Fields named;
    for (const auto& field : fields)
        named.append({field.first.constData(), field.second});
    const CounterRequest::Result sent = CounterRequest::send(trade, session, "410413", named, this,
                                                             &OrderCancelBatch::onAnswer, m_style.sendLog);
    if (sent.state == CounterRequest::NotMade)
        return;
    m_reqOrders.insert(sent.id, order.first);
    if (sent.sent())
        return;
    CounterRequest::showRefused(this);
}

void OrderCancelBatch::onAnswer(const NuqTrade::IResponse* response)
{
    if (!response)
        return;
    qDebug().noquote() << m_style.answerLog << response->GetTraceCode() << response->GetRequestId()
                       << QString::fromLocal8Bit(response->GetTraceText().c_str());
    if (!response->IsSuccess()) {
        emit signal_sendMsg(local(response->GetErrorMsg()) + QLatin1Char('\n'));
        return;
    }
    const uint64_t answerId = response->GetRequestId();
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
    const StockInfo stock = m_stockInfos.value(ordersno);
    sendTradeNotify(stock.stkcode, stock.market);
}

void OrderCancelBatch::sendTradeNotify(const QString& stkcode, const QString& market)
{
    LocalCommunication::EndPoint* endPoint = m_page->getLEndPoint();
    if (!endPoint)
        return;
    const QByteArray payload = EndPointMessage::payload(EndPointMessage::tradeNotify(stkcode, market));
    endPoint->sendMessage("Global", "TradeNotify", payload);
    qDebug().noquote() << m_style.notifyLog << QString::fromUtf8(payload);
}
