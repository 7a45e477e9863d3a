#include "RequiredMarket.h"
#include "StockListCache.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestRequiredMarket : public QObject
{
    Q_OBJECT
private slots:
    void holdsForItsCode_data();
    void holdsForItsCode();
    void stockListReadOncePerChange();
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
    QVERIFY(!required.market().isNull());
    required.clear();
    QVERIFY(required.isEmpty());
    QVERIFY(required.code().isEmpty());
}

// The stock lists are read once and shared while the four files keep their
// size and time; a changed file is read again at the next call.
void TestRequiredMarket::stockListReadOncePerChange()
{
    QTemporaryDir dir;
    const QString config = dir.path() + "/config";
    QVERIFY(QDir().mkpath(config));
    auto write = [&config](const char* name, const QByteArray& text) {
        QFile file(config + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write("sz_stkinfo.txt", "000001,平安银行,11.20;\n");
    write("sh_stkinfo.txt", "600000,浦发银行,7.50;\n");
    StockListCache::clear();
    const int before = StockListCache::loads();
    const QStringList first = StockListCache::entries(config);
    QCOMPARE(first, (QStringList{"000001   平安银行,PAYH", "600000   浦发银行,PFYH"}));
    QCOMPARE(StockListCache::entries(config), first);
    QCOMPARE(StockListCache::loads(), before + 1);

    write("sh_stkother.txt", "510300,沪深300ETF,3.850;\n");   // a file that was missing
    QCOMPARE(StockListCache::entries(config).size(), 3);
    QCOMPARE(StockListCache::loads(), before + 2);
    write("sh_stkinfo.txt", "600000,浦发银行,7.50;600004,白云机场,10.20;\n");   // a changed size
    QCOMPARE(StockListCache::entries(config).size(), 4);
    QCOMPARE(StockListCache::loads(), before + 3);
    QCOMPARE(StockListCache::entries(config).size(), 4);
    QCOMPARE(StockListCache::loads(), before + 3);
    QFile::remove(config + "/sh_stkother.txt");
    QCOMPARE(StockListCache::entries(config).size(), 3);
    QCOMPARE(StockListCache::loads(), before + 4);
}

QTEST_APPLESS_MAIN(TestRequiredMarket)
#include "tst_requiredmarket.moc"
