/*
 * Tests the shared cache of stock lists against small list files written to a temporary folder.
 * Each test clears the cache, then alters the files between calls and watches whether the data is
 * built anew. One test counts reads through the loads() counter; the other compares the identity
 * of the search objects handed out. Both ask by config path, so each works on a folder of its own.
 */
#include "StockListCache.h"
#include "StockSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestStockListCache : public QObject
{
    Q_OBJECT
private slots:
    void readOncePerChange();
    void searchSharedPerLoad();
};

// The stock lists are read once and shared while the four files keep their
// size and time; a changed file is read again at the next call.
void TestStockListCache::readOncePerChange()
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
    // The later checks use differences from this value, so they hold whether or not clear() resets
    // the counter.
    const int before = StockListCache::loads();
    const QStringList first = StockListCache::entries(config);
    // An entry is the code, three spaces, the name, a comma and the pinyin initials; the price
    // field is left out.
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
    // A file that disappears counts as a change too: the entries drop from 4 to 3 at the cost of
    // one more load.
    QFile::remove(config + "/sh_stkother.txt");
    QCOMPARE(StockListCache::entries(config).size(), 3);
    QCOMPARE(StockListCache::loads(), before + 4);
}

void TestStockListCache::searchSharedPerLoad()
{
    QTemporaryDir dir;
    const QString config = dir.path() + "/config";
    QVERIFY(QDir().mkpath(config));
    QFile file(config + "/sz_stkinfo.txt");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("000001,平安银行,11.20;000002,万科A,7.50;\n");
    file.close();
    StockListCache::clear();
    const std::shared_ptr<const StockSearch> first = StockListCache::search(config);
    QVERIFY(first);
    QCOMPARE(first->match(QStringLiteral("PA")), QStringList{"000001   平安银行"});
    // Compares the pointers: with unchanged files the same object comes back, not an equal copy.
    QCOMPARE(StockListCache::search(config), first);
    // Appending changes the file size, so the next search() has to build a new object.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write("000063,中兴通讯,28.60;\n");
    file.close();
    const std::shared_ptr<const StockSearch> second = StockListCache::search(config);
    QVERIFY(second != first);
    QCOMPARE(second->size(), 3);
    QCOMPARE(first->size(), 2);   // a form holding the old search keeps it intact
}

QTEST_APPLESS_MAIN(TestStockListCache)
#include "tst_stocklistcache.moc"
