// The stock-information answer's markets, board tags, units and quote numbers.
#include "StockInfoRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Rows = QList<StockInfoRules::Row>;
Q_DECLARE_METATYPE(Rows)

class TstStockInfoRules : public QObject
{
    Q_OBJECT
private slots:
    void pick_data();
    void pick();
    void board_data();
    void board();
    void unit_data();
    void unit();
    void quoteNumbers();
};

void TstStockInfoRules::pick_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("chooserRows");
    QTest::newRow("none") << Rows{} << "" << -1 << 0;
    QTest::newRow("one row") << Rows{{"1", "a"}} << "" << 0 << 1;
    QTest::newRow("one market twice") << Rows{{"2", "a"}, {"2", "b"}} << "" << 0 << 1;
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
    if (!table.isEmpty())
        QCOMPARE(table.first().toObject().value("code").toString(), QStringLiteral("000001"));
}

void TstStockInfoRules::board_data()
{
    QTest::addColumn<QString>("submkt");
    QTest::addColumn<QString>("rzrq");
    QTest::addColumn<QString>("s300");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("kept");
    QTest::newRow("3ASH") << "3ASH" << "1" << "1" << "[UK]" << "3ASH";
    QTest::newRow("0KSH") << "0KSH" << "" << "" << "[科]" << "0KSH";
    QTest::newRow("1KSH") << "1KSH" << "" << "" << "[科CDR]" << "0KSH";
    QTest::newRow("R300") << "" << "1" << "1" << "[R300]" << "";
    QTest::newRow("300") << "" << "0" << "1" << "[300]" << "";
    QTest::newRow("R") << "X" << "1" << "" << "[R]" << "X";
    QTest::newRow("none") << "" << "" << "" << "" << "";
    QTest::newRow("0ksh lower case") << "0ksh" << "" << "" << "" << "0ksh";
}

void TstStockInfoRules::board()
{
    QFETCH(QString, submkt);
    QFETCH(QString, rzrq);
    QFETCH(QString, s300);
    QFETCH(QString, tag);
    QFETCH(QString, kept);
    const auto b = StockInfoRules::board(submkt, rzrq, s300);
    QCOMPARE(b.tag, tag);
    QCOMPARE(b.subMarket, kept);
}

void TstStockInfoRules::unit_data()
{
    QTest::addColumn<QString>("stktype");
    QTest::addColumn<QString>("bondintr");
    QTest::addColumn<QString>("submkt");
    QTest::addColumn<QString>("unit");
    QTest::newRow("G") << "G" << "" << "" << "张";
    QTest::newRow("H") << "H" << "" << "" << "张";
    QTest::newRow("8") << "8" << "" << "" << "张";
    QTest::newRow("bond interest") << "0" << "1.5" << "" << "张";
    QTest::newRow("interest 0") << "0" << "0" << "" << "股";
    QTest::newRow("interest text") << "0" << "abc" << "" << "股";
    QTest::newRow("STAR with interest") << "G" << "2" << "0KSH" << "股";
}

void TstStockInfoRules::unit()
{
    QFETCH(QString, stktype);
    QFETCH(QString, bondintr);
    QFETCH(QString, submkt);
    QFETCH(QString, unit);
    QCOMPARE(StockInfoRules::unit(stktype, bondintr, submkt), unit);
}

void TstStockInfoRules::quoteNumbers()
{
    QCOMPARE(StockInfoRules::quotePrice("10.50"), 105000);
    QCOMPARE(StockInfoRules::quotePrice("1.005"), 10049);
    QCOMPARE(StockInfoRules::quotePrice(""), 0);
    QCOMPARE(StockInfoRules::quotePrice("x"), 0);
    QCOMPARE(StockInfoRules::quotePrice("1e300"), 0);
    QCOMPARE(StockInfoRules::quotePrice("-1e300"), 0);
    QCOMPARE(StockInfoRules::quotePrice("nan"), 0);
    QCOMPARE(StockInfoRules::quotePrice("inf"), 0);
    QCOMPARE(StockInfoRules::quoteVolume("1200"), int64_t(1200));
    QCOMPARE(StockInfoRules::quoteVolume("1200.5"), int64_t(0));
    QCOMPARE(StockInfoRules::quoteVolume("99999999999"), int64_t(0));
    QCOMPARE(StockInfoRules::priceStep(2), 0.01);
    QCOMPARE(StockInfoRules::priceStep(3), 0.001);
    QCOMPARE(StockInfoRules::priceStep(4), 0.0001);
    QCOMPARE(StockInfoRules::priceStep(7), 0.001);
}

QTEST_APPLESS_MAIN(TstStockInfoRules)
#include "tst_stockinforules.moc"
