/*
 * Loads a list page by page, starting from the constructor, so a finished widget already has its
 * first request under way or refused. Each successful answer adds its rows to the grid and hands
 * its row count and last poststr to m_chain, which decides whether OnReqBuyback() runs again with
 * the next cursor. The label keeps the loading text between pages and gets the total only when the
 * chain ends.
 */
#include "CBuyBackTableWidget.h"

#include "CounterRequest.h"
#include "Func.h"
#include "FundsShareRows.h"
#include "QueryGrid.h"
#include "ui_CBuyBackTableWidget.h"

CBuyBackTableWidget::CBuyBackTableWidget(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , ui(new Ui::CBuyBackTableWidget)
{
    ui->setupUi(this);
    // The grid and the label must be ready before the request at the end, because a refused send
    // already writes to the label.
    InitWidget();
    SetResultLoading();
    m_chain.start();
    OnReqBuyback(QString());
}

CBuyBackTableWidget::~CBuyBackTableWidget()
{
    delete ui;
}

void CBuyBackTableWidget::InitWidget()
{
    ui->label_result->setTextFormat(Qt::PlainText);
    m_grid.reset(new QueryGrid(this, ui->verticalLayout_grid, FundsShareRows::repurchaseColumns(),
                               "CBuyBackTableWidget"));
}

void CBuyBackTableWidget::SetResultLoading()
{
    ui->label_result->setText(tr("数据加载中..."));
}

void CBuyBackTableWidget::SetResultNum(int n)
{
    ui->label_result->setText(tr("查询结果：共「%1」笔记录").arg(n));
}

void CBuyBackTableWidget::OnReqBuyback(QString poststr)
{
    // An empty fund id covers every fund account of the customer.
    const CounterRequest::Result sent = CounterRequest::send(
        m_pTrade, m_pSession, "410560",
        {{"fundid", ""}, {"count", PagedChain::count()}, {"poststr", poststr.toLocal8Bit()}}, this,
        &CBuyBackTableWidget::OnRspBuyback, "CBuyBackTableWidget-OnReqBuyback :", false);
    m_request.sent(sent.id);
    if (sent.state != CounterRequest::Refused)
        return;
    m_chain.failed();
    // The rows of earlier pages stay; the label shows the count 0, as after
    // any refused send.
    if (CounterRequest::showRefused(this))
        SetResultNum(0);
}

void CBuyBackTableWidget::OnRspBuyback(const NuqTrade::IResponse* response)
{
    CounterRequest::logAnswer("CBuyBackTableWidget::OnRspBuyback ", response);
    if (!response || !m_request.take(response->GetRequestId()))
        return;
    if (!response->IsSuccess()) {
        m_chain.failed();
        ui->label_result->setText(CounterRequest::errorText(response));
        return;
    }
    // Only the first page starts a refill; later pages append. The test stands before answered(),
    // which is told of this page only afterwards.
    if (m_chain.pages() == 0)
        m_grid->beginRefill();
    // A negative row count is handled as an empty page: the loop is skipped and the cursor passed
    // on is empty.
    const int n = qMax(0, response->GetRowCount());
    for (int row = 0; row < n; ++row)
        m_grid->add(FundsShareRows::repurchaseRow(CounterRequest::row(response, row), &getBsflag));
    m_grid->publish();
    // The cursor comes from the last row, so a page of 200 rows takes it from row 199.
    const QByteArray last = n > 0 ? QByteArray(response->GetValue(n - 1, "poststr")) : QByteArray();
    if (m_chain.answered(n, last) == PagedChain::NextPage)
        OnReqBuyback(QString::fromLocal8Bit(m_chain.cursor()));
    else
        SetResultNum(m_chain.rows());
}
