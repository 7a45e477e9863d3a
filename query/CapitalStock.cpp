/*
 * Runs one load at a time: money, total assets and holdings are requested in that order, and each
 * answer fills its own part of the page whenever it arrives. m_ready blocks a second load until
 * endLoad(), which is reached when the holdings end or fail or the load is abandoned. m_generation
 * tells code resuming after a prompt that its load has been superseded. m_totalAsset links two
 * answers: holdings that arrive before the total get their position share later from
 * updatePositions(). The buttons open further tables and the help in modal dialogs.
 */
#include "CapitalStock.h"

#include "CAllStockWidget.h"
#include "CBuyBackTableWidget.h"
#include "CFieldsMeaning.h"
#include "CTotalAssetTableWidget.h"
#include "CComDataModel.h"
#include "CommonDlg.h"
#include "CounterRequest.h"
#include "Func.h"
#include "FundsShareRows.h"
#include "QueryGrid.h"
#include "ui_CapitalStock.h"

#include <QPointer>

CapitalStock::CapitalStock(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , ui(new Ui::CapitalStock)
{
    ui->setupUi(this);
    // Creates m_grid, which the answer handlers and abandonLoad() use without a null check.
    InitList();
    InitConnect();
    // Nothing stands behind these two yet.
    ui->btn_replacementCost->hide();
    ui->btn_other->hide();
}

CapitalStock::~CapitalStock()
{
    delete ui;
}

void CapitalStock::InitList()
{
    ui->comboBox_currency->addItem(tr("人民币"));
    // Every label the counter's texts reach shows them as they are.
    ui->label_result->setTextFormat(Qt::PlainText);
    ui->label_totalAsset->setTextFormat(Qt::PlainText);
    for (QLabel* label : moneyLabels())
        label->setTextFormat(Qt::PlainText);
    InitMainView();
}

void CapitalStock::InitMainView()
{
    m_grid.reset(new QueryGrid(ui->page_funds, ui->verticalLayout_grid, FundsShareRows::holdingColumns(),
                               "CapitalStock"));
    m_grid->colourRowsBy(FundsShareRows::HoldingProfitColumn, QColor(QStringLiteral("#FF2A48")),
                         QColor(QStringLiteral("#4A90E2")));
}

void CapitalStock::InitConnect()
{
    connect(ui->btn_refresh, &QPushButton::clicked, this, &CapitalStock::OnclickedRefreshBtn);
    connect(ui->btn_totalAsset, &QPushButton::clicked, this, &CapitalStock::OnclickTotalAssetBtn);
    connect(ui->btn_buyBack, &QPushButton::clicked, this, &CapitalStock::OnclickBuyBackBtn);
    connect(ui->btn_stock, &QPushButton::clicked, this, &CapitalStock::OnclickStockBtn);
    connect(ui->btn_fieldsMean, &QPushButton::clicked, this, &CapitalStock::OnclickedFieldsMeanBtn);
}

void CapitalStock::RefreshFormInfo()
{
    if (!m_ready)
        return;
    // Cleared before the first send, because a prompt opened by a refused send keeps handling
    // events; a refresh called from there then returns at the check above.
    m_ready = false;
    ui->btn_refresh->setEnabled(false);
    m_chain.start();
    // Holdings that arrive before the new total must not be divided by the previous one; with 0
    // their share reads 0.00.
    m_totalAsset = 0;
    // The local copy marks this load: with 5 captured here, a customer switch during a prompt
    // raises the member to 6 and goOn() returns false.
    const int generation = ++m_generation;
    // A refused send opens a prompt; the page may go, or switch accounts, meanwhile.
    const auto goOn = [this, generation](bool alive) { return alive && generation == m_generation; };
    // goOn() tests alive before it reads m_generation, so a deleted page is not accessed, and ||
    // keeps the second request from being sent on it.
    if (!goOn(OnReqMoneyInfo()) || !goOn(OnReqTotal()))
        return;
    // Must come before the holdings request: if that is refused, it writes the row count, which a
    // later loading text would overwrite.
    SetResultLoading();
    if (!goOn(OnReqHolder()))
        return;
    ui->stackedWidget->setCurrentIndex(0);
    ui->label_title->setText(tr("查询资金股票"));
}

void CapitalStock::setCurrCustId(QString custId)
{
    // Looked up before the base class switches, while m_pSession is still the old one. Selecting
    // the same session again leaves a running load alone. For another session abandonLoad() sets
    // m_ready, without which a refresh for the new customer would return at once.
    NuqTrade::ILoginSession* next = m_pTrade ? m_pTrade->GetLoginSession(custId.toUtf8().constData()) : nullptr;
    if (next != m_pSession)
        abandonLoad();
    CLumoTradePage::setCurrCustId(custId);
}

void CapitalStock::SetResultLoading()
{
    ui->label_result->setText(tr("数据加载中..."));
}

void CapitalStock::SetResultNum(int n)
{
    ui->label_result->setText(tr("查询结果：共 「%1」 笔记录").arg(n));
}

bool CapitalStock::OnReqMoneyInfo()
{
    return CounterRequest::sendAccountQuery(m_pTrade, m_pSession, "410530", this, &CapitalStock::OnRspMoneyInfo,
                                            "CapitalStock-OnReqMoneyInfo :", m_moneyRequest);
}

bool CapitalStock::OnReqTotal()
{
    return CounterRequest::sendAccountQuery(m_pTrade, m_pSession, "410558", this, &CapitalStock::OnRspTotal,
                                            "CapitalStock-OnReqTotal :", m_totalRequest);
}

// Sends one page of holdings. RefreshFormInfo() asks for the first and OnRspHolder() for each
// following one; the calls differ only in the cursor that m_chain holds.
bool CapitalStock::OnReqHolder()
{
    const AccountInfo* account = CounterRequest::accountOf(m_pSession);
    // Limits the query to the session's own fund account, unlike the dialogs, which send an empty
    // fund id. Without an account it is empty here too.
    const QByteArray fundid = account ? QByteArray::fromStdString(account->fundid) : QByteArray();
    const CounterRequest::Result sent = CounterRequest::send(
        m_pTrade, m_pSession, "410503",
        {{"market", ""}, {"fundid", fundid}, {"stkcode", ""}, {"qryflag", "1"}, {"count", PagedChain::count()},
         {"poststr", m_chain.cursor()}, {"secuid", ""}},
        this, &CapitalStock::OnRspHolder, "CapitalStock-OnReqHolder :");
    m_holdRequest.sent(sent.id);
    if (sent.sent())
        return true;
    // Only the holdings answer ends a load; without a request the page is
    // idle at once, with the count of the rows it shows.
    m_chain.failed();
    // The page is made idle and its label set before the prompt below, since no member may be
    // touched once that has returned false.
    endLoad();
    SetResultNum(m_grid->rows());
    // Only the Refused state opens a prompt; any other unsent state returns true, as the page
    // still exists.
    return sent.state != CounterRequest::Refused || CounterRequest::showRefused(this);
}

// The order must match FundsShareRows::moneyTexts(), because OnRspMoneyInfo() pairs labels and
// texts by index.
QList<QLabel*> CapitalStock::moneyLabels() const
{
    return {ui->label_marketValue, ui->label_available, ui->label_withdrawable, ui->label_balance,
            ui->label_virelle};
}

void CapitalStock::OnRspMoneyInfo(const NuqTrade::IResponse* response)
{
    CounterRequest::logAnswer("CapitalStock::OnRspMoneyInfo ", response);
    if (!response || !m_moneyRequest.take(response->GetRequestId()))
        return;
    // Stays empty when a successful answer has no row; the loop below then does nothing and the
    // labels keep their texts.
    QStringList texts;
    if (!response->IsSuccess())
        texts = FundsShareRows::failedMoneyTexts();
    else if (response->GetRowCount() > 0)
        texts = FundsShareRows::moneyTexts(CounterRequest::row(response, 0));
    const QList<QLabel*> labels = moneyLabels();
    for (int i = 0; i < labels.size() && i < texts.size(); ++i)
        labels.at(i)->setText(texts.at(i));
}

void CapitalStock::OnRspTotal(const NuqTrade::IResponse* response)
{
    CounterRequest::logAnswer("CapitalStock::OnRspTotal ", response);
    if (!response || !m_totalRequest.take(response->GetRequestId()))
        return;
    // m_totalAsset keeps the 0 set by RefreshFormInfo(), so the position shares stay at 0.00.
    if (!response->IsSuccess()) {
        ui->label_totalAsset->setText(QStringLiteral("-"));
        return;
    }
    if (response->GetRowCount() < 1)
        return;
    const QString total = CounterRequest::value(response, 0, "fundassettotal");
    ui->label_totalAsset->setText(MoneyDigitalFormat(total));
    m_totalAsset = FundsShareRows::number(total);
    // Holdings handled before the total showed 0.00.
    updatePositions();
}

// Recalculates the share from the market value text in each row, so no new query is needed. A
// market value of 25000 under a total of 100000 changes the cell from 0.00 to 25.00.
void CapitalStock::updatePositions()
{
    ComDataModel* model = m_grid->model();
    const int rows = m_grid->rows();
    if (rows == 0)
        return;
    for (int r = 0; r < rows; ++r) {
        model->setData(r, FundsShareRows::HoldingPositionColumn,
                       FundsShareRows::positionShare(model->getData(r, FundsShareRows::HoldingMarketValueColumn),
                                                     m_totalAsset));
    }
    // Published once, after all rows are written.
    m_grid->publish();
}

void CapitalStock::OnRspHolder(const NuqTrade::IResponse* response)
{
    CounterRequest::logAnswer("CapitalStock::OnRspHolder ", response);
    if (!response || !m_holdRequest.take(response->GetRequestId()))
        return;
    if (!response->IsSuccess()) {
        // The rows loaded so far stay.
        m_chain.failed();
        ui->label_result->setText(CounterRequest::errorText(response));
        endLoad();
        return;
    }
    // The refill starts with the first successful page, not with the send, so a failed first
    // answer leaves the rows of the previous load in place.
    if (m_chain.pages() == 0)
        m_grid->beginRefill();
    const int n = qMax(0, response->GetRowCount());
    for (int row = 0; row < n; ++row)
        m_grid->add(FundsShareRows::holdingRow(CounterRequest::row(response, row), m_totalAsset));
    m_grid->publish();
    const QByteArray last = n > 0 ? QByteArray(response->GetValue(n - 1, "poststr")) : QByteArray();
    if (m_chain.answered(n, last) == PagedChain::NextPage) {
        // m_ready stays false between pages. The result can be ignored because nothing touches the
        // page after this call, even if a prompt has deleted it.
        OnReqHolder();
        return;
    }
    SetResultNum(m_chain.rows());
    endLoad();
}

void CapitalStock::endLoad()
{
    m_ready = true;
    ui->btn_refresh->setEnabled(true);
}

void CapitalStock::abandonLoad()
{
    // Read before endLoad() sets m_ready, so that an idle page keeps its label, which may hold an
    // error text.
    const bool loading = !m_ready;
    m_moneyRequest.forget();
    m_totalRequest.forget();
    m_holdRequest.forget();
    m_chain.failed();
    // Stops a RefreshFormInfo() that is still waiting in a prompt from sending its remaining
    // requests for the new customer.
    ++m_generation;
    endLoad();
    // The abandoned holdings answer never comes to end the loading text; a
    // refresh for the new customer shows its own.
    if (loading)
        SetResultNum(m_grid->rows());
}

void CapitalStock::OnclickedRefreshBtn()
{
    RefreshFormInfo();
}

QString CapitalStock::dialogParams() const
{
    return FundsShareRows::paramsForCustomer(GetParams(), m_currCustId);
}

void CapitalStock::openDialog(QWidget* content, const QString& title, const QSize& size, bool fixedSize)
{
    auto* dialog = new CCommonDlg(this);
    dialog->setWindowTitle(title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (fixedSize)
        dialog->setFixedSize(size);
    else
        dialog->resize(size);
    dialog->setCentralWidget(content);
    // Modality is set on the window and show() returns at once, so the caller does not wait in a
    // nested event loop as it would with exec(). The dialog frees itself on closing.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

template <class Table>
void CapitalStock::openTable(const QString& title)
{
    // The table queries from its constructor; a refused send opens a prompt
    // during which the page may be deleted.
    QPointer<CapitalStock> self(this);
    // Created without a parent: as a child of the page it would be deleted along with it, and the
    // delete below would free it a second time.
    auto* content = new Table(m_pTrade, dialogParams(), nullptr);
    if (!self) {
        delete content;
        return;
    }
    openDialog(content, title, QSize(1000, 400), false);
}

void CapitalStock::OnclickTotalAssetBtn()
{
    openTable<CTotalAssetTableWidget>(tr("资产总值"));
}

void CapitalStock::OnclickBuyBackBtn()
{
    openTable<CBuyBackTableWidget>(tr("未到期回购"));
}

void CapitalStock::OnclickStockBtn()
{
    openTable<CAllStockWidget>(tr("持仓股票汇总"));
}

void CapitalStock::OnclickedFieldsMeanBtn()
{
    // The width of 604 holds the columns set in CFieldsMeaning, 90 + 505 = 595 and 105 + 470 =
    // 575.
    openDialog(new CFieldsMeaning(nullptr), tr("字段含义"), QSize(604, 480), true);
}
