// The stock-information answer's markets and quote numbers.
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
}

QTEST_APPLESS_MAIN(TstStockInfoRules)
#include "tst_stockinforules.moc"
