/*
 * Asks for the holdings summary with request 410504 and fills a grid from the answer. The grid is
 * built before the request goes out, since the answer is written into it. The id of the sent
 * request is handed to m_request, and an answer whose id it does not take is dropped.
 */
#include "CAllStockWidget.h"

#include "CLumoDialog.h"
#include "CounterRequest.h"
#include "FundsShareRows.h"
#include "QueryGrid.h"
#include "ui_CAllStockWidget.h"

CAllStockWidget::CAllStockWidget(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , ui(new Ui::CAllStockWidget)
{
    ui->setupUi(this);
    InitWidget();
    OnReqSummaryStock();
}

CAllStockWidget::~CAllStockWidget()
{
    // Frees only the struct of pointers; the widgets themselves are children of the page and go
    // with it.
    delete ui;
}

void CAllStockWidget::InitWidget()
{
    m_grid.reset(new QueryGrid(this, ui->AllstockLayout, FundsShareRows::summaryColumns(), "CAllStockWidget"));
    m_grid->colourRowsBy(FundsShareRows::SummaryProfitColumn, QColor(QStringLiteral("#FF2A48")),
                         QColor(QStringLiteral("#4A90E2")));
}

void CAllStockWidget::OnReqSummaryStock()
{
    // Without an account the request still goes out, with an empty fundid.
    const AccountInfo* account = CounterRequest::accountOf(m_pSession);
    const QByteArray fundid = account ? QByteArray::fromStdString(account->fundid) : QByteArray();
    const CounterRequest::Result sent = CounterRequest::send(
        m_pTrade, m_pSession, "410504", {{"market", ""}, {"fundid", fundid}, {"stkcode", ""}, {"secuid", ""}},
        this, &CAllStockWidget::OnRspSummaryStock, "CAllStockWidget-OnReqSummaryStock :", false);
    m_request.sent(sent.id);
    // A refused request is reported here, as the answer slot is not the place that learns of it.
    if (sent.state == CounterRequest::Refused)
        CounterRequest::showRefused(this);
}

void CAllStockWidget::OnRspSummaryStock(const NuqTrade::IResponse* response)
{
    CounterRequest::logAnswer("CAllStockWidget::OnRspSummaryStock ", response);
    if (!response || !m_request.take(response->GetRequestId()))
        return;
    if (!response->IsSuccess()) {
        // Without a result label an empty grid would read as no holdings.
        CLumoDialog::information(QStringLiteral("提示"), CounterRequest::errorText(response), QStringLiteral("确定"));
        return;
    }
    // Reached only by a successful answer, so a failed query leaves the rows already shown
    // untouched.
    m_grid->beginRefill();
    const int n = response->GetRowCount();
    for (int row = 0; row < n; ++row)
        m_grid->add(FundsShareRows::summaryRow(CounterRequest::row(response, row), row));
    m_grid->publish();
}
