/*
 * Runs the new-share page: today's list with single and batch subscription, the allotment numbers
 * and the winning ballots. The list answer fills m_newStocks, the combo, the grid and m_batchRows;
 * picking a share by code, name or click then asks for its maximum, which becomes the proposed
 * quantity. Query ids are kept in m_sessionQueries, and an answer whose id is gone is dropped,
 * which is how a session change discards late answers. Message boxes run their own event loops, so
 * code that goes on after one first checks through a QPointer that the page still exists, and
 * orders carry a SessionTicket taken before the question.
 */
#include "CNewStock.h"
#include "ui_CNewStock.h"

#include "CComDataModel.h"
#include "CLumoDialog.h"
#include "CNewStockWidget.h"
#include "CTranslator.h"
#include "CounterRequest.h"
#include "CommonDlg.h"
#include "Func.h"
#include "GridAccess.h"
#include "HelpWindow.h"
#include "NewShareRules.h"
#include "NuqTrade.h"
#include "PagedChain.h"
#include "PromptBox.h"
#include "SwitchEx.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <memory>

using NuqTrade::IRequest;
using NuqTrade::IResponse;

namespace {

QString value(const IResponse* response, int row, const char* field)
{
    return CounterRequest::value(response, row, field);
}

// Request fields go out in the system's local 8-bit encoding, whereas the session lookups by
// customer id and by market pass UTF-8.
QByteArray local(const QString& text)
{
    return text.toLocal8Bit();
}

bool isReturn(QEvent* event)
{
    // The type is tested before the cast because other events are not QKeyEvent objects. Both the
    // main Return key and the keypad's Enter count.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

const char kRulesPath[] = "/public/lumo/lumoinfo/ruledxgg.html";

} // namespace

// The widgets are prepared before InitConnect, so setting ranges and first values does not yet
// reach the slots connected there.
CNewStock::CNewStock(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent), ui(new Ui::CNewStock)
{
    ui->setupUi(this);
    ui->retranslateUi(this);
    ui->tabWidget->setCurrentIndex(0);
    InitWidget();
    InitConnect();
    m_boardTag.clear();
    const TradeSettings* settings = m_pTrade ? m_pTrade->GetTradeSettings() : nullptr;
    // Without trade settings the value is 0, and focusing the quantity box then selects nothing.
    m_selectAllOnFocus = settings ? settings->selectAllOnFocus : 0;
}

CNewStock::~CNewStock()
{
    delete ui;
}

// ---- Construction -------------------------------------------------------

void CNewStock::InitWidget()
{
    ui->teachBtn->setIcon(QIcon(QStringLiteral(":/book")));
    ui->teachBtn->setStyleSheet(QStringLiteral("border:none"));
    for (QDateEdit* edit : {ui->dateEdit_start, ui->dateEdit_end, ui->dateEdit_start_win, ui->dateEdit_end_win}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    }
    resetDates();
    ui->spinBox->setRange(0, 999999999);
    ui->spinBox->setSingleStep(100);
    ui->lineEdit_price->setReadOnly(true);
    // Called by hand for the first text: the spin box is not connected yet, and a box that already
    // stands at 0 would report no change.
    SpinBoxCanBuyChange(0);
    // These four widgets are the ones eventFilter handles; another widget that should take part in
    // the keyboard path has to be added here too.
    for (QWidget* w : {static_cast<QWidget*>(ui->pushButton_buy), static_cast<QWidget*>(ui->spinBox),
                       static_cast<QWidget*>(ui->lineEdit_price), static_cast<QWidget*>(ui->lineEdit_code)})
        w->installEventFilter(this);
    ui->pushButton_buy->setShortcut(QKeySequence(Qt::Key_S));
    initQueryBar();
    InitTodayGrid();
    InitSelectGrid();
    InitWinningGrid();
    ui->pushButton_config_win->hide();
    // Quotas, maxima and names come from the counter: shown as text.
    for (QLabel* label : findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

void CNewStock::InitConnect()
{
    connect(ui->pushButton_query, &QPushButton::clicked, this, &CNewStock::OnclickedQuery);
    connect(ui->pushButton_query_win, &QPushButton::clicked, this, &CNewStock::OnclickedQuery_win);
    connect(ui->pushButton_buy, &QPushButton::clicked, this, &CNewStock::OnclickedBuy);
    connect(ui->pushButton_buys, &QPushButton::clicked, this, &CNewStock::OnclickedBuys);
    connect(ui->teachBtn, &QPushButton::clicked, this, &CNewStock::onTeachBtnClicked);
    connect(ui->spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &CNewStock::SpinBoxCanBuyChange);
    connect(ui->comboBox_name, &QComboBox::currentTextChanged, this, &CNewStock::StockNameChange);
}

void CNewStock::initQueryBar()
{
    m_querySwitchBar = new CSwitchEx(ui->widget_3, Qt::Horizontal, QMargins());
    m_querySwitchBar->setObjectName(QStringLiteral("querySwitchBar"));
    m_querySwitchBar->setMinimumHeight(24);
    ui->horizontalLayout_switch->insertWidget(0, m_querySwitchBar);
    // The numbers passed to ChangeTabWidgetIndex are the page positions in tabWidget and also the
    // cases of queryPage, so moving a tab means changing all three places.
    SwitchItem* first = m_querySwitchBar->AddNormalSwitch(tr("今日新股"), [this]() { ChangeTabWidgetIndex(0); },
                                                          false, nullptr);
    m_querySwitchBar->AddNormalSwitch(tr("配号查询"), [this]() { ChangeTabWidgetIndex(1); }, false, nullptr);
    m_querySwitchBar->AddNormalSwitch(tr("中签查询"), [this]() { ChangeTabWidgetIndex(2); }, false, nullptr);
    m_querySwitchBar->SetCurSel(first, true);
    m_querySwitchBar->changeMode(CSwitchEx::SwitchMode(6));
    m_querySwitchBar->setFixedWidth(int(m_querySwitchBar->GetMaximumSize() + 1));
}

Qtitan::Grid* CNewStock::makeGrid(QLayout* place, ComDataModel** model, const QStringList& headers,
                                  const QList<int>& kinds)
{
    // The grid is a child of the page, and the model is created for the grid and handed back
    // through the pointer. The callers store both in members, which the answer handlers use later.
    auto* grid = new Qtitan::Grid(this);
    place->addWidget(grid);
    *model = new ComDataModel(grid);
    grid->setViewType(Qtitan::Grid::TableView);
    Qtitan::GridTableView* view = GetGridTableView(grid);
    view->options().setGroupsHeader(false);
    view->options().setAlternatingRowColors(false);
    QStringList translated;
    // The headers arrive as plain source texts and are translated here at run time. Translation
    // tools that collect literal tr calls do not find them by this line, so their entries need
    // separate care.
    for (const QString& h : headers)
        translated << tr(h.toUtf8().constData());
    (*model)->setHeaderList(translated, Qt::Horizontal);
    QList<Qtitan::modelDataType> types;
    // One number per column, in the order of the headers; a column added to one list has to be
    // added to the other.
    for (int k : kinds)
        types << Qtitan::modelDataType(k);
    (*model)->setDataType(types);
    view->setModel(*model, {});
    view->bestFit(Qtitan::GridViewBase::FitHeader | Qtitan::GridViewBase::FitCells);
    return grid;
}

void CNewStock::InitTodayGrid()
{
    // The column order is relied on elsewhere: the click handlers read name, code and price from
    // columns 2, 3 and 4, the colour rule reads column 1, and the remark in column 8 is sized on
    // its own.
    m_todayGrid = makeGrid(ui->verticalLayout_today, &m_todayModel,
                           {QStringLiteral("操作"), QStringLiteral("申购状态"), QStringLiteral("证券名称"),
                            QStringLiteral("申购代码"), QStringLiteral("申购价格"), QStringLiteral("申购上限"),
                            QStringLiteral("最小申购单位"), QStringLiteral("类别"), QStringLiteral("备注")},
                           {3, 3, 3, 3, 3, 1, 1, 3, 3});
    ComDataModel* model = m_todayModel;
    const QString subscribed = tr("已申购");
    // The rule picks by the displayed status text, so the words that todayCells puts into column 1
    // must equal the translated text compared here.
    model->setColorBase(1, QColor(QStringLiteral("#FF2A48")), QColor(QStringLiteral("#FF2A48")),
                        QColor(QStringLiteral("#4A90E2")), false,
                        [model, subscribed](int row) { return model->getData(row, 1) == subscribed ? 1 : 0; });
    Qtitan::GridTableView* view = GetGridTableView(m_todayGrid);
    view->getColumn(8)->setTextElideMode(Qt::ElideNone);
    connect(view, &Qtitan::GridTableView::cellClicked, this, &CNewStock::OnClickedTodayTable);
    connect(view, &Qtitan::GridTableView::cellDblClicked, this, &CNewStock::OnDoubleClickedTodayTable);
}

void CNewStock::InitSelectGrid()
{
    m_selectGrid = makeGrid(ui->verticalLayout_select, &m_selectModel,
                            {QStringLiteral("日期"), QStringLiteral("股东账号"), QStringLiteral("证券代码"),
                             QStringLiteral("证券名称"), QStringLiteral("配号"), QStringLiteral("数值")},
                            {3, 3, 3, 3, 3, 1});
}

void CNewStock::InitWinningGrid()
{
    m_winningGrid = makeGrid(ui->verticalLayout_winning, &m_winningModel,
                             {QStringLiteral("日期"), QStringLiteral("股东账号"), QStringLiteral("证券代码"),
                              QStringLiteral("证券名称"), QStringLiteral("数量"), QStringLiteral("价格"),
                              QStringLiteral("申购金额")},
                             {3, 3, 3, 3, 1, 2, 2});
}

void CNewStock::resetDates()
{
    ui->dateEdit_end->setDateTime(QDateTime::currentDateTime());
    ui->dateEdit_end_win->setDateTime(QDateTime::currentDateTime());
    ui->dateEdit_start->setDateTime(InitStartTime());
    ui->dateEdit_start_win->setDateTime(InitStartTime());
}

// ---- Page operations ----------------------------------------------------

void CNewStock::ChangeTabWidgetIndex(int index)
{
    ui->tabWidget->setCurrentIndex(index);
    // During the first show a tab change turns the page without a request. RefreshFormInfo queries
    // the current page itself and then clears the flag.
    if (!m_firstShow)
        queryPage(index);
}

void CNewStock::queryPage(int index)
{
    switch (index) {
    case 0: OnReqTodayStockInfo(); break;
    case 1: OnclickedQuery(); break;
    case 2: OnclickedQuery_win(); break;
    default: break;
    }
}

void CNewStock::RefreshFormInfo()
{
    // A date query with a wrong range opens a box, and the page can be deleted while that box is
    // open. The members are therefore touched again only after checking self.
    QPointer<CNewStock> self(this);
    queryPage(ui->tabWidget->currentIndex());
    if (self)
        OnReqLimitMoney();
    // The first refresh (the caption bar's account choice) ends the first show.
    if (self)
        m_firstShow = false;
}

void CNewStock::ClearFormInfo()
{
    // The awaited maximum is given up first, so that its answer does not fill the form that is
    // being emptied here.
    m_canBuyRequest.forget();
    resetDates();
    for (ComDataModel* model : {m_todayModel, m_selectModel, m_winningModel}) {
        model->m_rowCount = 0;
        model->updateGrid();
    }
    ui->label_hu_v->setText(QStringLiteral("0"));
    ui->label_shen_v->setText(QStringLiteral("0"));
    ui->label_ke_v->setText(QStringLiteral("0"));
    ui->lineEdit_code->clear();
    // Forgetting the last code lets the same code count as a new entry when it is typed again
    // after the form was cleared.
    m_lastCode.clear();
    // Clearing the combo may signal an empty name, which StockNameChange ignores, so no request
    // results from it.
    ui->comboBox_name->clear();
    ui->lineEdit_price->clear();
    ui->label_maxcanbuy_v->setText(QString());
    ui->spinBox->setValue(0);
}

void CNewStock::setCurrCustId(QString custId)
{
    // The comparison comes before the base class is told, while m_pSession is still the session
    // the awaited answers belong to. Choosing the same session again keeps its waits and lets its
    // answers arrive.
    NuqTrade::ILoginSession* next = m_pTrade ? m_pTrade->GetLoginSession(custId.toUtf8().constData()) : nullptr;
    if (next != m_pSession) {
        m_sessionQueries.clear();
        m_canBuyRequest.forget();
        forgetBatch();
    }
    CLumoTradePage::setCurrCustId(custId);
}

// A batch awaited for the session that goes ends with it: its answer is
// dropped, and the panels may start one for the next.
void CNewStock::forgetBatch()
{
    if (!m_batchRequest.pending())
        return;
    m_batchRequest.forget();
    // The answer would have enabled the panels' buttons again; as it is no longer taken, that has
    // to happen here.
    setBatchBusy(false);
}

void CNewStock::closeEvent(QCloseEvent* event)
{
    // Closing gives up the awaited queries and the batch in the same way as a change of session. A
    // single order is not among them, so its result can still be reported.
    m_sessionQueries.clear();
    m_canBuyRequest.forget();
    forgetBatch();
    CLumoTradePage::closeEvent(event);
}

QString CNewStock::GetElementInfo()
{
    const QJsonObject info{{QStringLiteral("module"), QStringLiteral("md_xgsg")},
                           {QStringLiteral("width"), width()},
                           {QStringLiteral("height"), height()}};
    return QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact));
}

void CNewStock::SetElementInfo(QString info)
{
    // Text that is not a JSON object gives an empty one, whose width and height read as 0; the
    // page then keeps its present size.
    const QJsonObject element = QJsonDocument::fromJson(info.toUtf8()).object();
    const int w = element.value(QStringLiteral("width")).toInt();
    const int h = element.value(QStringLiteral("height")).toInt();
    if (w != 0 && h != 0)
        resize(w, h);
}

// ---- Request road -------------------------------------------------------

QString CNewStock::fundid() const
{
    const AccountInfo* info = CounterRequest::accountOf(m_pSession);
    return info ? QString::fromStdString(info->fundid) : QString();
}

// Registers a request that went out and tells whether it did. A refused one is announced by a box,
// while one that was not sent at all ends silently with false, so a caller that changed a button
// beforehand must restore it.
bool CNewStock::sent(const CounterRequest::Result& result, bool query)
{
    if (result.state == CounterRequest::Sent) {
        // Queries pass true and are filtered by session later. Orders pass false: OnRspWt reports
        // its result without that filter, and OnRspWts checks m_batchRequest instead.
        if (query)
            m_sessionQueries.insert(quint64(result.id));
        return true;
    }
    if (result.state == CounterRequest::Refused) {
        // The box runs its own loop; it opens on the next turn, so no caller
        // (an edit's event, a combo's signal) runs on inside it.
        QTimer::singleShot(0, this, [this]() { CounterRequest::showRefused(this); });
    }
    return false;
}

bool CNewStock::ofThisSession(const IResponse* response)
{
    // Removing the id is the test itself, so it succeeds once per request. A handler must ask once
    // and keep to the result; a second call for the same answer gives false.
    return m_sessionQueries.remove(response->GetRequestId());
}

// ---- Today's new shares and quotas --------------------------------------

void CNewStock::OnReqTodayStockInfo()
{
    // The answer is handled on the GUI thread while it is valid, decided when
    // it comes: from the service's own thread that thread waits for the
    // handler (through a relay object that lives as long as the connection,
    // so the page may go meanwhile); on the GUI thread the handler runs at
    // once. The page is only looked at on the GUI thread.
    std::shared_ptr<QObject> relay(new QObject, [](QObject* o) { o->deleteLater(); });
    QPointer<CNewStock> page(this);
    QThread* gui = thread();
    // The closure holds a share of relay, and the last share may be released on the service's
    // thread. That is why the deleter uses deleteLater, which leaves the deletion to the thread
    // the object lives in.
    auto onAnswer = [relay, page, gui](const IResponse* response) {
        auto handle = [page, response]() {
            if (page)
                page->OnRspTodayStockInfo(response);
        };
        // A blocking queued call to the own thread would wait for itself for ever, hence the
        // direct call. From another thread the handler runs once the GUI thread is back in its
        // event loop, when sent has already stored the id that ofThisSession looks for.
        if (QThread::currentThread() == gui)
            handle();
        else
            QMetaObject::invokeMethod(relay.get(), handle, Qt::BlockingQueuedConnection);
    };
    sent(CounterRequest::sendDirect(m_pTrade, m_pSession, "410225",
                                    {{"market", ""}, {"fundid", local(fundid())}, {"stkcode", ""},
                                     {"ipotype", ""}, {"secuid", ""}},
                                    onAnswer, "CNewStock-OnReqTodayStockInfo :"),
         true);
}

void CNewStock::OnRspTodayStockInfo(const IResponse* response)
{
    CounterRequest::logAnswer("CNewStock::OnRspTodayStockInfo ", response);
    // A foreign or failed answer leaves the old list, form and batch rows as they are; clearing
    // starts after this test.
    if (!ofThisSession(response) || !response->IsSuccess())
        return;
    m_batchRows.clear();
    m_todayModel->m_rowCount = 0;
    // Emptying the combo here matters for the fill below: the first item added to an empty combo
    // becomes the current one and triggers StockNameChange.
    ui->comboBox_name->clear();
    m_newStocks.clear();
    bool firstRow = true;
    for (int r = 0; r < response->GetRowCount(); ++r) {
        NewShareRules::TodayShare share;
        share.stkname = CTranslator::format(value(response, r, "stkname"), 0);
        share.stkcode = value(response, r, "stkcode");
        share.market = value(response, r, "market");
        share.fixprice = value(response, r, "fixprice");
        share.newmaxqty = value(response, r, "newmaxqty");
        share.newminqty = value(response, r, "newminqty");
        share.substktype = value(response, r, "substktype");
        share.gaintype = value(response, r, "gaintype");
        share.voterighttype = value(response, r, "voterighttype");
        share.vieflag = value(response, r, "vieflag");
        share.zczflag = value(response, r, "zczflag");
        share.sbstatus = value(response, r, "sbstatus");
        QString secuid;
        if (m_pSession) {
            const QStringList codes = m_pSession->GetSecuidList(share.market.toUtf8().constData());
            // The first account code of the market is used. A market without one gives an empty
            // string, as does a page without a session.
            secuid = codes.value(0);
        }
        newStockInfo info{share.stkcode, share.stkname, share.market, secuid, share.fixprice,
                          NewShareRules::boardTag(share.substktype, share.stkcode)};
        // The first share is put into the form directly. The boards of the others are kept in
        // m_newStocks and copied to m_boardTag when one of them is picked.
        if (firstRow) {
            ui->lineEdit_code->setText(info.stkcode);
            ui->lineEdit_price->setText(info.price);
            m_boardTag = info.boardTag;
            firstRow = false;
        }
        // The record must be stored before its name is added: adding the first name signals
        // StockNameChange at once, which searches m_newStocks and asks for the share's maximum.
        m_newStocks.insert(info.stkcode, info);
        ui->comboBox_name->addItem(info.stkname);
        m_todayModel->addDeqeue(NewShareRules::todayCells(share));
        m_batchRows.append(NewShareRules::batchRow(share, secuid));
    }
    m_todayModel->updateGrid();
    Qtitan::GridTableView* view = GetGridTableView(m_todayGrid);
    view->bestFit(Qtitan::GridViewBase::FitHeader | Qtitan::GridViewBase::FitCells);
    view->bestFitColumn(8, Qtitan::GridViewBase::FitHeaderAndCells);
}

void CNewStock::OnReqLimitMoney()
{
    sent(CounterRequest::send(m_pTrade, m_pSession, "410224", {}, this, &CNewStock::OnRspLimitMoney,
                              "CNewStock-OnReqLimitMoney :"),
         true);
}

void CNewStock::OnRspLimitMoney(const IResponse* response)
{
    CounterRequest::logAnswer("CNewStock::OnRspLimitMoney ", response);
    // The quotas are collected in locals and stored after the loop. A market without a row in a
    // successful answer therefore counts as 0 for the batch panel, while a failed or foreign
    // answer keeps the former quotas.
    QString sh = QStringLiteral("0");
    QString sz = QStringLiteral("0");
    QString star = QStringLiteral("0");
    if (!ofThisSession(response) || !response->IsSuccess())
        return;
    for (int r = 0; r < response->GetRowCount(); ++r) {
        const QString market = value(response, r, "market");
        const QString maxqty = value(response, r, "maxqty");
        if (market == QLatin1String("1")) {
            // The row of market "1" carries two quotas: its own in maxqty and a second one in
            // maxqty1, which goes to label_ke_v and m_starQuota.
            const QString starQty = value(response, r, "maxqty1");
            ui->label_hu_v->setText(MoneyDigitalFormat(maxqty));
            ui->label_ke_v->setText(MoneyDigitalFormat(starQty));
            sh = maxqty;
            star = starQty;
        } else if (market == QLatin1String("2")) {
            ui->label_shen_v->setText(MoneyDigitalFormat(maxqty));
            sz = maxqty;
        }
    }
    m_shQuota = sh;
    m_szQuota = sz;
    m_starQuota = star;
}

// ---- Single subscription ------------------------------------------------

void CNewStock::StockNameChange(const QString& name)
{
    if (ui->comboBox_name->count() == 0 || name.isEmpty())
        return;
    // The combo holds names, but the records are keyed by code, so the name is searched for among
    // the values.
    const QList<newStockInfo> records = m_newStocks.values();
    for (const newStockInfo& info : records) {
        if (info.stkname != name)
            continue;
        ui->lineEdit_code->setText(info.stkcode);
        ui->lineEdit_price->setText(info.price);
        m_boardTag = info.boardTag;
        OnReqCanBuy(info.stkcode);
    }
}

void CNewStock::OnClickedTodayTable(Qtitan::CellClickEventArgs* args)
{
    const QModelIndex index = args ? args->modelIndex() : QModelIndex();
    // A click counts in column 0, the operation cell, and a double click in the other columns, so
    // the two handlers do not both act on the same cell.
    if (!index.isValid() || index.column() != 0)
        return;
    const int row = index.row();
    ui->lineEdit_code->setText(m_todayModel->getData(row, 3));
    {
        // Without the blocker the changed name would run StockNameChange, which would ask for the
        // maximum a second time besides the request at the end.
        const QSignalBlocker block(ui->comboBox_name);
        ui->comboBox_name->setCurrentText(NewShareRules::removeBoardTag(m_todayModel->getData(row, 2)));
    }
    ui->lineEdit_price->setText(m_todayModel->getData(row, 4));
    // The grid has no column for the board tag alone, so it is taken from the record. A code that
    // is not in m_newStocks gives an empty tag.
    m_boardTag = m_newStocks.value(ui->lineEdit_code->text()).boardTag;
    OnReqCanBuy(ui->lineEdit_code->text());
}

void CNewStock::OnDoubleClickedTodayTable(Qtitan::CellClickEventArgs* args)
{
    const QModelIndex index = args ? args->modelIndex() : QModelIndex();
    if (!index.isValid() || index.column() == 0)
        return;
    // The signal is left on here: StockNameChange fills in code, price and tag and asks for the
    // maximum. If the name is already the current one, there is no change and nothing is
    // requested.
    ui->comboBox_name->setCurrentText(NewShareRules::removeBoardTag(m_todayModel->getData(index.row(), 2)));
}

void CNewStock::OnReqCanBuy(const QString& code)
{
    const auto found = m_newStocks.constFind(code);
    // A code outside today's list has no market, price or account code to send, so no request is
    // made.
    if (found == m_newStocks.cend())
        return;
    const newStockInfo& info = found.value();
    const CounterRequest::Result result = CounterRequest::send(
        m_pTrade, m_pSession, "410410",
        {{"market", local(info.market)}, {"fundid", local(fundid())}, {"stkcode", local(info.stkcode)},
         {"bankcode", ""}, {"bsflag", "0B"}, {"price", local(info.price)}, {"secuid", local(info.secuid)}},
        this, &CNewStock::OnRspCanBuy, "CNewStock-OnReqCanBuy :");
    // The id is also noted for the maximum alone, besides the session's set. When shares are
    // picked quickly one after another, this tells the latest request from the earlier ones.
    if (result.state != CounterRequest::NotSent)
        m_canBuyRequest.sent(result.id);
    sent(result, true);
}

void CNewStock::OnRspCanBuy(const IResponse* response)
{
    CounterRequest::logAnswer("CNewStock::OnRspCanBuy ", response);
    // Both tests are needed: the first drops answers of a former session, the second those of a
    // share picked earlier, whose maximum would otherwise appear beside the present code.
    if (!ofThisSession(response) || !m_canBuyRequest.take(response->GetRequestId()))
        return;
    if (!response->IsSuccess()) {
        ui->label_maxcanbuy_v->setText(response->GetErrorCode() == -9999 ? tr("请求超时") : tr("委托价格错误"));
        ui->spinBox->clear();
        return;
    }
    const int rows = response->GetRowCount();
    if (rows <= 0)
        return;
    // Each row overwrites the label, so the last row's maximum stays. An answer without rows has
    // already returned and changes nothing.
    for (int r = 0; r < rows; ++r)
        ui->label_maxcanbuy_v->setText(
            NewShareRules::maximumText(value(response, r, "maxstkqty"), value(response, r, "sgmaxstkqty")));
    // The quantity is derived from the label's text, so the box proposes the maximum that is
    // shown.
    setQuantity(NewShareRules::spinQuantity(ui->label_maxcanbuy_v->text()));
    ui->spinBox->setFocus(Qt::OtherFocusReason);
}

void CNewStock::setQuantity(int quantity)
{
    ui->spinBox->setValue(quantity);
    // The words follow even when the value stays: its text may have been
    // cleared meanwhile, and then the box reports no change.
    SpinBoxCanBuyChange(ui->spinBox->value());
}

void CNewStock::SpinBoxCanBuyChange(int quantity)
{
    ui->label_total_vol->setText(CTranslator::format(NumberToBigChinese(quantity), 0) + tr(" 股"));
}

// Guides the keyboard through the order: Return goes from the price to the quantity, from there to
// the buy button, and on the button it starts the order. True swallows the event; false lets the
// widget handle it as usual.
bool CNewStock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lineEdit_price && isReturn(event)) {
        ui->spinBox->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == ui->spinBox) {
        if (event->type() == QEvent::FocusIn) {
            // The focus event is also passed to the spin box's inner line edit, and the cursor is
            // put behind the last character. The box itself still gets the event, since the filter
            // ends with false.
            const QList<QLineEdit*> edits = ui->spinBox->findChildren<QLineEdit*>();
            for (QLineEdit* edit : edits) {
                const int length = edit->text().size();
                QCoreApplication::sendEvent(edit, event);
                edit->setCursorPosition(length);
                event->accept();
            }
            // Selecting comes after the cursor was placed, because setCursorPosition removes a
            // selection.
            if (m_selectAllOnFocus == 1)
                ui->spinBox->selectAll();
        } else if (isReturn(event)) {
            ui->pushButton_buy->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Clearing the box empties its text but keeps its value, so valueChanged does not report
        // it. The words are therefore corrected here whenever the box handles an event with an
        // empty text.
        if (ui->spinBox->text().isEmpty())
            ui->label_total_vol->setText(QStringLiteral("-"));
        return false;
    }
    if (watched == ui->pushButton_buy && isReturn(event)) {
        // The order's boxes run loops of their own: not from inside the
        // button's key handling.
        QTimer::singleShot(0, this, &CNewStock::OnclickedBuy);
        return true;
    }
    if (watched == ui->lineEdit_code) {
        // The text is compared at whatever event the edit receives, so a code set by the program
        // counts as new as soon as the edit gets its next event, not just a typed one.
        const QString text = ui->lineEdit_code->text();
        if (!text.isEmpty() && text != m_lastCode) {
            // Stored before codeEdited runs, so that events the edit receives meanwhile do not
            // start the same lookup again.
            m_lastCode = text;
            codeEdited();
        }
        return false;
    }
    return CLumoTradePage::eventFilter(watched, event);
}

// A new code text in the code edit.
void CNewStock::codeEdited()
{
    const QString text = m_lastCode;
    // While the code is incomplete, the data of the former share is taken out of the form. The
    // price and maximum then do not stand beside a code they do not belong to.
    if (text.size() != 6) {
        ui->comboBox_name->setCurrentIndex(-1);
        ui->lineEdit_price->clear();
        ui->label_maxcanbuy_v->clear();
        ui->spinBox->clear();
        ui->label_total_vol->clear();
        return;
    }
    const auto found = m_newStocks.constFind(text);
    if (found == m_newStocks.cend()) {
        // The box runs its own loop: not from inside the edit's own event
        // handling (the filter also sees the events the edit sends itself
        // while it handles a key), where a page deleted meanwhile would
        // leave the edit running on a deleted object. Right after it.
        QTimer::singleShot(0, this, [this]() {
            QPointer<CNewStock> self(this);
            showInvalidCode();
            if (!self)
                return;
            setQuantity(0);
            ui->lineEdit_price->setText(QStringLiteral("0"));
            ui->spinBox->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    const newStockInfo info = found.value();
    {
        // Blocked for the same reason as on a grid click: the price, tag and request follow below
        // and would otherwise be done twice.
        const QSignalBlocker block(ui->comboBox_name);
        ui->comboBox_name->setCurrentText(info.stkname);
    }
    ui->lineEdit_price->setText(info.price);
    m_boardTag = info.boardTag;
    OnReqCanBuy(info.stkcode);
    ui->spinBox->setFocus(Qt::OtherFocusReason);
}

void CNewStock::showInvalidCode()
{
    CLumoDialog::information(tr("新股"),
                             tr("您输入的申购代码无效,请点右侧列表申购按钮直接申购。\n\n"
                                "如果确认申购代码无误,也可在股票买入菜单直接申购。"),
                             QStringLiteral("确定"));
}

void CNewStock::OnclickedBuy()
{
    // The Return key reaches this method through a timer and not through a click, so a disabled
    // button alone would not stop a second order while one is awaited.
    if (!ui->pushButton_buy->isEnabled())
        return;
    QPointer<CNewStock> self(this);
    const QString code = ui->lineEdit_code->text();
    if (!m_newStocks.contains(code)) {
        showInvalidCode();
        return;
    }
    // The quantity is read before the question, so the number confirmed is the number sent,
    // whatever happens to the form while the box is open.
    const int quantity = ui->spinBox->value();
    if (code.size() != 6) {
        CLumoDialog::information(tr("申购"), tr("请选择您需要申购的新股"), QStringLiteral("确定"));
        return;
    }
    const QString message = NewShareRules::subscribeConfirmation(ui->comboBox_name->currentText(),
                                                                 ui->lineEdit_price->text(), quantity, m_boardTag);
    // The ticket is taken before the box opens and so stands for the account shown then. OnReqWt
    // compares it with the page's account after the answer.
    const SessionTicket ticket = SessionTicket::ofPage(this);
    const bool yes = CLumoDialog::question(tr("新股申购"), tr("新股申购"), message, 1, QStringLiteral("确定"),
                                           QStringLiteral("取消"));
    // self is tested first because the page may have been deleted while the question was open;
    // after that no member may be touched.
    if (!self || !yes)
        return;
    if (ui->comboBox_name->currentText().isEmpty()) {
        CLumoDialog::information(QStringLiteral("申购"), tr("没有查到对应的新股信息!"), QStringLiteral("确定"));
        return;
    }
    // The confirmed code: a list reloaded while the question was open puts
    // its first share into the form; the record is looked up when sending.
    OnReqWt(code, quantity, ticket);
}

// Sent only on the account the subscription was confirmed for, while it is
// the page's and logged in; otherwise it ends as a refused one.
void CNewStock::OnReqWt(const QString& code, int quantity, const SessionTicket& ticket)
{
    const AccountInfo* account = CounterRequest::accountOf(m_pSession);
    // Market, price and account code come from the list as it is now. If the share has left the
    // list since the confirmation, nothing is sent and no box appears.
    const auto found = m_newStocks.constFind(code);
    if (!m_pTrade || !account || found == m_newStocks.cend())
        return;
    if (!ticket.check(this, "CNewStock-OnReqWt: the subscription")) {
        CounterRequest::showRefused(this);
        return;
    }
    const newStockInfo info = found.value();
    // Disabled before sending, so the order cannot be started again while it is awaited. OnRspWt
    // enables the button again, or the failure branch below if nothing went out.
    ui->pushButton_buy->setEnabled(false);
    const CounterRequest::Result result = CounterRequest::send(
        ticket.trade(), ticket.session(), "410411",
        {{"custid", QByteArray::fromStdString(account->custid)}, {"market", local(info.market)},
         {"fundid", QByteArray::fromStdString(account->fundid)}, {"stkcode", local(info.stkcode)},
         {"bankcode", QByteArray::fromStdString(account->bankcode)}, {"bsflag", "0B"},
         {"price", local(info.price)}, {"qty", QByteArray::number(quantity)}, {"secuid", local(info.secuid)},
         {"ordergroup", ""}, {"remark", ""}, {"bankpwd", ""}},
        this, &CNewStock::OnRspWt, "CNewStock-OnReqWt :");
    if (!sent(result, false))
        ui->pushButton_buy->setEnabled(true);
}

void CNewStock::OnRspWt(const IResponse* response)
{
    CounterRequest::logAnswer("CNewStock::OnRspWt ", response);
    // Enabled before a box is shown, for success and failure alike, so the button does not stay
    // disabled if the method ends early.
    ui->pushButton_buy->setEnabled(true);
    QPointer<CNewStock> self(this);
    if (!response->IsSuccess()) {
        CLumoDialog::information(QStringLiteral("委托"), CounterRequest::errorText(response), QStringLiteral("确定"));
        return;
    }
    const int rows = response->GetRowCount();
    // With several rows the last order number is reported; without rows the text is shown with an
    // empty one.
    const QString ordersno = rows > 0 ? value(response, rows - 1, "ordersno") : QString();
    CLumoDialog::information(tr("委托应答"), tr("委托成功,委托序号:%1").arg(ordersno), QStringLiteral("确定"));
    if (!self)
        return;
    // The list is requested again a second later, so the status column shows the counter's state
    // after the order. The timer is bound to the page and lapses if the page is deleted.
    QTimer::singleShot(1000, this, &CNewStock::OnReqTodayStockInfo);
    ui->lineEdit_code->setText(QString());
    ui->lineEdit_price->setText(QString());
    ui->spinBox->clear();
}

// ---- Batch subscription -------------------------------------------------

void CNewStock::OnclickedBuys()
{
    // Opens a panel in its own window-modal dialog, which deletes itself when closed. The quotas
    // and rows given to it are those of the last list and quota answers; it does not query by
    // itself here.
    auto* panel = new CNewStockWidget(this);
    auto* dialog = new CCommonDlg(this);
    dialog->setWindowTitle(tr("一键批量申购新股"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(1024, 480);
    dialog->setCentralWidget(panel);
    dialog->setWindowModality(Qt::WindowModal);
    panel->SetMoney(m_shQuota, m_szQuota, m_starQuota);
    panel->SetTableData(m_batchRows);
    connect(this, &CNewStock::signal_closeWidget, dialog, &QWidget::hide);
    // The account the panel's questions are answered for, taken as they open.
    auto ticket = std::make_shared<SessionTicket>();
    // The ticket is shared by the two connections of this panel: confirming writes it and
    // SendCodeBuy reads it. The panel has to signal confirming before its question, or the batch
    // would go out with an empty ticket or one from an earlier question.
    connect(panel, &CNewStockWidget::confirming, this, [this, ticket]() { *ticket = SessionTicket::ofPage(this); });
    connect(panel, &CNewStockWidget::SendCodeBuy, this,
            [this, ticket](const QHash<QString, qint64>& codes) { OnHandleBuys(codes, *ticket); });
    // A panel opened while a batch is awaited starts disabled; setBatchBusy enables it together
    // with the others when the batch ends.
    panel->setBuyEnabled(!m_batchRequest.pending());
    const QRect desk = QApplication::desktop()->screenGeometry(this);
    dialog->move((desk.width() - dialog->width()) / 2, (desk.height() - dialog->height()) / 2);
    dialog->show();
    panel->adjustTable();
}

// A confirmed batch goes out once, on the account it was confirmed for.
// While one is awaited no other starts: the panels' buttons are disabled, and
// a confirmation that was already open when it started sends nothing.
void CNewStock::OnHandleBuys(const QHash<QString, qint64>& codes, const SessionTicket& ticket)
{
    if (m_batchRequest.pending()) {
        qInfo() << "CNewStock-OnHandleBuys: a batch is still awaited, this one is not sent";
        return;
    }
    // The records are built from the list as it is now, not from the rows the panel was filled
    // with. A code that has left the list meanwhile ends up in skipped, and the others still go
    // out.
    QHash<QString, NewShareRules::BatchRecord> records;
    for (auto it = m_newStocks.cbegin(); it != m_newStocks.cend(); ++it)
        records.insert(it.key(), {it->market, it->stkcode, it->secuid, it->price});
    const NewShareRules::BatchDetail batch = NewShareRules::batchDetail(codes, records);
    if (!batch.skipped.isEmpty())
        qWarning().noquote() << "CNewStock-OnHandleBuys: no longer listed, left out:" << batch.skipped.join(',');
    // Nothing left to subscribe: nothing was refused, the panel stays as it was.
    if (batch.num == 0)
        return;
    OnReqWts(batch.detail, batch.num, ticket);
}

void CNewStock::setBatchBusy(bool busy)
{
    // The search also goes into child dialogs, so it reaches the panels inside the open batch
    // windows without the page keeping a list of them.
    for (CNewStockWidget* panel : findChildren<CNewStockWidget*>())
        panel->setBuyEnabled(!busy);
}

void CNewStock::OnReqWts(const QString& detail, int num, const SessionTicket& ticket)
{
    if (!m_pTrade || !CounterRequest::accountOf(m_pSession))
        return;
    if (!ticket.check(this, "CNewStock-OnReqWts: the batch subscription")) {
        CounterRequest::showRefused(this);
        return;
    }
    // Trade, session and fund number come from the ticket, so the batch goes to the confirmed
    // account. num and detail must come from the same batchDetail call, as the one counts the
    // orders in the other.
    const CounterRequest::Result result = CounterRequest::send(
        ticket.trade(), ticket.session(), "410338",
        {{"fundid", ticket.fundid()}, {"bankcode", ""}, {"bsflag", "0B"}, {"num", QByteArray::number(num)},
         {"ordergroup", "0"}, {"remark", ""}, {"detail", local(detail)}},
        this, &CNewStock::OnRspWts, "CNewStock-OnReqWts :");
    if (result.state != CounterRequest::NotSent)
        m_batchRequest.sent(result.id);
    // The buttons are disabled only when the batch really went out, because it is the answer, or
    // forgetBatch, that enables them again.
    if (sent(result, false))
        setBatchBusy(true);
}

void CNewStock::OnRspWts(const IResponse* response)
{
    CounterRequest::logAnswer("CNewStock::OnRspWts ", response);
    // An answer to a batch that was given up shows no box and leaves the buttons alone, which may
    // by then belong to a batch of the next session.
    if (!m_batchRequest.take(response->GetRequestId()))
        return;
    setBatchBusy(false);
    QPointer<CNewStock> self(this);
    if (!response->IsSuccess()) {
        CLumoDialog::information(QStringLiteral("委托"), CounterRequest::errorText(response), QStringLiteral("确定"));
        return;
    }
    QString ordered;
    QString failed;
    QString errdetail;
    // The values of the last row remain after the loop; an answer without rows leaves all three
    // empty for batchResultText.
    for (int r = 0; r < response->GetRowCount(); ++r) {
        ordered = value(response, r, "orderedcnt");
        failed = value(response, r, "failedcnt");
        errdetail = value(response, r, "errdetail");
    }
    CLumoDialog::information(tr("批量委托应答"), NewShareRules::batchResultText(ordered, failed, errdetail),
                             QStringLiteral("确定"));
    if (!self)
        return;
    // Hides the batch dialogs after a success. After a failure the method has already returned, so
    // the panel stays open with its choices.
    emit signal_closeWidget();
    QTimer::singleShot(1000, this, &CNewStock::OnReqTodayStockInfo);
}

// ---- Allotment numbers, winning ballots, rules page ---------------------

void CNewStock::OnclickedQuery()
{
    // A range that ends before it starts is turned away before anything is sent, and the rows
    // already shown stay.
    if (ui->dateEdit_end->dateTime() < ui->dateEdit_start->dateTime()) {
        PromptBox::warning(tr("查询"), tr("开始时间大于结束时间!"), this);
        return;
    }
    sendDateQuery("411518", "CNewStock-OnclickedQuery :", 1);
}

void CNewStock::OnclickedQuery_win()
{
    if (ui->dateEdit_end_win->dateTime() < ui->dateEdit_start_win->dateTime()) {
        CLumoDialog::information(QStringLiteral("查询"), QStringLiteral("开始时间大于结束时间!"),
                                 QStringLiteral("确定"));
        return;
    }
    sendDateQuery("411519", "CNewStock-OnclickedQuery_win :", 2);
}

// Serves both date queries, which differ in function number, date edits, loading label and answer
// handler. kind 2 means the winning ballots; another value means the allotment numbers.
void CNewStock::sendDateQuery(const char* funcid, const char* what, int kind)
{
    const bool winning = kind == 2;
    const QString start = (winning ? ui->dateEdit_start_win : ui->dateEdit_start)->date().toString("yyyyMMdd");
    const QString end = (winning ? ui->dateEdit_end_win : ui->dateEdit_end)->date().toString("yyyyMMdd");
    const AccountInfo* account = CounterRequest::accountOf(m_pSession);
    // Tested before the label announces a running query: without a request no answer would come to
    // replace that text.
    if (!m_pTrade || !account)
        return;
    (winning ? ui->label_loading_win : ui->label_loading)->setText(tr("正在查询..."));
    sent(CounterRequest::send(m_pTrade, m_pSession, funcid,
                              {{"custid", QByteArray::fromStdString(account->custid)}, {"strdate", local(start)},
                               {"enddate", local(end)}, {"fundid", QByteArray::fromStdString(account->fundid)},
                               {"stkcode", ""}, {"secuid", ""}, {"qryflag", "1"}, {"count", PagedChain::count()},
                               {"poststr", ""}},
                              this, winning ? &CNewStock::OnRspQuery_win : &CNewStock::OnRspQuery, what),
         true);
}

void CNewStock::OnRspQuery(const IResponse* response)
{
    CounterRequest::logAnswer("CNewStock::OnRspQuery ", response);
    // An answer of a former session does not even change the label, which may already belong to a
    // query of the present one.
    if (!ofThisSession(response))
        return;
    if (!response->IsSuccess()) {
        ui->label_loading->setText(tr("未查询到匹配信息"));
        return;
    }
    m_selectModel->m_rowCount = 0;
    // The values have to follow the header order set in InitSelectGrid, since the model gets them
    // by position.
    for (int r = 0; r < response->GetRowCount(); ++r)
        m_selectModel->addDeqeue({value(response, r, "bizdate"), value(response, r, "secuid"),
                                  value(response, r, "stkcode"),
                                  CTranslator::format(value(response, r, "stkname"), 0),
                                  value(response, r, "mateno"), value(response, r, "matchqty")});
    m_selectModel->updateGrid();
    GetGridTableView(m_selectGrid)->bestFit(Qtitan::GridViewBase::FitHeader | Qtitan::GridViewBase::FitCells);
    ui->label_loading->setText(tr("查询结果：共 [%1] 笔记录。").arg(response->GetRowCount()));
}

void CNewStock::OnRspQuery_win(const IResponse* response)
{
    CounterRequest::logAnswer("CNewStock::OnRspQuery_win ", response);
    if (!ofThisSession(response))
        return;
    if (!response->IsSuccess()) {
        ui->label_loading_win->setText(tr("未查询到匹配信息"));
        return;
    }
    m_winningModel->m_rowCount = 0;
    for (int r = 0; r < response->GetRowCount(); ++r) {
        // The price is passed through ErrorPriceResult first, and the amount is worked out from
        // that result, so the price and amount columns rest on the same text.
        const QString price = ErrorPriceResult(value(response, r, "matchprice"));
        const QString qty = value(response, r, "matchqty");
        m_winningModel->addDeqeue({value(response, r, "bizdate"), value(response, r, "secuid"),
                                   value(response, r, "stkcode"),
                                   CTranslator::format(value(response, r, "stkname"), 0), qty, price,
                                   NewShareRules::winningAmount(price, qty)});
    }
    m_winningModel->updateGrid();
    GetGridTableView(m_winningGrid)->bestFit(Qtitan::GridViewBase::FitHeader | Qtitan::GridViewBase::FitCells);
    ui->label_loading_win->setText(tr("查询结果：共 [%1] 笔记录。").arg(response->GetRowCount()));
}

void CNewStock::onTeachBtnClicked()
{
    // The page path is plain ASCII, so reading it as Latin-1 loses nothing.
    HelpWindow::open(this, tr("澄川学堂"), QString::fromLatin1(kRulesPath), QSize(750, 480));
}
