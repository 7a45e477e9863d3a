// The stock-information answer's markets and quote numbers.
#include "StockInfoRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Rows = QList<StockInfoRules::Row>;
// Qt Test keeps column values as QVariant, so addColumn<Rows> and QFETCH(Rows, ...) need this list
// type declared as a metatype.
Q_DECLARE_METATYPE(Rows)

class TstStockInfoRules : public QObject
{
    Q_OBJECT
private slots:
    void pick_data();
    void pick();
    void quoteNumbers();
    void board_data();
    void board();
};

// "row" is the index pickRow has to return, -1 when no row fits; "chooserRows" is the number of
// entries in the chooser's JSON table. The two count different things: the table has one entry per
// market, the index counts the input rows.
void TstStockInfoRules::pick_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("chooserRows");
    QTest::newRow("none") << Rows{} << "" << -1 << 0;
    QTest::newRow("one row") << Rows{{"1", "a"}} << "" << 0 << 1;
    QTest::newRow("one market twice") << Rows{{"2", "a"}, {"2", "b"}} << "" << 0 << 1;
    // "沪A" picks the row of market "1", which is index 2 of the input, while the two rows of
    // market "2" share one of the two chooser entries.
    QTest::newRow("2 2 1, second chosen") << Rows{{"2", "a"}, {"2", "b"}, {"1", "c"}} << "沪A" << 2 << 2;
    QTest::newRow("no such market") << Rows{{"2", "a"}, {"1", "c"}} << "nothing" << -1 << 2;
}

void TstStockInfoRules::pick()
{
    QFETCH(Rows, rows);
    QFETCH(QString, chosen);
    QFETCH(int, row);
    QFETCH(int, chooserRows);
    QCOMPARE(StockInfoRules::pickRow(rows, chosen), row);
    const QJsonArray table = QJsonDocument::fromJson(StockInfoRules::chooserTable("000001", rows)).array();
    QCOMPARE(table.size(), chooserRows);
    // With no rows the array is empty and has no first entry to look at.
    if (!table.isEmpty())
        QCOMPARE(table.first().toObject().value("code").toString(), QStringLiteral("000001"));
}

void TstStockInfoRules::quoteNumbers()
{
    QCOMPARE(StockInfoRules::quotePrice("10.50"), 105000);
    // 1.005 has no exact binary form, and times 10000 it comes out just below 10050; the expected
    // 10049 shows that the fraction is cut off, not rounded.
    QCOMPARE(StockInfoRules::quotePrice("1.005"), 10049);
    QCOMPARE(StockInfoRules::quotePrice(""), 0);
    QCOMPARE(StockInfoRules::quotePrice("x"), 0);
    // From here the texts do parse as floating point but have no int value, so a plain conversion
    // would be undefined; 0 is expected instead.
    QCOMPARE(StockInfoRules::quotePrice("1e300"), 0);
    QCOMPARE(StockInfoRules::quotePrice("-1e300"), 0);
    QCOMPARE(StockInfoRules::quotePrice("nan"), 0);
    QCOMPARE(StockInfoRules::quotePrice("inf"), 0);
    QCOMPARE(StockInfoRules::quoteVolume("1200"), int64_t(1200));
    QCOMPARE(StockInfoRules::quoteVolume("1200.5"), int64_t(0));
    // The number would fit int64_t but not 32 bits, and 0 is expected for it.
    QCOMPARE(StockInfoRules::quoteVolume("99999999999"), int64_t(0));
}

void TstStockInfoRules::board_data()
{
    QTest::addColumn<QString>("submkttype");
    QTest::addColumn<QString>("rzrq");
    QTest::addColumn<QString>("hs300");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("board");
    QTest::newRow("UK") << "3ASH" << "1" << "1" << "[UK]" << "3ASH";
    QTest::newRow("STAR") << "0KSH" << "1" << "" << "[科]" << "0KSH";
    // The board handed back can differ from the input: "1KSH" comes back as "0KSH", while its tag
    // still tells the two apart.
    QTest::newRow("STAR CDR") << "1KSH" << "" << "" << "[科CDR]" << "0KSH";
    QTest::newRow("margin and index") << "" << "1" << "1" << "[R300]" << "";
    QTest::newRow("margin") << "0001" << "1" << "0" << "[R]" << "0001";
    QTest::newRow("index") << "" << "0" << "1" << "[300]" << "";
    QTest::newRow("neither") << "" << "" << "" << "" << "";
    QTest::newRow("ChiNext") << "0003" << "" << "" << "" << "0003";
    QTest::newRow("ChiNext, margin") << "0003" << "1" << "" << "[R]" << "0003";
    QTest::newRow("ChiNext CDR") << "0037" << "" << "1" << "[300]" << "0037";
    // A flag counts when it is exactly "1"; "Y" and "01" are taken as not set.
    QTest::newRow("flags compared exactly") << "" << "Y" << "01" << "" << "";
}

void TstStockInfoRules::board()
{
    QFETCH(QString, submkttype);
    QFETCH(QString, rzrq);
    QFETCH(QString, hs300);
    QFETCH(QString, tag);
    QFETCH(QString, board);
    const StockInfoRules::Board b = StockInfoRules::boardOf(submkttype, rzrq, hs300);
    QCOMPARE(b.tag, tag);
    QCOMPARE(b.submkttype, board);
}

// The rules need no widgets and no event loop, so the test runs without an application object.
QTEST_APPLESS_MAIN(TstStockInfoRules)
#include "tst_stockinforules.moc"
