/*
 * Shows the account's cancellable orders in a grid and hands the ones the user picks to a cancel
 * batch. A refresh restarts the page chain and sends the first request; the answer fills the grid,
 * moves the chain on and records each order's stock in the batch, and scrolling to the bottom asks
 * for the next page. The awaited request id ties these steps together: an answer that does not
 * match it is dropped. The batch calls back into the page for the confirm setting and for the
 * reload after its progress box has closed.
 */
#include "CancelOrder.h"
#include "ui_CancelOrder.h"

#include "CLumoDialog.h"
#include "CounterRequest.h"
#include "EndPointMessage.h"
#include "Func.h"
#include "ModuleEntry.h"
#include "OrderCancelBatch.h"
#include "OrderGrid.h"
#include "OrderRequests.h"
#include "OrdersPageKit.h"
#include "QtitanGrid.h"

#include <EndPoint.h>
#include <NuqTrade.h>

#include <QDateTime>
#include <QCloseEvent>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScrollBar>

namespace {

// Reads the bytes in the system's local 8-bit encoding; a null pointer gives an empty string.
QString local(const char* text)
{
    return text ? QString::fromLocal8Bit(text) : QString();
}

// The values are matched by position: check mark, order number, buy or sell text and order date,
// the four things a CancelChoice row holds.
const OrderGrid::CancelColumns kColumns{OrderRows::CancelCheck, OrderRows::CancelNo, OrderRows::CancelBs,
                                        OrderRows::CancelDate};

} // namespace

CancelOrder::CancelOrder(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , ui(new Ui::CancelOrder)
{
    // This order matters: the grid is built into a layout that setupUi creates, and InitConnect
    // needs the grid's view and scroll bar as well as the batch.
    ui->setupUi(this);
    InitWidget();
    InitConnect();
}

// Defined here because the header only forward-declares the form and OrderGrid, and unique_ptr
// needs the complete types to delete them.
CancelOrder::~CancelOrder() = default;

void CancelOrder::InitWidget()
{
    m_grid.reset(new OrderGrid(this, ui->verticalLayout_grid, OrderRows::cancelHeaders(), OrderRows::cancelKinds(),
                               OrderRows::CancelBs));
    m_grid->addCheckColumn(0);
    ui->label_result->setTextFormat(Qt::PlainText);   // the counter's error texts land here
    ui->pushButton_print->hide();
    ui->pushButton_save->hide();

    OrderCancelBatch::Style style;
    style.page = CancelChoice::CancelPage;
    style.colour = 1;
    style.translateMsgok = true;
    style.sendLog = "CancelOrder-OnCancelOrder :";
    style.answerLog = "CancelOrder::OnRspOrderCancel ";
    style.notifyLog = "CancelOrder-sendTradeNotifyMessage: ";
    // The page is the batch's QObject parent, so the raw pointer needs no delete. The confirm
    // setting is fetched through the callback at each command, so a changed setting counts from
    // the next one on.
    m_batch = new OrderCancelBatch(this, style, [this]() { RefreshCancelOrder(); }, [this]() { return confirmCancel(); });
    connect(m_batch, &OrderCancelBatch::signal_sendMsg, this, &CancelOrder::signal_sendMsg);
}

void CancelOrder::InitConnect()
{
    connect(ui->pushButton_refresh_2, &QPushButton::clicked, this, &CancelOrder::RefreshCancelOrder);
    connect(ui->pushButton_save, &QPushButton::clicked, this, &CancelOrder::OnclickedSave);
    connect(ui->pushButton_selAll, &QPushButton::clicked, this, &CancelOrder::OnSelAll);
    OrdersPageKit::connectCancelButtons(this, ui->pushButton_cancelOrder, ui->pushButton_withdraw_all,
                                        ui->pushButton_withdraw_buy, ui->pushButton_withdraw_sale,
                                        [this](int scope) { OnclickCancel(scope); });
    connect(ui->pushButton_select, &QPushButton::clicked, this, &CancelOrder::OnclickedSelectSameBtn);
    OrdersPageKit::onRefreshTableData(this, "CancelOrder-onModuleMessage-RefreshTableData: ",
                                      [this]() { RefreshCancelOrder(); });
    connect(m_grid->view(), &Qtitan::GridTableView::cellClicked, this, &CancelOrder::cellClicked);
    connect(m_grid->view(), &Qtitan::GridTableView::cellDblClicked, this, &CancelOrder::OnDoubleClickedEntrustTable);
    // A refused page asks "请求失败!": not inside the scroll bar's own handling.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &CancelOrder::onMyScrollClicked,
            Qt::QueuedConnection);
}

void CancelOrder::SetRefreshBtnHide()
{
    ui->pushButton_refresh_2->hide();
}

void CancelOrder::RefreshFormInfo()
{
    RefreshCancelOrder();
}

// A reload replaces a load that is still awaited.
void CancelOrder::RefreshCancelOrder()
{
    // Without this, a late page of the old load would be added to the new one.
    m_awaited.forget();
    m_chain.start();
    // With 0 here the scroll handler asks for nothing until a full page has been answered.
    m_lastPageRows = 0;
    QPointer<CancelOrder> self(this);
    RequestCancelOrder();
    if (self)   // a refused send's prompt may have outlived the page
        ui->pushButton_selAll->setText(tr("全选"));
}

void CancelOrder::RequestCancelOrder()
{
    // These checks come before the button is disabled: when nothing is sent, no answer would come
    // to enable it again.
    if (!m_pTrade || !m_pSession)
        return;
    const AccountInfo* info = m_pSession->GetAccountInfo();
    if (!info || info->fundid.empty())
        return;
    ui->pushButton_refresh_2->setEnabled(false);
    SetResultLoading();
    // The cursor comes from the last answered page, so a page that failed is asked for again with
    // the same one.
    const auto fields = OrderRequests::cancellable(QByteArray::fromStdString(info->fundid), m_chain.cursor());
    CounterRequest::Fields named;
    for (const auto& field : fields)
        named.append({field.first.constData(), field.second});
    const CounterRequest::Result sent = CounterRequest::send(m_pTrade, m_pSession, "410415", named, this,
                                                             &CancelOrder::UpdateCancelOrder,
                                                             "CancelOrder-RequestCancelOrder :");
    // No request exists, so no answer will enable the button; it is done here.
    if (sent.state == CounterRequest::NotMade) {
        ui->pushButton_refresh_2->setEnabled(true);
        return;
    }
    m_awaited.sent(sent.id);
    if (sent.sent())
        return;
    // The prompt runs an event loop in which the page may be deleted. On false the method leaves
    // without touching a member.
    if (!CounterRequest::showRefused(this))
        return;
    ui->pushButton_refresh_2->setEnabled(true);
    SetResultNum(0);
}

void CancelOrder::UpdateCancelOrder(const NuqTrade::IResponse* response)
{
    // take comes before any change to the grid or the chain, so a foreign answer leaves the page
    // as it is.
    if (!response || !m_awaited.take(response->GetRequestId()))
        return;   // an answer of a replaced load or of the previous account
    qDebug().noquote() << "CancelOrder::UpdateCancelOrder " << response->GetTraceCode() << response->GetRequestId()
                       << local(response->GetTraceText().c_str());
    if (!response->IsSuccess()) {
        // The page is asked again by the next scroll to the bottom.
        ui->label_result->setText(local(response->GetErrorMsg()));
        ui->pushButton_refresh_2->setEnabled(true);
        m_grid->publish();
        return;
    }
    // Read before answered() counts this page in, or the first page would look like a later one.
    const bool firstPage = m_chain.rows() == 0;
    if (firstPage)
        m_batch->clearStocks();
    m_lastPageRows = response->GetRowCount();
    auto build = [](const OrderRows::Field& field) { return OrderRows::cancelRow(field, &getBsflag); };
    // Keeps market and stock code under the order number; the batch looks them up when a
    // cancellation is answered, to tell other modules which stock it concerns.
    auto record = [this](const OrderRows::Field& field) {
        m_batch->recordStock(field("ordersno"), field("market"), field("stkcode"));
    };
    m_grid->addPage(response, firstPage, build, record);
    m_chain.answered(m_lastPageRows, OrderGrid::nextCursor(response));
    // The count is that of the whole chain, not of this page: pages of 200 and 37 rows show 237.
    SetResultNum(m_chain.rows());
    ui->pushButton_refresh_2->setEnabled(true);
}

void CancelOrder::onMyScrollClicked(int value)
{
    // A further page is asked for only at the very bottom, after a full page and with no request
    // under way. A last page of 37 rows therefore ends the scrolling load, and repeated scroll
    // signals cannot send the same page twice.
    if (value != m_grid->verticalScrollBar()->maximum() || m_lastPageRows != PagedChain::PageSize
        || m_chain.isDone() || m_awaited.pending())
        return;
    RequestCancelOrder();
}

void CancelOrder::SetResultLoading()
{
    ui->label_result->setText(tr("数据加载中..."));
}

void CancelOrder::SetResultNum(int n)
{
    ui->label_result->setText(tr("查询结果：共「%1」笔记录").arg(n));
}

void CancelOrder::cellClicked(Qtitan::CellClickEventArgs* args)
{
    if (args)
        m_grid->toggleCheck(args->modelIndex());
}

void CancelOrder::OnSelAll()
{
    // The button's text is the only record of the toggle's state, so both sides must use the same
    // translated string; a refresh sets it back to "全选".
    const bool selectAll = ui->pushButton_selAll->text() == tr("全选");
    ui->pushButton_selAll->setText(selectAll ? tr("全不选") : tr("全选"));
    // Covers the rows loaded so far; a page fetched later by scrolling is not reached.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        m_grid->setCheck(row, selectAll ? OrderRows::Checked : OrderRows::Unchecked);
}

// Checks every order of the checked orders' stocks, by stock code.
void CancelOrder::OnclickedSelectSameBtn()
{
    // Two passes, so that rows above the checked one are found too. With one order of 600000
    // checked, every loaded order of 600000 gets checked, buys and sells alike.
    QSet<QString> codes;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (m_grid->checkValue(row) == OrderRows::Checked)
            codes.insert(m_grid->cell(row, OrderRows::CancelCode));
    }
    if (codes.isEmpty()) {
        CLumoDialog::information(QStringLiteral("撤单"), QStringLiteral("请选中一行需要撤单的委托"),
                                 QStringLiteral("确定"));
        return;
    }
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (codes.contains(m_grid->cell(row, OrderRows::CancelCode)))
            m_grid->setCheck(row, OrderRows::Checked);
    }
    m_grid->fit();
}

void CancelOrder::OnDoubleClickedEntrustTable(Qtitan::CellClickEventArgs* args)
{
    if (!args || !args->modelIndex().isValid())
        return;
    const int row = args->modelIndex().row();
    // Guards the cell reads below against an index that no longer fits the grid.
    if (row < 0 || row >= m_grid->rowCount())
        return;
    const QString ordersno = m_grid->cell(row, OrderRows::CancelNo);
    const QString question = CancelChoice::singleOrderQuestion(ordersno, m_grid->cell(row, OrderRows::CancelName),
                                                               m_grid->cell(row, OrderRows::CancelQty));
    // Number, date and question are passed as values, so a reload before the question appears does
    // not change which order it is about.
    m_batch->singleLater({ordersno, m_grid->cell(row, OrderRows::CancelDate)}, question, false);
}

int CancelOrder::confirmCancel() const
{
    const TradeSettings* settings = m_pTrade ? m_pTrade->GetTradeSettings() : nullptr;
    // Without a settings record the answer is 1, the one value for which the batch asks before
    // sending.
    return settings ? settings->confirmCancel : 1;
}

void CancelOrder::OnclickCancel(int scope)
{
    // The rows are read at the click; a reload while the confirmation is open does not alter the
    // list being confirmed.
    m_batch->command(scope, CancelChoice::Buttons, m_grid->cancelRows(m_grid->presentedRows(), kColumns));
}

// The old account's rows go at once: a cancel before the new account's answer
// must not send the old account's orders on the new session. A running batch
// ends at its next send when the account is no longer the one it was
// confirmed for.
void CancelOrder::setCurrCustId(QString custId)
{
    // Everything of the old account goes before the base class gets the new id, so that whatever
    // this call sets off finds neither old rows nor an awaited answer.
    m_awaited.forget();
    m_chain.failed();
    m_grid->clear();
    m_batch->clearStocks();
    CLumoTradePage::setCurrCustId(custId);
}

void CancelOrder::ClearFormInfo()
{
    m_awaited.forget();
    ui->label_result->clear();
    m_chain.start();
    m_chain.failed();
    m_lastPageRows = 0;
    // The answer that would have enabled the button has just been forgotten, so it is enabled
    // here.
    ui->pushButton_refresh_2->setEnabled(true);
}

QString CancelOrder::GetElementInfo()
{
    const QJsonObject info{{QStringLiteral("module"), QStringLiteral("md_cd")},
                           {QStringLiteral("width"), width()},
                           {QStringLiteral("height"), height()},
                           {QStringLiteral("needRefresh"), true}};
    return QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact));
}

void CancelOrder::SetElementInfo(QString info)
{
    OrdersPageKit::resizeFromElementInfo(this, info);
}

// The export button stays hidden; its handler only composes the header.
void CancelOrder::OnclickedSave()
{
    if (!m_pTrade || !m_pSession)
        return;
    const AccountInfo* info = m_pSession->GetAccountInfo();
    if (!info)
        return;
    const QStringList header{tr("营业部名称:"), tr("用户名:") + QString::fromLocal8Bit(info->custname.c_str()),
                             tr("资金账号:") + QString::fromStdString(info->fundid),
                             tr("查询日期:") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))};
    Q_UNUSED(header)
}

void CancelOrder::closeEvent(QCloseEvent* event)
{
    // Besides the unsent cancellations, this drops a reload that was waiting for the batch to end.
    m_batch->stop();
    CLumoTradePage::closeEvent(event);
}

QHash<QString, CancelOrder::StockInfo> CancelOrder::stockInfos() const
{
    return m_batch->stockInfos();
}
