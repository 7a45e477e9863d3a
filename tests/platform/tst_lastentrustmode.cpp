// The last order type per market, board and side survives in its INI file.
#include "LastEntrustMode.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Writes an order code through the single LastEntrustMode instance, points it away from the file
// and back, and reads the code again. The file path is static state shared by the tests, so each
// one sets it before use.
class TestLastEntrustMode : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void noFileSet();
};

void TestLastEntrustMode::roundTrip_data()
{
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("bsflag");

    QTest::newRow("Shanghai STAR buy") << "1" << "0KSH" << 0 << "0q";
    QTest::newRow("Shenzhen sell") << "2" << "" << 1 << "0f";
    // A slash in the board must not upset the key under which the code is stored.
    QTest::newRow("board with slash") << "1" << "A/B" << 1 << "0S";
}

void TestLastEntrustMode::roundTrip()
{
    QFETCH(QString, market);
    QFETCH(QString, board);
    QFETCH(int, side);
    QFETCH(QString, bsflag);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The config folder does not exist in the new temporary directory, so saving has to create it.
    const QString path = dir.filePath(QStringLiteral("config/last_mode.ini"));
    LastEntrustMode::setFilePath(path);
    QCOMPARE(LastEntrustMode::filePath(), path);

    LastEntrustMode* mode = LastEntrustMode::instance();
    QCOMPARE(mode->getLastEntrustModeByMkt(market, board, side != 0), QString());
    mode->updateEntrustMode(market, board, bsflag, side);
    QVERIFY(QFileInfo::exists(path));

    // A fresh reader of the same file sees the code; the other side does not.
    LastEntrustMode::setFilePath(QString());
    LastEntrustMode::setFilePath(path);
    QCOMPARE(mode->getLastEntrustModeByMkt(market, board, side != 0), bsflag);
    // Side and market are both part of the key: changing either one finds nothing, and a missing
    // entry reads as an empty string.
    QCOMPARE(mode->getLastEntrustModeByMkt(market, board, side == 0), QString());
    QCOMPARE(mode->getLastEntrustModeByMkt(market == "1" ? "2" : "1", board, side != 0), QString());
}

void TestLastEntrustMode::noFileSet()
{
    // Clears the path left by roundTrip(). Without a file the update is dropped, not kept in
    // memory.
    LastEntrustMode::setFilePath(QString());
    LastEntrustMode::instance()->updateEntrustMode("1", "", "0B", 0);
    QCOMPARE(LastEntrustMode::instance()->getLastEntrustModeByMkt("1", "", false), QString());
}

QTEST_GUILESS_MAIN(TestLastEntrustMode)
#include "tst_lastentrustmode.moc"
