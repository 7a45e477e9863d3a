/*
 * Shows an account's holdings, orders and trades in three stacked grids, loads them page by page
 * from the counter and starts the cancelling of orders. A tab, the refresh button or a scroll bar
 * leads to sendPage(), whose answer comes back through onAnswer() to the handler of its table.
 * Each table keeps its own Load: the awaited request id, the page chain and the view asked for, so
 * the tables load independently. Cancels go through one shared batch object, which reloads the
 * orders through a callback. Sending may open a modal prompt, so callers check that the page still
 * exists before they touch it again.
 */
#include "CWtWidget.h"
#include "ui_CWtWidget.h"

#include "CComDataModel.h"
#include "CLumoDialog.h"
#include "EndPointMessage.h"
#include "Func.h"
#include "ModuleEntry.h"
#include "OrderCancelBatch.h"
#include "OrderGrid.h"
#include "OrderHotKeys.h"
#include "OrderRequests.h"
#include "OrdersPageKit.h"
#include "QtitanGrid.h"
#include "SwitchEx.h"
#include "WrapLayout.h"

#include <EndPoint.h>
#include <NuqTrade.h>

#include <QCursor>
#include <QDateTime>
#include <QCloseEvent>
#include <QDebug>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

namespace {

// For text in the system's 8-bit encoding, such as the counter's error messages; a null pointer
// gives an empty string.
QString local(const char* text)
{
    return text ? QString::fromLocal8Bit(text) : QString();
}

// For text held as UTF-8, such as the key names in the settings. Mixing it up with localStd()
// garbles characters outside ASCII.
QString fromStd(const std::string& text)
{
    return QString::fromUtf8(text.c_str());
}

// For account texts in the system's 8-bit encoding, such as the branch and customer names.
QString localStd(const std::string& text)
{
    return QString::fromLocal8Bit(text.c_str());
}

// The orders table has two queries, and the cancellable view picks between them. The choice must
// match the fields that sendPage() builds and the row view that onOrdersAnswer() uses.
const char* funcidOf(CWtWidget::Table table, bool cancellableView)
{
    switch (table) {
    case CWtWidget::HoldTable: return "410503";
    case CWtWidget::EntrustTable: return cancellableView ? "410415" : "410510";
    default: return "410512";
    }
}

// Prefix of the log line written once a request was accepted; handlerName() gives its counterpart
// for the answer.
const char* senderName(CWtWidget::Table table, bool cancellableView)
{
    switch (table) {
    case CWtWidget::HoldTable: return "CWtWidget-OnReqHoldData :";
    case CWtWidget::EntrustTable: return cancellableView ? "CWtWidget-OnReqCancelEntrust :" : "CWtWidget-OnReqEntrust :";
    default: return "CWtWidget-OnReqTrade :";
    }
}

const char* handlerName(CWtWidget::Table table, bool cancellableView)
{
    switch (table) {
    case CWtWidget::HoldTable: return "CWtWidget::OnRspHolder ";
    case CWtWidget::EntrustTable: return cancellableView ? "CWtWidget::OnRspCancelEntrust " : "CWtWidget::OnRspEntrust ";
    default: return "CWtWidget::OnRspTrade ";
    }
}

// Tells cancelRows() in which columns of the orders grid to find the check mark, order number,
// side and date. It has to follow the column layout of OrderRows.
const OrderGrid::CancelColumns kOrderColumns{OrderRows::OrderCheck, OrderRows::OrderNo, OrderRows::OrderBs,
                                             OrderRows::OrderDate};

} // namespace

// The order matters: setupUi() creates the layouts that the grids go into, and InitConnect() takes
// the views and scroll bars of grids that InitWidget() has made.
CWtWidget::CWtWidget(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , ui(new Ui::CWtWidget)
{
    ui->setupUi(this);
    InitWidget();
    InitConnect();
}

CWtWidget::~CWtWidget() = default;

void CWtWidget::InitWidget()
{
    Qtitan::Grid::loadTranslation(QString());
    m_pTradeSettings = m_pTrade ? m_pTrade->GetTradeSettings() : nullptr;

    // The grids are indexed by Table, and the same value serves as page index of both stacked
    // widgets, so the enum and the pages in the form must keep one order.
    m_grids[HoldTable].reset(new OrderGrid(nullptr, ui->verticalLayout_hold, OrderRows::holdingHeaders(),
                                           OrderRows::holdingKinds(), 8));
    m_grids[EntrustTable].reset(new OrderGrid(nullptr, ui->verticalLayout_entrust, OrderRows::orderHeaders(),
                                              OrderRows::orderKinds(), OrderRows::OrderBs));
    m_grids[TradeTable].reset(new OrderGrid(nullptr, ui->verticalLayout_trade, OrderRows::tradeHeaders(),
                                            OrderRows::tradeKinds(), 1));
    OrderGrid* orders = m_grids[EntrustTable].get();
    orders->addCheckColumn(-1);
    showAccountRemarks();
    initDrawToolTips();
    wrapEntrustTools();
    ui->pushButton_save->hide();
    // The counter's error texts land in the result labels, the host's title in the heading.
    for (QLabel* label : {ui->label_text, ui->label_result_hold, ui->label_result_entrust, ui->label_result_trade})
        label->setTextFormat(Qt::PlainText);

    OrderCancelBatch::Style style;
    style.page = CancelChoice::OrdersPanel;
    style.colour = 3;
    style.sendLog = "CWtWidget-OnReqCancelOrder :";
    style.answerLog = "CWtWidget::OnRspOrderCancel ";
    style.notifyLog = "CWtWidget-sendTradeNotifyMessage: ";
    // Both are callbacks, not values: the batch can reload the orders when it needs to, and the
    // confirm setting is read at the moment it is asked for.
    m_batch = new OrderCancelBatch(this, style, [this]() { OnclickedEntrustBtn(); }, [this]() { return confirmCancel(); });
    connect(m_batch, &OrderCancelBatch::signal_sendMsg, this, &CWtWidget::signal_sendMsg);
}

// The orders grid's footer names the account the rows are of.
void CWtWidget::showAccountRemarks()
{
    // Without a trade object, a session or account data the footer gets an empty list, which
    // removes the previous account's lines.
    const AccountInfo* info = m_pTrade && m_pSession ? m_pSession->GetAccountInfo() : nullptr;
    m_grids[EntrustTable]->view()->setRemarkList(
        info ? QStringList{tr("营业部名称：") + localStd(info->orgname), tr("用户名：") + localStd(info->custname),
                           tr("资金帐号：") + localStd(info->fundid),
                           tr("查询日期：")
                               + QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))}
             : QStringList());
}

// A narrow panel keeps every button of the orders tools readable: what does
// not fit wraps onto a second line, the buys-and-sells group at its right.
void CWtWidget::wrapEntrustTools()
{
    QWidget* row = ui->widget_entrustTools;
    // The widgets are gathered before the layout goes, since its items are deleted with it while
    // the widgets live on. Spacers have no widget and are dropped here.
    QList<QWidget*> widgets;
    for (int i = 0; i < ui->horizontalLayout_entrustTools->count(); ++i) {
        if (QWidget* widget = ui->horizontalLayout_entrustTools->itemAt(i)->widget())
            widgets.append(widget);
    }
    // Qt accepts one layout per widget, so the old one must be gone before WrapLayout is set on
    // the row. The ui pointer is cleared so that it doesn't dangle.
    delete ui->horizontalLayout_entrustTools;
    ui->horizontalLayout_entrustTools = nullptr;
    auto* wrap = new WrapLayout(row, 4);
    for (QWidget* widget : widgets)
        wrap->addWidget(widget);
    wrap->setAlignment(ui->widget_entrustTools_right, Qt::AlignRight);
}

// The tip is a child of the page outside any layout, so it can float over the other widgets.
// adjustSize() gives it the size of its text, as no layout will; eventFilter() places, shows and
// hides it.
void CWtWidget::initDrawToolTips()
{
    m_pTipLabel = new QLabel(tr("撤单操作只针对当前查询结果中展示的记录有效"), this);
    m_pTipLabel->setStyleSheet(QStringLiteral(
        "QLabel{font-size:14px;background-color:#ffffff;border:1px solid #4A7BEB;padding:8px;color:#101F3A;}"));
    m_pTipLabel->adjustSize();
    m_pTipLabel->hide();
}

void CWtWidget::InitConnect()
{
    connect(ui->pushButton_refresh, &QPushButton::clicked, this, &CWtWidget::OnclickedRefreshBtn);
    OrdersPageKit::connectCancelButtons(this, ui->pushButton_withdraw, ui->pushButton_withdraw_all,
                                        ui->pushButton_withdraw_buy, ui->pushButton_withdraw_sale,
                                        [this](int scope) { OnclickCancel(scope); });
    connect(ui->pushButton_select, &QPushButton::clicked, this, &CWtWidget::OnclickedSelectSameBtn);
    connect(ui->checkBox_display, &QCheckBox::clicked, this, &CWtWidget::OnclickedDisplayCheck);
    connect(ui->pushButton_selectAll, &QPushButton::clicked, this, &CWtWidget::OnclickedSelectAll);
    connect(ui->pushButton_save, &QPushButton::clicked, this, &CWtWidget::OnclickExportExcel);
    // A refresh message from the end point takes the same way as the refresh button: it reloads
    // just the table that is shown.
    OrdersPageKit::onRefreshTableData(this, "CWtWidget-onModuleMessage-RefreshTableData: ",
                                      [this]() { SetAutoRefreshTable(); });

    Qtitan::GridTableView* hold = m_grids[HoldTable]->view();
    Qtitan::GridTableView* orders = m_grids[EntrustTable]->view();
    connect(hold, &Qtitan::GridTableView::cellDblClicked, this, &CWtWidget::OnDoubleClickedHoldTable);
    connect(orders, &Qtitan::GridTableView::cellClicked, this, &CWtWidget::cellClicked);
    connect(orders, &Qtitan::GridTableView::cellDblClicked, this, &CWtWidget::OnDoubleClickedHoldTable);
    // A refused page asks "请求失败!": not inside the scroll bar's own handling.
    for (Table table : {EntrustTable, TradeTable}) {
        connect(m_grids[table]->verticalScrollBar(), &QScrollBar::valueChanged, this, &CWtWidget::LoadMoreData,
                Qt::QueuedConnection);
    }
    ui->toolDrawTips->installEventFilter(this);
}

// ---- Display modes and tabs ----------------------------------------------

void CWtWidget::displayOnly(Table table, const QString& title)
{
    ui->stackedWidget->setCurrentIndex(table);
    ui->stackedWidget_result->setCurrentIndex(table);
    ui->label_text->setText(title);
}

void CWtWidget::OnlyDisplayHold(QString title)
{
    displayOnly(HoldTable, title);
}

void CWtWidget::OnlyDisplayEntrust(QString title)
{
    displayOnly(EntrustTable, title);
}

void CWtWidget::OnlyDisplayTrade(QString title)
{
    displayOnly(TradeTable, title);
}

void CWtWidget::HideCheckBoxs()
{
    ui->checkBox_display->hide();
    ui->pushButton_refresh->hide();
}

// This is the raw page index. Callers that use it to index m_grids or m_loads check its range
// first.
int CWtWidget::shownTable() const
{
    return ui->stackedWidget->currentIndex();
}

// A table is idle when none of its requests awaits an answer. The load methods check this first,
// so a second click during a load sends nothing.
bool CWtWidget::isIdle(Table table) const
{
    return !m_loads[table].awaited.pending();
}

OrderGrid* CWtWidget::grid(Table table) const
{
    return m_grids[table].get();
}

// Both stacks move together, so that the result label on view belongs to the grid on view.
// SetResultLoading() relies on this having been called first.
void CWtWidget::showTable(Table table)
{
    ui->stackedWidget->setCurrentIndex(table);
    ui->stackedWidget_result->setCurrentIndex(table);
}

// Shows the holdings and loads them from the first page. This load takes the holder lock, which is
// held over the whole chain of pages and released in onHoldAnswer() or on the failure paths.
void CWtWidget::OnclickedHoldBtn()
{
    showTable(HoldTable);
    if (!isIdle(HoldTable))
        return;
    lockHolder(true);
    ui->pushButton_refresh->setEnabled(false);
    // Starting over makes the next answer count as a first page, so the handler sees rows() == 0
    // and tells the grid so.
    m_loads[HoldTable].chain.start();
    SetResultLoading();
    QPointer<CWtWidget> self(this);
    sendPage(HoldTable);
    if (self)   // a refused send's prompt may have outlived the page
        afterLoadStart(HoldTable);
}

void CWtWidget::OnclickedEntrustBtn()
{
    showTable(EntrustTable);
    if (!isIdle(EntrustTable))
        return;
    m_loads[EntrustTable].chain.start();
    ui->pushButton_refresh->setEnabled(false);
    // Selecting all rows is offered in the cancellable view only, which is the view in force while
    // the box is checked.
    ui->pushButton_selectAll->setVisible(ui->checkBox_display->isChecked());
    QPointer<CWtWidget> self(this);
    sendPage(EntrustTable);
    if (self)
        afterLoadStart(EntrustTable);
}

void CWtWidget::OnclickedTradeBtn()
{
    showTable(TradeTable);
    if (!isIdle(TradeTable))
        return;
    m_loads[TradeTable].chain.start();
    QPointer<CWtWidget> self(this);
    sendPage(TradeTable);
    if (!self)
        return;
    // A refused send has just turned the button on inside sendPage(), and this line turns it off
    // again. afterLoadStart() therefore has to come last: it turns the button back on if nothing
    // is awaited.
    ui->pushButton_refresh->setEnabled(false);
    afterLoadStart(TradeTable);
}

// A load that sent nothing leaves the controls usable and the lock released.
void CWtWidget::afterLoadStart(Table table)
{
    // While an answer is awaited, the release is the work of onAnswer() and the handlers behind
    // it.
    if (!isIdle(table))
        return;
    ui->pushButton_refresh->setEnabled(true);
    if (table == EntrustTable)
        ui->checkBox_display->setEnabled(true);
    if (table == HoldTable)
        lockHolder(false);
}

void CWtWidget::RefreshFormInfo()
{
    OnclickedRefreshBtn();
}

// The button goes off before the load, which blocks double clicks. It comes back with the answer,
// or in SetAutoRefreshTable() if no request went out.
void CWtWidget::OnclickedRefreshBtn()
{
    ui->pushButton_refresh->setEnabled(false);
    SetAutoRefreshTable();
}

// Reloads the shown table from its top. If that table is still loading, the load method returns
// early and the running request's answer enables the refresh button.
void CWtWidget::SetAutoRefreshTable()
{
    const int table = shownTable();
    if (table < HoldTable || table > TradeTable)
        return;
    OrderGrid* grid = m_grids[table].get();
    grid->verticalScrollBar()->setValue(0);
    grid->view()->deselectAll();
    QPointer<CWtWidget> self(this);
    if (table == HoldTable)
        OnclickedHoldBtn();
    else if (table == EntrustTable)
        OnclickedEntrustBtn();
    else
        OnclickedTradeBtn();
    // Covers a load that sent nothing, for example because no account is logged in. The page may
    // have been deleted during a refused send's prompt, hence the check of self first.
    if (self && isIdle(Table(table)))
        ui->pushButton_refresh->setEnabled(true);
}

// Checked means the cancellable view, which does without the average price and match amount
// columns. The box stays disabled until the answer or a failed send, so the view can't be flipped
// while its own query is out.
void CWtWidget::OnclickedDisplayCheck(bool checked)
{
    OrderGrid* orders = m_grids[EntrustTable].get();
    orders->setColumnVisible(OrderRows::OrderAvgPrice, !checked);
    orders->setColumnVisible(OrderRows::OrderMatchAmount, !checked);
    ui->checkBox_display->setEnabled(false);
    OnclickedEntrustBtn();
}

// Loads the next page of orders or trades once the bar is at its bottom. Holdings are left out
// because onHoldAnswer() fetches their following pages by itself.
void CWtWidget::LoadMoreData(int value)
{
    const int table = shownTable();
    if (table != EntrustTable && table != TradeTable)
        return;
    const Load& load = m_loads[table];
    QScrollBar* bar = m_grids[table]->verticalScrollBar();
    // The call is queued, so the value is compared with the maximum as it is now: if rows were
    // added in between, the old bottom no longer counts. A page shorter than PageSize was the last
    // one, and a running request must not be doubled.
    if (value != bar->maximum() || load.lastPageRows != PagedChain::PageSize || load.chain.isDone()
        || !isIdle(Table(table)))
        return;
    sendPage(Table(table));
}

// ---- Requests and answers ------------------------------------------------

bool CWtWidget::sendPage(Table table)
{
    if (!m_pTrade || !m_pSession)
        return false;
    const AccountInfo* info = m_pSession->GetAccountInfo();
    const QByteArray fundid = info ? QByteArray::fromStdString(info->fundid) : QByteArray();
    if (fundid.isEmpty()) {
        // OnclickedHoldBtn() has already written the loading text, so it is taken back here. For
        // orders and trades that text is set further down, after this check.
        if (table == HoldTable)
            ui->label_result_hold->setText(tr("查询结果"));
        return false;
    }
    Load& load = m_loads[table];
    const bool cancellableView = table == EntrustTable && ui->checkBox_display->isChecked();
    // SetResultLoading() writes to the shown table's label. A following holdings page may be sent
    // while another tab is open, and would then mark the wrong table as loading; so holdings set
    // the text once, at the start of their load.
    if (table != HoldTable)
        SetResultLoading();
    const QByteArray cursor = load.chain.cursor();
    OrderRequests::Fields fields;
    if (table == HoldTable)
        fields = OrderRequests::holdings(fundid, cursor);
    else if (table == TradeTable)
        fields = OrderRequests::todayTrades(fundid, cursor);
    else if (cancellableView)
        fields = OrderRequests::cancellable(QByteArray(), cursor);
    else
        fields = OrderRequests::todayOrders(fundid, cursor);
    const char* funcid = funcidOf(table, cancellableView);
    NuqTrade::IRequest* request = m_pSession->CreateRequest(funcid, 1);
    if (!request)
        return false;
    for (const auto& field : fields)
        request->SetField(field.first.constData(), field.second.constData());
    // The table is bound to the request, so the answer finds its own grid even after a change of
    // tab. With this page as context object, Qt drops the connection when the page is destroyed.
    connect(request, &NuqTrade::IRequest::OnResponse, this,
            [this, table](const NuqTrade::IResponse* response) { onAnswer(table, response); });
    // Kept with the load because the answer must be read as the view that was asked for, whatever
    // the check box says by then.
    load.cancellableView = cancellableView;
    const int id = m_pTrade->SendRequest(request);
    load.awaited.sent(id);
    if (id > 0) {
        qInfo().noquote() << senderName(table, cancellableView) << funcid << id;
        return true;
    }
    QPointer<CWtWidget> self(this);
    CLumoDialog::information(QStringLiteral("提示"), QStringLiteral("请求失败!"), QStringLiteral("确定"));
    // The prompt runs its own event loop, in which the page can be deleted; from here on no member
    // may be used unless self is still set.
    if (!self)
        return false;
    // No answer will come to do this, so the count replaces the loading text here and the controls
    // and the holder lock are given back.
    setResultNum(table, 0);
    ui->pushButton_refresh->setEnabled(true);
    if (table == EntrustTable)
        ui->checkBox_display->setEnabled(true);
    if (table == HoldTable)
        lockHolder(false);
    return false;
}

// Common entry for the answers of the three tables: it matches the id, gives the controls back,
// deals with failures and passes good pages on to the table's handler.
void CWtWidget::onAnswer(Table table, const NuqTrade::IResponse* response)
{
    Load& load = m_loads[table];
    // take() also ends the wait, which makes the table idle again. It has to run before the
    // handlers, as onHoldAnswer() may send the next page at once.
    if (!response || !load.awaited.take(response->GetRequestId()))
        return;   // an answer of a load that was replaced or forgotten
    ui->pushButton_refresh->setEnabled(true);
    if (table == EntrustTable)
        ui->checkBox_display->setEnabled(true);
    // The session can be gone by the time the answer arrives. The chain is ended so that scrolling
    // asks for nothing more, and a holdings load must still release its lock.
    if (!m_pTrade || !m_pSession) {
        load.chain.failed();
        if (table == HoldTable)
            lockHolder(false);
        return;
    }
    qDebug().noquote() << handlerName(table, load.cancellableView) << response->GetTraceCode()
                       << response->GetRequestId() << local(response->GetTraceText().c_str());
    if (!response->IsSuccess()) {
        resultLabel(table)->setText(local(response->GetErrorMsg()));
        // A failed holdings page ends its chain; a failed page of orders or
        // trades is asked again by the next scroll to the bottom.
        if (table == HoldTable) {
            load.chain.failed();
            lockHolder(false);
        } else if (table == EntrustTable && !load.cancellableView) {
            m_grids[EntrustTable]->publish();
        }
        return;
    }
    if (table == HoldTable)
        onHoldAnswer(response);
    else if (table == EntrustTable)
        onOrdersAnswer(response, load.cancellableView);
    else
        onTradesAnswer(response);
}

// Adds one page of holdings and asks for the next until the chain says it is complete. The count
// is shown and the lock released only at the end, not after each page.
void CWtWidget::onHoldAnswer(const NuqTrade::IResponse* response)
{
    Load& load = m_loads[HoldTable];
    load.lastPageRows = response->GetRowCount();
    // rows() is still the count before this page, so zero marks the first one. The call to
    // answered() has to come after it.
    m_grids[HoldTable]->addPage(response, load.chain.rows() == 0, &OrderRows::holding);
    if (load.chain.answered(load.lastPageRows, OrderGrid::nextCursor(response)) == PagedChain::NextPage) {
        ui->pushButton_refresh->setEnabled(false);
        QPointer<CWtWidget> self(this);
        // On success the next answer carries on from here. On failure the page may be gone, so
        // self is tested before the button is touched.
        if (sendPage(HoldTable) || !self)
            return;
        ui->pushButton_refresh->setEnabled(true);
        // Here the lock tells two failures apart. If it is already released, sendPage() has shown
        // its prompt and its own count. If it is still held, nothing was sent, and the rows
        // received so far are counted and the lock is released below.
        if (!m_holderLocked)
            return;   // a refused send has shown its count and released the lock
    }
    setResultNum(HoldTable, load.chain.rows());
    lockHolder(false);
}

void CWtWidget::onOrdersAnswer(const NuqTrade::IResponse* response, bool cancellableView)
{
    Load& load = m_loads[EntrustTable];
    const bool firstPage = load.chain.rows() == 0;
    // A new load replaces the stocks noted for the old rows; following pages add to them.
    if (firstPage)
        m_batch->clearStocks();
    load.lastPageRows = response->GetRowCount();
    // answered() hasn't counted this page yet, so its rows are added by hand: with 100 rows from
    // earlier pages and 30 in this one, the label says 130. Calling answered() first would count
    // the page twice.
    setResultNum(EntrustTable, load.lastPageRows + load.chain.rows());
    const OrderRows::OrdersView view = cancellableView ? OrderRows::CancellableOrders : OrderRows::AllOrders;
    auto build = [view](const OrderRows::Field& field) { return OrderRows::order(field, &getBsflag, view); };
    // Notes market and stock code under the order number. This is done for the cancellable view
    // only; the batch keeps the notes and stockInfos() hands them out.
    auto record = [this](const OrderRows::Field& field) {
        m_batch->recordStock(field("ordersno"), field("market"), field("stkcode"));
    };
    if (cancellableView)
        m_grids[EntrustTable]->addPage(response, firstPage, build, record);
    else
        m_grids[EntrustTable]->addPage(response, firstPage, build);
    load.chain.answered(load.lastPageRows, OrderGrid::nextCursor(response));
}

// Same order as for the orders: the label and the first-page test use the count before this page,
// then answered() moves the chain on. The next page waits for a scroll to the bottom.
void CWtWidget::onTradesAnswer(const NuqTrade::IResponse* response)
{
    Load& load = m_loads[TradeTable];
    load.lastPageRows = response->GetRowCount();
    setResultNum(TradeTable, load.lastPageRows + load.chain.rows());
    auto build = [](const OrderRows::Field& field) { return OrderRows::trade(field, &getBsflag); };
    m_grids[TradeTable]->addPage(response, load.chain.rows() == 0, build);
    load.chain.answered(load.lastPageRows, OrderGrid::nextCursor(response));
}

// ---- Result labels, the account selector, end-point messages ---------------

QLabel* CWtWidget::resultLabel(Table table) const
{
    switch (table) {
    case HoldTable: return ui->label_result_hold;
    case EntrustTable: return ui->label_result_entrust;
    default: return ui->label_result_trade;
    }
}

// Writes to the label of the given table, not of the shown one, so an answer that arrives after a
// change of tab leaves the other table's text alone.
void CWtWidget::setResultNum(Table table, int n)
{
    resultLabel(table)->setText(tr("查询结果：共「%1」笔记录").arg(n));
}

// Goes by the shown table, so callers must have switched to theirs before.
void CWtWidget::SetResultLoading()
{
    const int table = shownTable();
    if (table >= HoldTable && table <= TradeTable)
        resultLabel(Table(table))->setText(tr("数据加载中..."));
}

// Announces changes only, so the failure paths may release the lock more than once. After a
// refused holdings send, for instance, sendPage() releases it and the later call from
// afterLoadStart() does nothing. The signal goes out in either case, the end-point message only if
// a group topic is set.
void CWtWidget::lockHolder(bool locked)
{
    if (m_holderLocked == locked)
        return;
    m_holderLocked = locked;
    if (!m_groupTopic.isEmpty())
        sendCartionBarEnable(!locked);
    emit siganl_setCaptionBarEnable(!locked);
}

// Tells the message group whether the account selector may be used: false while holdings load,
// true afterwards. lockHolder() calls it only with a group topic set.
void CWtWidget::sendCartionBarEnable(bool status)
{
    const QByteArray payload = EndPointMessage::payload(EndPointMessage::holderRequest(status));
    m_pEndPoint->sendMessage(m_messageGroup, m_groupTopic, payload);
    qDebug().noquote() << "CWtWidget::sendCartionBarEnable: " << m_groupTopic << QString::fromUtf8(payload);
}

// ---- Account switch and element information --------------------------------

void CWtWidget::forgetLoads()
{
    for (Load& load : m_loads) {
        load.awaited.forget();
        load.chain.failed();
    }
    lockHolder(false);
    ui->pushButton_refresh->setEnabled(true);
    ui->checkBox_display->setEnabled(true);
}

// The old account's rows go at once: a cancel or a hot key before the new
// account's answer must not send the old account's orders on the new session.
void CWtWidget::setCurrCustId(QString custId)
{
    ClearFormInfo();
    // The session changes after the old rows are gone and before the footer is written, because
    // showAccountRemarks() reads the account from it. An unknown customer may leave it null;
    // queries then send nothing.
    m_pSession = m_pTrade ? m_pTrade->GetLoginSession(custId.toUtf8().constData()) : nullptr;
    showAccountRemarks();
    CLumoTradePage::setCurrCustId(custId);
}

// Brings the three tables to an empty state that asks for nothing: no awaited answers, no rows, no
// result texts and no noted stocks.
void CWtWidget::ClearFormInfo()
{
    forgetLoads();
    for (Table table : {HoldTable, EntrustTable, TradeTable}) {
        resultLabel(table)->clear();
        m_grids[table]->clear();
        // start() drops the old count and cursor, failed() then ends the chain so that scrolling
        // the emptied grid loads nothing. The other way round, the chain would be left open.
        m_loads[table].chain.start();
        m_loads[table].chain.failed();
    }
    m_batch->clearStocks();
}

// Describes the panel as compact JSON. The tabId is the index of the shown page, which is also its
// Table value.
QString CWtWidget::GetElementInfo()
{
    const QJsonObject info{{QStringLiteral("module"), QStringLiteral("md_cczj")},
                           {QStringLiteral("width"), width()},
                           {QStringLiteral("height"), height()},
                           {QStringLiteral("tabId"), ui->stackedWidget->currentIndex()},
                           {QStringLiteral("needRefresh"), true}};
    return QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact));
}

void CWtWidget::SetElementInfo(QString info)
{
    OrdersPageKit::resizeFromElementInfo(this, info);
}

// ---- Row actions -----------------------------------------------------------

void CWtWidget::cellClicked(Qtitan::CellClickEventArgs* args)
{
    if (args)
        m_grids[EntrustTable]->toggleCheck(args->modelIndex());
}

// What a double-click starts (the order form's stock, a cancel question)
// runs one turn later, once the grid's own double-click handling has returned.
void CWtWidget::OnDoubleClickedHoldTable(Qtitan::CellClickEventArgs* args)
{
    if (!args || !args->modelIndex().isValid())
        return;
    const int row = args->modelIndex().row();
    const int table = shownTable();
    if (table == HoldTable) {
        OrderGrid* hold = m_grids[HoldTable].get();
        // The texts are read now and captured by value, because the grid may have been refilled by
        // the time the timer fires and the row number could then mean another holding.
        const QString code = hold->cell(row, OrderRows::HoldCode);
        const QString marketName = hold->cell(row, OrderRows::HoldMarketName);
        QTimer::singleShot(0, this, [this, code, marketName]() { holdingChosen(code, marketName); });
        return;
    }
    if (table != EntrustTable)
        return;
    OrderGrid* orders = m_grids[EntrustTable].get();
    if (orders->checkValue(row) == OrderRows::NotCancellable)
        return;
    const QString question = CancelChoice::singleOrderQuestion(
        orders->cell(row, OrderRows::OrderNo), orders->cell(row, OrderRows::OrderName),
        orders->cell(row, OrderRows::OrderQty));
    // The batch gets the order's number and date instead of its row, so a reload before the
    // question is answered can't shift the cancel to another order.
    m_batch->singleLater({orders->cell(row, OrderRows::OrderNo), orders->cell(row, OrderRows::OrderDate)}, question,
                         true);
}

// A receiver of the signal may delete the page, so self is tested before the message group is
// told.
void CWtWidget::holdingChosen(const QString& code, const QString& marketName)
{
    QPointer<CWtWidget> self(this);
    emit signal_OnDoubleClickedHoldTable(code);
    if (self && !m_groupTopic.isEmpty())
        sendPanelMessage(code, marketName);
}

// Tells the message group which stock was chosen. The grid holds the market as a name, which is
// turned into its set code first. Needs a group topic, which holdingChosen() checks.
void CWtWidget::sendPanelMessage(const QString& code, const QString& marketName)
{
    const QJsonObject message = EndPointMessage::stockChanged(code, OrderRows::setcodeOfMarketName(marketName),
                                                              QStringLiteral("holder"));
    const QByteArray payload = EndPointMessage::payload(message);
    m_pEndPoint->sendMessage(m_messageGroup, m_groupTopic, payload);
    qDebug().noquote() << "CWtWidget::sendPanelMessage: " << m_groupTopic << QString::fromUtf8(payload);
}

// Extends a selection to the other orders of the same stock, among the rows the grid presents.
void CWtWidget::OnclickedSelectSameBtn()
{
    OrderGrid* orders = m_grids[EntrustTable].get();
    const QVector<int> rows = orders->presentedRows();
    QSet<QString> codes;
    for (int row : rows) {
        if (orders->checkValue(row) == OrderRows::Checked)
            codes.insert(orders->cell(row, OrderRows::OrderCode));
    }
    // The set holds distinct codes: two checked orders of 600000 give size 1 and go on, while one
    // of 600000 and one of 000001 give size 2 and are refused, as is an empty selection.
    if (codes.size() != 1) {
        CLumoDialog::information(QStringLiteral("提示"),
                                 codes.isEmpty() ? QStringLiteral("请选择一只股票！")
                                                 : QStringLiteral("您已选中多只股票，无法进行该操作！"),
                                 QStringLiteral("确定"));
        return;
    }
    const QString code = *codes.constBegin();
    for (int row : rows) {
        // Testing for Unchecked, not for "other than Checked", leaves rows alone that can't be
        // cancelled.
        if (orders->checkValue(row) == OrderRows::Unchecked && orders->cell(row, OrderRows::OrderCode) == code)
            orders->setCheck(row, OrderRows::Checked);
    }
}

void CWtWidget::OnclickedSelectAll()
{
    // The button's text is the only record of what the next click does, so the comparison and the
    // new text must use the same two strings.
    const bool selectAll = ui->pushButton_selectAll->text() == tr("全选");
    ui->pushButton_selectAll->setText(selectAll ? tr("全不选") : tr("全选"));
    OrderGrid* orders = m_grids[EntrustTable].get();
    for (int row : orders->presentedRows()) {
        // Rows with a negative check value keep it; overwriting it would make them look
        // selectable.
        if (orders->checkValue(row) >= 0)
            orders->setCheck(row, selectAll ? OrderRows::Checked : OrderRows::Unchecked);
    }
}

// Without settings the value is 1.
int CWtWidget::confirmCancel() const
{
    return m_pTradeSettings ? m_pTradeSettings->confirmCancel : 1;
}

// The buttons work on the rows the grid presents, as the tool tip promises, and the hot keys on
// all its rows. The batch gets the rows as read at this moment.
void CWtWidget::cancel(int scope, CancelChoice::Road road)
{
    OrderGrid* orders = m_grids[EntrustTable].get();
    const QVector<int> rows = road == CancelChoice::Buttons ? orders->presentedRows() : orders->allRows();
    m_batch->command(scope, road, orders->cancelRows(rows, kOrderColumns));
}

void CWtWidget::OnclickCancel(int scope)
{
    cancel(scope, CancelChoice::Buttons);
}

// SelectTabBarWidget() passes on the scope of any hot key for the orders tab. One that just
// switches the tab carries no valid scope and must not cancel anything.
void CWtWidget::OnclickCancel2(int scope)
{
    if (CancelChoice::isScope(scope))
        cancel(scope, CancelChoice::HotKeys);
}

// The export button stays hidden; its handler only composes the header.
void CWtWidget::OnclickExportExcel()
{
    if (!m_pTrade || !m_pSession)
        return;
    const AccountInfo* info = m_pSession->GetAccountInfo();
    if (!info)
        return;
    const QStringList header{tr("营业部名称：") + localStd(info->orgname), tr("用户名：") + localStd(info->custname),
                             tr("资金帐号：") + fromStd(info->fundid),
                             tr("查询日期：") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))};
    Q_UNUSED(header)
}

// Gives back the controls only. The awaited ids stay, so an answer that still comes is accepted by
// onAnswer().
void CWtWidget::HandleRspTimeOut()
{
    ui->pushButton_refresh->setEnabled(true);
    ui->checkBox_display->setEnabled(true);
}

// Shows the tip when the mouse enters its button and hides it when the mouse has left both the
// button and the tip. Other events go on to the base class.
bool CWtWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->toolDrawTips || !m_pTipLabel)
        return CLumoTradePage::eventFilter(watched, event);
    QWidget* button = ui->toolDrawTips;
    if (event->type() == QEvent::Enter && m_pTipLabel->isHidden()) {
        const QPoint at = button->pos();
        // A button at (200, 10) with a height of 20 puts the tip at (125, 70).
        m_pTipLabel->move(at.x() - 75, at.y() + button->height() + 40);
        m_pTipLabel->show();
        m_pTipLabel->raise();
        return true;
    }
    if (event->type() == QEvent::Leave && m_pTipLabel->isVisible()) {
        // Pointer, button and tip are compared in this page's coordinates. The tip's geometry is
        // in them already, as the page is its parent; the other two are mapped.
        const QPoint pointer = mapFromGlobal(QCursor::pos());
        const QRect buttonRect(button->mapTo(this, QPoint(0, 0)), button->size());
        if (!buttonRect.contains(pointer) && !m_pTipLabel->geometry().contains(pointer)) {
            m_pTipLabel->hide();
            return true;
        }
    }
    return CLumoTradePage::eventFilter(watched, event);
}

// ---- Tab bar and hot keys --------------------------------------------------

QStringList CWtWidget::hotKeyTexts(const TradeSettings* settings)
{
    if (!settings)
        return QStringList();
    return {fromStd(settings->keyHoldTab),        fromStd(settings->keyOrdersTab), fromStd(settings->keyTradesTab),
            fromStd(settings->keyCancelSelected), fromStd(settings->keyReserved),  fromStd(settings->keyCancelAll),
            fromStd(settings->keyCancelBuy),      fromStd(settings->keyCancelSell)};
}

// Builds the tab bar on the first call and does nothing on later ones. Until then
// SelectTabBarWidget() has no effect and RefreshShortCutText() leaves out the tabs.
void CWtWidget::SetTabBarWidget()
{
    if (m_pTabBar)
        return;
    const QStringList keys = hotKeyTexts(m_pTrade ? m_pTrade->GetTradeSettings() : nullptr);
    m_pTabBar = new CSwitchEx(ui->CaptionWidget, Qt::Horizontal, QMargins(0, 0, 0, 0));
    m_pTabBar->setObjectName(QStringLiteral("switchex_widget"));
    m_pTabBar->changeMode(CSwitchEx::NavButton);
    ui->horizontalLayout_4->addWidget(m_pTabBar);
    m_holdItem = m_pTabBar->AddNormalSwitch(OrderHotKeys::holdTabLabel(keys.value(OrderHotKeys::HoldTab)),
                                            [this]() { ChangeStackWidget(HoldTable); }, false, nullptr);
    m_entrustItem = m_pTabBar->AddNormalSwitch(OrderHotKeys::ordersTabLabel(keys.value(OrderHotKeys::OrdersTab)),
                                               [this]() { ChangeStackWidget(EntrustTable); }, false, nullptr);
    m_tradeItem = m_pTabBar->AddNormalSwitch(OrderHotKeys::tradesTabLabel(keys.value(OrderHotKeys::TradesTab)),
                                             [this]() { ChangeStackWidget(TradeTable); }, false, nullptr);
    m_pTabBar->SetCurSel(m_holdItem, true);
    // Measured once the three items are in, with one pixel to spare.
    m_pTabBar->setFixedWidth(int(m_pTabBar->GetMaximumSize() + 1));
    ui->pushButton_withdraw->setText(tr("撤单"));
    RefreshShortCutText();
    ui->pushButton_selectAll->hide();
}

// A click on the tab already shown doesn't load again; the refresh button is there for that.
void CWtWidget::ChangeStackWidget(int index)
{
    if (ui->stackedWidget->currentIndex() == index)
        return;
    if (index == HoldTable)
        OnclickedHoldBtn();
    else if (index == EntrustTable)
        OnclickedEntrustBtn();
    else if (index == TradeTable)
        OnclickedTradeBtn();
}

// Entry for the hot keys: selects the tab and, for the orders, starts the cancel that belongs to
// the key. A tab that is neither holdings nor orders counts as trades.
void CWtWidget::SelectTabBarWidget(int tab, int scope)
{
    if (!m_pTabBar)
        return;
    if (tab == HoldTable) {
        m_pTabBar->SetCurSel(m_holdItem, true);
    } else if (tab == EntrustTable) {
        // Selecting the tab may start a load whose refused send opens a prompt, so the page is
        // tested before the cancel.
        QPointer<CWtWidget> self(this);
        m_pTabBar->SetCurSel(m_entrustItem, true);
        if (self)
            OnclickCancel2(scope);
    } else {
        m_pTabBar->SetCurSel(m_tradeItem, true);
    }
}

// Reads the key texts anew, so changed settings reach the labels without rebuilding the tab bar.
// The cancel buttons are labelled even if there is no tab bar.
void CWtWidget::RefreshShortCutText()
{
    const QStringList keys = hotKeyTexts(m_pTrade ? m_pTrade->GetTradeSettings() : nullptr);
    if (m_pTabBar) {
        m_pTabBar->SetItemLabel(m_holdItem, OrderHotKeys::holdTabLabel(keys.value(OrderHotKeys::HoldTab)));
        m_pTabBar->SetItemLabel(m_entrustItem, OrderHotKeys::ordersTabLabel(keys.value(OrderHotKeys::OrdersTab)));
        m_pTabBar->SetItemLabel(m_tradeItem, OrderHotKeys::tradesTabLabel(keys.value(OrderHotKeys::TradesTab)));
    }
    ui->pushButton_withdraw->setText(tr("撤单"));
    ui->pushButton_withdraw_all->setText(OrderHotKeys::cancelAllLabel(keys.value(OrderHotKeys::CancelAll)));
    ui->pushButton_withdraw_buy->setText(OrderHotKeys::cancelBuyLabel(keys.value(OrderHotKeys::CancelBuy)));
    ui->pushButton_withdraw_sale->setText(OrderHotKeys::cancelSellLabel(keys.value(OrderHotKeys::CancelSell)));
}

void CWtWidget::closeEvent(QCloseEvent* event)
{
    // The batch is stopped before the base class handles the close.
    m_batch->stop();
    CLumoTradePage::closeEvent(event);
}

// Returns what onOrdersAnswer() noted from the cancellable view. The notes are cleared by the
// first page of a new orders load and by ClearFormInfo().
QHash<QString, CWtWidget::StockInfo> CWtWidget::stockInfos() const
{
    return m_batch->stockInfos();
}
