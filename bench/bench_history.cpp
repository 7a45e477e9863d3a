// One 200-row page of delivery notes ("411520", 25 columns with the fee
// formulas) as the page handles it: answer read, cells built, merged into
// the grid, columns fitted and painted; against a bare table view over a
// plain model given the same rows as texts.
#include "AnswerTable.h"
#include "BenchReport.h"
#include "CComDataModel.h"
#include "Delivery.h"
#include "GridAccess.h"
#include "PlainTableModel.h"
#include "SameCells.h"
#include "NuqTrade.h"

#include <QtTest>

#include <QDateTimeEdit>
#include <QHash>
#include <QLoggingCategory>
#include <QTableView>

#include <vector>

namespace {

constexpr int kRows = 200;
constexpr int kColumns = 25;

using Fields = QHash<QByteArray, QByteArray>;

const char* const kFieldNames[] = {"bizdate", "orderid", "fundid", "secuid", "stkcode", "stkname", "digestname",
                                   "matchprice", "matchqty", "stkbal", "matchamt", "fundeffect", "fundbal",
                                   "fee_sxf", "fee_jsxf", "fee_yhs", "fee_ghf", "fee_jsf", "fee_qsf", "feefront",
                                   "fee_jygf", "fee_zgf", "moneytype", "market"};

std::vector<Fields> answerRows()
{
    std::vector<Fields> rows;
    for (int r = 0; r < kRows; ++r) {
        const bool buy = r % 2 == 0;
        const double price = 10.0 + r % 37 / 10.0;
        const int qty = 100 * (1 + r % 5);
        const double amount = price * qty;
        const double fees = 5.0 + amount * 0.0003;
        Fields f;
        f["bizdate"] = "20240115";
        f["orderid"] = QByteArray::number(100000 + r);
        f["fundid"] = "80000001";
        f["secuid"] = "A000000001";
        f["stkcode"] = QByteArray::number(600000 + r % 50);
        f["stkname"] = QString::fromUtf8("股票%1").arg(r % 50).toLocal8Bit();
        f["digestname"] = (buy ? QString::fromUtf8("证券买入") : QString::fromUtf8("证券卖出")).toLocal8Bit();
        f["matchprice"] = QByteArray::number(price, 'f', 3);
        f["matchqty"] = QByteArray::number(buy ? qty : -qty);
        f["stkbal"] = QByteArray::number(qty * 3);
        f["matchamt"] = QByteArray::number(amount, 'f', 2);
        f["fundeffect"] = QByteArray::number(buy ? -(amount + fees) : amount - fees, 'f', 2);
        f["fundbal"] = QByteArray::number(500000.0 - r * 13.7, 'f', 2);
        f["fee_sxf"] = QByteArray::number(fees, 'f', 2);
        f["fee_jsxf"] = r % 7 == 0 ? QByteArray("-1") : QByteArray::number(fees - 0.5, 'f', 2);
        for (const char* name : {"fee_yhs", "fee_ghf", "fee_jsf", "fee_qsf", "feefront", "fee_jygf", "fee_zgf"})
            f[name] = "0.12";
        f["moneytype"] = "0";
        f["market"] = r % 2 ? "1" : "2";
        rows.push_back(f);
    }
    return rows;
}

class PageResponse : public NuqTrade::IResponse
{
public:
    explicit PageResponse(const std::vector<Fields>* rows)
    {
        for (const Fields& f : *rows) {
            AnswerTable::Fields fields;
            for (auto it = f.constBegin(); it != f.constEnd(); ++it)
                fields.emplace_back(it.key().toStdString(), it.value().toStdString());
            m_table.addRow(fields);
        }
    }
    IResponse* Clone() const override { return new PageResponse(*this); }
    bool IsSuccess() const override { return true; }
    const char* GetErrorMsg() const override { return ""; }
    int GetTraceCode() const override { return 0; }
    int GetErrorCode() const override { return 0; }
    uint64_t GetRequestId() const override { return id; }
    std::string GetTraceText() const override { return std::string(); }
    int GetRowCount() const override { return m_table.rows(); }
    const char* GetValue(int row, const char* field, int) const override { return m_table.value(row, field); }
    uint64_t id = 0;

private:
    AnswerTable m_table;
};

class PageRequest : public NuqTrade::IRequest
{
public:
    void SetField(const char*, const char*, int) override {}
    const char* GetField(const char*, const char* fallback) override { return fallback; }
};

// A trading service that keeps the page's request for the bench to answer.
class BenchTrade : public NuqTrade::ITrade, public NuqTrade::ILoginSession
{
public:
    BenchTrade() { m_info.fundid = "80000001"; m_info.custid = "10000001"; }
    ~BenchTrade() override { qDeleteAll(m_requests); }
    ILoginSession* GetLoginSession(const char*) override { return this; }
    int SendRequest(NuqTrade::IRequest* request) override
    {
        last = request;
        return ++m_id;
    }
    QStringList GetAccountList() override { return {QStringLiteral("10000001")}; }
    const TradeSettings* GetTradeSettings() override { return &m_settings; }
    QStringList GetSecuidList(const char*) override { return {}; }
    NuqTrade::IRequest* CreateRequest(const char*, int) override
    {
        m_requests.push_back(new PageRequest);
        return m_requests.back();
    }
    const AccountInfo* GetAccountInfo() override { return &m_info; }

    NuqTrade::IRequest* last = nullptr;
    int lastId() const { return m_id; }

private:
    AccountInfo m_info;
    TradeSettings m_settings;
    std::vector<NuqTrade::IRequest*> m_requests;
    int m_id = 0;
};

} // namespace

// The delivery notes page, shown, its trading service keeping the request;
// query() runs one query of a day answered by one page of 200 rows.
struct PageFixture
{
    PageFixture() : page(&trade, QStringLiteral("{\"custid\":\"10000001\"}")), answer(&rows)
    {
        page.resize(1400, 700);
        page.show();
        // One day: the page of 200 rows without a next cursor ends the query.
        page.findChild<QDateTimeEdit*>("dateEdit_start")->setDate(QDate(2024, 1, 15));
        page.findChild<QDateTimeEdit*>("dateEdit_end")->setDate(QDate(2024, 1, 15));
    }
    void query()
    {
        page.OnQuery();
        answer.id = uint64_t(trade.lastId());
        emit trade.last->OnResponse(&answer);
        // The page paints its grid's cells in the next turn of the event
        // loop, the headers where they changed.
        QWidget* cells = GetGridTableView(page.grid())->tableWidget()->viewport();
        if (cells->updatesEnabled())
            cells->repaint();
        while (!cells->updatesEnabled())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    const std::vector<Fields> rows = answerRows();
    BenchTrade trade;
    Delivery page;
    PageResponse answer;
};

// The page fits its columns, so all 25 show. The bare table paints the same
// cells when given the grid's widths and row height; it shows as many
// columns when they are sized to their texts before the run; at its default
// widths it shows fewer, and fitting them in the run measures every row.
enum class Columns { SameCells, SizedBefore, DefaultWidths, FittedInRun };

struct BareFixture
{
    explicit BareFixture(Columns columns, const QTableView* like = nullptr) : columns(columns)
    {
        for (const Fields& f : answerRows()) {
            QStringList cells;
            for (const char* name : kFieldNames)
                cells << QString::fromLocal8Bit(f.value(name));
            cells << QString();
            rows.push_back(cells);
        }
        table.setModel(&model);
        table.resize(1400, 700);
        table.show();
        if (columns == Columns::SizedBefore) {
            model.fill(rows);
            table.resizeColumnsToContents();
        }
        if (columns == Columns::SameCells && like) {
            model.setHeaders(headersOf(*like));
            paintSameCells(*like, table);
        }
    }
    void fill()
    {
        model.fill(rows);
        if (columns == Columns::FittedInRun)
            table.resizeColumnsToContents();
        table.viewport()->repaint();
        // What the view left for later, as the page's run has it done.
        QCoreApplication::processEvents();
    }
    Columns columns;
    std::vector<QStringList> rows;
    QTableView table;
    PlainTableModel model{kColumns};
};

class BenchHistory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void deliveryPage();
    void bareTable_data();
    void bareTable();
    void cleanupTestCase();
};

void BenchHistory::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
}

void BenchHistory::deliveryPage()
{
    PageFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.page));
    f.query();   // warm-up
    QBENCHMARK { f.query(); }
    QCOMPARE(f.page.model()->rowCount(), kRows);
    QVERIFY(!f.page.isWaiting());
}

void BenchHistory::bareTable_data()
{
    QTest::addColumn<int>("columns");
    QTest::newRow("same cells") << int(Columns::SameCells);
    QTest::newRow("columns sized before") << int(Columns::SizedBefore);
    QTest::newRow("default widths") << int(Columns::DefaultWidths);
    QTest::newRow("columns fitted in the run") << int(Columns::FittedInRun);
}

void BenchHistory::bareTable()
{
    QFETCH(int, columns);
    PageFixture page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));
    page.query();
    BareFixture f(static_cast<Columns>(columns), GetGridTableView(page.page.grid())->tableWidget());
    QVERIFY(QTest::qWaitForWindowExposed(&f.table));
    f.fill();   // warm-up
    QBENCHMARK { f.fill(); }
    QCOMPARE(f.model.rowCount(), kRows);
}

// Medians of the page against each bare table, taken in turns; the bound is
// 1.25x the table painting the same cells (the grid's widths after one
// answer, and its row height), 2x the table with its columns sized before.
void BenchHistory::cleanupTestCase()
{
    PageFixture page;
    QVERIFY(QTest::qWaitForWindowExposed(&page.page));
    page.query();
    const QTableView* grid = GetGridTableView(page.page.grid())->tableWidget();
    const struct
    {
        Columns columns;
        const char* name;
        double bound;
    } baselines[] = {{Columns::SameCells, "bare QTableView, same cells", 1.25},
                     {Columns::SizedBefore, "bare QTableView, columns sized before", 2.0},
                     {Columns::DefaultWidths, "bare QTableView, default widths", 0},
                     {Columns::FittedInRun, "bare QTableView, columns fitted in the run", 0}};
    for (const auto& b : baselines) {
        BareFixture bare(b.columns, grid);
        QVERIFY(QTest::qWaitForWindowExposed(&bare.table));
        bare.fill();
        const BenchReport::Pair times = BenchReport::medianMsInTurns([&] { page.query(); }, [&] { bare.fill(); });
        BenchReport::add({QStringLiteral("delivery notes page, 200 rows of 25 columns"), times.ours,
                          QString::fromLatin1(b.name), times.baseline, b.bound});
    }
    BenchReport::print();
}

QTEST_MAIN(BenchHistory)
#include "bench_history.moc"
