/*
 * Checks that a market set for one stock code holds while that code is requested and is dropped
 * when another one is. The order is set(), requesting(), market(), and clear() empties market and
 * code alike.
 */
#include "RequiredMarket.h"

#include <QtTest>

class TestRequiredMarket : public QObject
{
    Q_OBJECT
private slots:
    void holdsForItsCode_data();
    void holdsForItsCode();
};

void TestRequiredMarket::holdsForItsCode_data()
{
    QTest::addColumn<QString>("setFor");
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("required");
    QTest::newRow("the same code") << "000001" << "1" << "000001" << "1";
    QTest::newRow("another code drops it") << "000001" << "1" << "600000" << "";
    QTest::newRow("an empty market") << "000001" << "" << "000001" << "";
    QTest::newRow("a null market reads empty") << "000001" << QString() << "000001" << "";
}

void TestRequiredMarket::holdsForItsCode()
{
    QFETCH(QString, setFor);
    QFETCH(QString, market);
    QFETCH(QString, requested);
    RequiredMarket required;
    QVERIFY(required.isEmpty());
    QVERIFY(!required.market().isNull());
    required.set(setFor, market);
    required.requesting(requested);
    QTEST(required.market(), "required");
    // A comparison takes null and empty strings as equal, so this check is what shows that a null
    // market comes back as a non-null empty string.
    QVERIFY(!required.market().isNull());
    required.clear();
    QVERIFY(required.isEmpty());
    QVERIFY(required.code().isEmpty());
}

QTEST_APPLESS_MAIN(TestRequiredMarket)
#include "tst_requiredmarket.moc"
