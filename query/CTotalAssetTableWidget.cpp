/*
 * Sends one query from the constructor and shows its answer in a grid, without paging. The id of
 * the send is kept in m_request, and the handler drops an answer whose id is not taken there. A
 * successful answer refills the grid and sets the count, while a failed one changes only the
 * label.
 */
#include "CTotalAssetTableWidget.h"

#include "CounterRequest.h"
#include "FundsShareRows.h"
#include "QueryGrid.h"
#include "ui_CTotalAssetTableWidget.h"

CTotalAssetTableWidget::CTotalAssetTableWidget(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , ui(new Ui::CTotalAssetTableWidget)
{
    ui->setupUi(this);
    // Creates the grid and prepares the label before the query, whose refusal already writes to
    // the label.
    InitWidget();
    SetResultLoading();
    OnReqTotalAsset();
}

CTotalAssetTableWidget::~CTotalAssetTableWidget()
{
    delete ui;
}

void CTotalAssetTableWidget::InitWidget()
{
    // The counter's error texts land in this label; as plain text, any markup in them is shown
    // literally.
    ui->label_result->setTextFormat(Qt::PlainText);
    m_grid.reset(new QueryGrid(this, ui->verticalLayout_grid, FundsShareRows::totalAssetColumns(),
                               "CTotalAssetTableWidget"));
}

void CTotalAssetTableWidget::SetResultLoading()
{
    ui->label_result->setText(tr("数据加载中..."));
}

void CTotalAssetTableWidget::SetResultNum(int n)
{
    ui->label_result->setText(tr("查询结果：共 [%1] 笔记录。").arg(n));
}

void CTotalAssetTableWidget::OnReqTotalAsset()
{
    // An empty fund id covers every fund account of the customer.
    const CounterRequest::Result sent = CounterRequest::send(
        m_pTrade, m_pSession, "410558", {{"moneytype", ""}, {"fundid", ""}}, this,
        &CTotalAssetTableWidget::OnRspTotalAsset, "CTotalAssetTableWidget-OnReqTotalAsset :", false);
    m_request.sent(sent.id);
    // The label is touched only after showRefused() returns true, since the widget may be deleted
    // while the prompt is open.
    if (sent.state == CounterRequest::Refused && CounterRequest::showRefused(this))
        SetResultNum(0);
}

void CTotalAssetTableWidget::OnRspTotalAsset(const NuqTrade::IResponse* response)
{
    CounterRequest::logAnswer("CTotalAssetTableWidget::OnRspTotalAsset ", response);
    if (!response || !m_request.take(response->GetRequestId()))
        return;
    if (!response->IsSuccess()) {
        ui->label_result->setText(CounterRequest::errorText(response));
        return;
    }
    // A negative row count is taken as 0, for the label as well as for the loop.
    const int n = qMax(0, response->GetRowCount());
    SetResultNum(n);
    m_grid->beginRefill();
    for (int row = 0; row < n; ++row)
        m_grid->add(FundsShareRows::totalAssetRow(CounterRequest::row(response, row)));
    m_grid->publish();
}
