/*
 * Runs a date-range query as a chain of requests and gathers the answers in one grid. OnQuery
 * checks the dates and starts the chain, RequestPage sends the chain's current window and cursor,
 * and OnAnswer appends the rows, lets the chain advance and sends again until it has no further
 * step. The label, the resume flag and the awaited request id are shared by these steps, so each
 * way out of them has to leave all three consistent. A failed or refused page stops the chain.
 */
#include "HistoryQueryPage.h"

#include "CComDataModel.h"
#include "CLumoDialog.h"
#include "CounterRequest.h"
#include "Func.h"
#include "GridAccess.h"
#include "NuqTrade.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The day alone is sent: 5 March 2024 at 14:30 gives "20240305".
QString dayText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

HistoryQueryPage::HistoryQueryPage(HistoryRows::Kind kind, NuqTrade::ITrade* trade, const QString& params)
    : CLumoTradePage(trade, params, nullptr), m_kind(kind)
{
}

HistoryQueryPage::~HistoryQueryPage() = default;

// To be called after setupUi: the controls are used without a null check.
void HistoryQueryPage::attachForm(const Form& form)
{
    // Stored first, because initDates and the connections below read m_form.
    m_form = form;
    for (QDateTimeEdit* edit : {m_form.start, m_form.end}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    }
    initDates();

    m_pGrid = new Qtitan::Grid(this);
    m_pGrid->setViewType(Qtitan::Grid::TableView);
    Qtitan::GridTableView* view = GetGridTableView(m_pGrid);
    view->options().setGroupsHeader(false);
    view->options().setAlternatingRowColors(false);
    m_pModel = new ComDataModel(m_pGrid);
    QStringList headers;
    QList<Qtitan::modelDataType> kinds;
    for (const HistoryRows::Column& c : HistoryRows::columns(m_kind)) {
        // The header texts are looked up under the page's own class name, not under this base
        // class.
        headers << QCoreApplication::translate(traits().className, c.header);
        kinds << static_cast<Qtitan::modelDataType>(c.kind);
    }
    m_pModel->setHeaderList(headers, Qt::Horizontal);
    m_pModel->setDataType(kinds);
    const int colour = HistoryRows::colorColumn(m_kind);
    if (colour >= 0)
        m_pModel->setColorBase(colour, QColor("#FF2A48"), QColor("#FF2A48"), QColor("#4A90E2"), true, {});
    view->setModel(m_pModel);
    view->bestFit();
    m_form.gridLayout->addWidget(m_pGrid);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &HistoryQueryPage::onMyScrollClicked);
    connect(m_form.query, &QAbstractButton::clicked, this, &HistoryQueryPage::OnQuery);
}

void HistoryQueryPage::initDates()
{
    m_form.end->setDateTime(QDateTime::currentDateTime());
    m_form.start->setDateTime(InitStartTime());
}

void HistoryQueryPage::RefreshFormInfo()
{
    OnQuery();
}

void HistoryQueryPage::setCurrCustId(QString custId)
{
    abandonQuery();
    CLumoTradePage::setCurrCustId(custId);
}

void HistoryQueryPage::abandonQuery()
{
    // The abandoned answer never comes to end the loading text: the label
    // counts the rows shown until a new query puts up its own text.
    const bool loading = m_request.pending() && m_showsLoading;
    // The pending state is read above, before forget() ends it.
    m_request.forget();
    // Resetting the chain and the flag also stops the scroll bar from resuming an old page under
    // another account.
    m_chain = PagedChain();
    m_resumable = false;
    if (loading) {
        // SetResultNum clears m_countsRowsShown, so the flag can only be set after it.
        SetResultNum(m_pModel->rowCount());
        m_countsRowsShown = true;
    }
}

// A count that stands for the rows shown follows them.
void HistoryQueryPage::clearRows()
{
    m_pModel->m_rowCount = 0;
    m_pModel->updateGrid();
    if (m_countsRowsShown)
        SetResultNum(0);
}

void HistoryQueryPage::OnQuery()
{
    // RequestPage does not test for an awaited answer, so a second click has to be stopped here.
    if (m_request.pending())
        return;
    const QDateTime start = m_form.start->dateTime();
    const QDateTime end = m_form.end->dateTime();
    // Equal values pass; only an end strictly before the start is turned away, and the running
    // chain state is still untouched then.
    if (end < start) {
        warnDateOrder();
        return;
    }
    if (traits().loading == HistoryRows::Loading::OnceAtQuery)
        SetResultLoading();
    // A currency set in this hook is in place when RequestPage reads m_moneytype, for the first
    // page and the later ones.
    beginQuery();
    m_chain.start(dayText(start), dayText(end));
    m_resumable = false;
    RequestPage();
}

void HistoryQueryPage::warnDateOrder()
{
    CLumoDialog::information(QStringLiteral("查询"),
                             QCoreApplication::translate(traits().className, "开始时间大于结束时间!"),
                             QStringLiteral("确定"), this);
}

void HistoryQueryPage::QueryNextMonth()
{
    RequestPage();
}

void HistoryQueryPage::NextPage()
{
    RequestPage();
}

void HistoryQueryPage::RequestPage()
{
    if (!m_pTrade || m_chain.isDone())
        return;
    // The account is looked up anew for each page; without one nothing is sent.
    const AccountInfo* account = CounterRequest::accountOf(m_pSession);
    if (!account)
        return;
    if (traits().loading == HistoryRows::Loading::BeforeEveryRequest)
        SetResultLoading();
    HistoryRows::RequestValues values;
    values.windowBegin = m_chain.windowBegin();
    values.windowEnd = m_chain.windowEnd();
    values.fundid = QByteArray::fromStdString(account->fundid);
    values.bankcode = QByteArray::fromStdString(account->bankcode);
    values.moneytype = m_moneytype;
    values.cursor = m_chain.cursor();
    const HistoryRows::Fields named = HistoryRows::requestFields(m_kind, values);
    // The loop below takes pointers into these names, so the list is kept in a local that outlives
    // the send.
    CounterRequest::Fields fields;
    for (const auto& field : named)
        fields.append({field.first.constData(), field.second});
    const QByteArray logPrefix = QByteArray(traits().className) + '-' + traits().requestName + " :";
    const CounterRequest::Result sent =
        CounterRequest::send(m_pTrade, m_pSession, traits().funcid, fields, this, &HistoryQueryPage::OnAnswer,
                             logPrefix.constData());
    // A request the session does not make is refused as well, and leaves
    // the awaited one as it was.
    if (sent.state != CounterRequest::NotMade)
        m_request.sent(sent.id);
    if (!sent.sent()) {
        sendRefused();
        return;
    }
    // Cleared only once the request is out; after a refusal sendRefused decides the flag instead.
    m_resumable = false;
    if (traits().loading == HistoryRows::Loading::AfterSend)
        SetResultLoading();
}

// The page stays usable: idle, the rows loaded so far in the label, and the
// page that could not go out can be asked again from the bottom of the grid.
void HistoryQueryPage::sendRefused()
{
    // Only a page with a cursor can be resumed by scrolling. The first page of a window has none
    // and is left to the query button.
    m_resumable = !m_chain.cursor().isEmpty();
    // With Loading::AfterSend the loading text is not up yet at this point, so the label keeps
    // what it showed.
    if (m_showsLoading)
        SetResultNum(m_chain.rows());
    CounterRequest::showRefused(this, this);
}

void HistoryQueryPage::OnAnswer(const NuqTrade::IResponse* response)
{
    // Logged before the id is checked, so dropped answers appear in the log too.
    CounterRequest::logTrace((QByteArray(traits().className) + "::" + traits().handlerName).constData(), response,
                             false);
    // This comes before the success test: a late failure of an abandoned query must not overwrite
    // the label of the current one.
    if (!m_request.take(response->GetRequestId()))
        return;
    if (!response->IsSuccess()) {
        m_resumable = !m_chain.cursor().isEmpty();
        // The failure text is set directly, without SetResultNum, so the loading flag has to be
        // cleared by hand.
        m_showsLoading = false;
        m_form.result->setText(QCoreApplication::translate(traits().className, traits().failedText));
        return;
    }
    // A negative row count is treated as an empty page.
    const int rows = std::max(0, response->GetRowCount());
    // The chain has not counted this answer yet, so zero means no rows so far: the previous
    // query's rows stay visible until this moment. After empty months the reset repeats, but
    // nothing has been appended that it could lose.
    if (m_chain.rows() == 0)
        m_pModel->m_rowCount = 0;
    appendRows(response, rows);
    // The last row's "poststr" is the cursor for the following page. An empty page or a missing
    // field gives an empty cursor.
    const char* last = rows > 0 ? response->GetValue(rows - 1, "poststr", 0) : nullptr;
    const PagedChain::Step step = m_chain.answered(rows, last ? QByteArray(last) : QByteArray());
    SetResultNum(m_chain.rows());
    // Both calls end in the same RequestPage; the difference lies in the window and cursor the
    // chain now holds.
    if (step == PagedChain::NextPage)
        NextPage();
    else if (step == PagedChain::NextWindow)
        QueryNextMonth();
}

void HistoryQueryPage::appendRows(const NuqTrade::IResponse* response, int rows)
{
    const HistoryRows::OrderTypeText orderType = [](const QString& code) { return getBsflag(code); };
    // Rows are added one by one, but the grid is updated and fitted once per page.
    for (int r = 0; r < rows; ++r) {
        m_pModel->addDeqeue(HistoryRows::row(m_kind, CounterRequest::row(response, r), orderType));
    }
    m_pModel->updateGrid();
    GetGridTableView(m_pGrid)->bestFit();
}

void HistoryQueryPage::onMyScrollClicked(int value)
{
    QScrollBar* bar = GetGridTableView(m_pGrid)->verticalScrollBar();
    // Pages normally follow one another without scrolling, so the bottom of the bar matters only
    // after a failed or refused page.
    if (value != bar->maximum() || !m_resumable || m_request.pending())
        return;
    RequestPage();
}

void HistoryQueryPage::SetResultLoading()
{
    m_showsLoading = true;
    m_countsRowsShown = false;
    m_form.result->setText(HistoryRows::loadingText(m_kind));
}

void HistoryQueryPage::SetResultNum(int rows)
{
    m_showsLoading = false;
    m_countsRowsShown = false;
    m_form.result->setText(HistoryRows::countText(m_kind, rows));
}

void HistoryQueryPage::setQueryButtonStatus(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(m_form.query), static_cast<QWidget*>(m_form.start),
                       static_cast<QWidget*>(m_form.end)})
        w->setEnabled(enabled);
}
