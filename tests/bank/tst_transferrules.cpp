// The transfer page's rules without a display: amount checks, units and
// the confirmation, bank lists, date ranges and the record cells.
#include "bank/TransferRules.h"

#include <QDate>
#include <QtTest>

using namespace TransferRules;

namespace {

// The returned callable holds its own copy of the row, so it stays usable after the caller's map
// is gone. A field the row lacks reads as an empty text, which lets the cell rows below list just
// the fields they care about.
FieldReader reader(const QMap<QString, QString>& row)
{
    return [row](const char* field) { return row.value(QString::fromLatin1(field)); };
}

} // namespace

// Qt Test pairs each slot with the one of the same name plus _data and runs it once for each row
// added there, so the two names must be changed together.
class TestTransferRules : public QObject
{
    Q_OBJECT
private slots:
    void amounts_data();
    void amounts();
    void confirmation_data();
    void confirmation();
    void firstLineOfText_data();
    void firstLineOfText();
    void bankLists_data();
    void bankLists();
    void ranges_data();
    void ranges();
    void cells_data();
    void cells();
};

void TestTransferRules::amounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("zero with decimals") << "0.00" << false;
    QTest::newRow("lone point") << "." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    // Leading zeros are accepted as typed. The confirmation rows use the same amount and expect it
    // unchanged, 00100.50 and not 100.50.
    QTest::newRow("leading zeros") << "00100.50" << true;
    QTest::newRow("a cent") << "0.01" << true;
}

void TestTransferRules::amounts()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(amountAccepted(text), accepted);
}

void TestTransferRules::confirmation_data()
{
    // The number is cast to Direction in the test: 0 must stay bank to broker and 1 broker to
    // bank, or the expected titles no longer fit.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("text");
    QTest::newRow("yuan") << 0 << "0" << "工商银行" << "[银行转券商]\n资金账号: F\n转账银行: 工商银行\n转账金额: 00100.50 元";
    QTest::newRow("US dollars") << 1 << "1" << "中国银行" << "[券商转银行]\n资金账号: F\n转账银行: 中国银行\n转账金额: 00100.50 美元";
    QTest::newRow("HK dollars") << 1 << "2" << "B" << "[券商转银行]\n资金账号: F\n转账银行: B\n转账金额: 00100.50 港元";
    // An unknown currency code gives an empty unit, but the blank after the amount stays, so the
    // expected text ends in a space.
    QTest::newRow("unknown currency: no unit") << 0 << "null" << "B" << "[银行转券商]\n资金账号: F\n转账银行: B\n转账金额: 00100.50 ";
    // Markers inside a bank name must come out as they went in. Filling the text with one arg()
    // call after another would replace the %2 of an already inserted name with a later value.
    QTest::newRow("a % in a value") << 0 << "0" << "%1银行%2" << "[银行转券商]\n资金账号: F\n转账银行: %1银行%2\n转账金额: 00100.50 元";
}

void TestTransferRules::confirmation()
{
    QFETCH(int, direction);
    QFETCH(QString, code);
    QFETCH(QString, bank);
    QFETCH(QString, text);
    QCOMPARE(confirmText(Direction(direction), QStringLiteral("F"), bank, QStringLiteral("00100.50"), unitOf(code)), text);
}

void TestTransferRules::firstLineOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("two lines") << "L1\nL2" << "L1";
    QTest::newRow("one line") << "L1" << "L1";
    // The first line is whatever stands before the first newline, even nothing; the search does
    // not move on to L2.
    QTest::newRow("empty first line") << "\nL2" << "";
}

void TestTransferRules::firstLineOfText()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(firstLine(text), line);
}

void TestTransferRules::bankLists_data()
{
    QTest::addColumn<QString>("sourcetype");
    QTest::addColumn<bool>("kept");
    QTest::newRow("0") << "0" << true;
    QTest::newRow("2") << "2" << true;
    QTest::newRow("1") << "1" << false;
    QTest::newRow("empty") << "" << false;
    // The source type is compared as text. Read as a number, 02 would equal 2 and the row would be
    // kept.
    QTest::newRow("02") << "02" << false;
}

void TestTransferRules::bankLists()
{
    QFETCH(QString, sourcetype);
    QFETCH(bool, kept);
    QCOMPARE(keepsBankRow(sourcetype), kept);
    const QList<BankCard> cards{{"A", "工商银行", "1", "人民币"}, {"A", "中国银行", "4", "美元"},
                                {"B", "工商银行", "1", "人民币"}, {"A", "工商银行", "9", "人民币"}};
    // Account and currency must both match, which drops the dollar card and the card of B. The two
    // cards left share a bank name, and both are listed: duplicates are not merged.
    QCOMPARE(bankNamesFor(cards, "A", "人民币"), QStringList({"工商银行", "工商银行"}));
    QCOMPARE(bankNamesFor(cards, "A", "港币"), QStringList());
    // An empty account matches no card; it does not stand for all accounts.
    QCOMPARE(bankNamesFor(cards, "", "人民币"), QStringList());
}

void TestTransferRules::ranges_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("inOrder");
    // Both ends may be the same day, so the comparison has to allow equality.
    QTest::newRow("one day") << QDate(2024, 2, 29) << QDate(2024, 2, 29) << true;
    QTest::newRow("end before start") << QDate(2024, 3, 1) << QDate(2024, 2, 29) << false;
    QTest::newRow("a month") << QDate(2024, 2, 1) << QDate(2024, 3, 1) << true;
}

void TestTransferRules::ranges()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, inOrder);
    QCOMPARE(rangeInOrder(start, end), inOrder);
}

void TestTransferRules::cells_data()
{
    QTest::addColumn<int>("grid");   // 0 fund, 1 transfer, 2 plan
    QTest::addColumn<QStringList>("row");   // field=value
    QTest::addColumn<QStringList>("cells");
    // F1 is also the own account the test passes to fundRow, hence the mark after it. The balance
    // .5 gains its leading zero, and the absent bank name stays empty.
    QTest::newRow("own fund account") << 0 << QStringList{"fundid=F1", "moneytype=2", "fundbal=.5", "fundavl=1", "maxdraw=2"}
                                      << QStringList{"F1(主)", "港币", "", "0.5", "1", "2"};
    // A currency that is no number falls back to 人民币. Of the three absent amounts just the balance
    // becomes 0.00; the other two stay empty.
    QTest::newRow("other fund account") << 0 << QStringList{"fundid=F2", "moneytype=x", "bankname=B"}
                                        << QStringList{"F2", "人民币", "B", "0.00", "", ""};
    // Seven digits mean an hour below ten: 9301234 is read as 09301234 and shown as 09:30:12.34.
    // The bank name comes from the map passed in, looked up by code 1001.
    QTest::newRow("known bank, seven-digit time") << 1
        << QStringList{"sno=1", "bankcode=1001", "banktranid=2", "moneytype=1", "fundeffect=-.5", "operdate=20240101",
                       "opertime=9301234", "status=3", "errormsg=E"}
        << QStringList{"1", "", "工商银行", "证券转银行", "美元", "-0.5", "20240101", "09:30:12.34", "失败", "E"};
    // Five digits are not padded to a time and show as zeros. A bank code outside the map gives an
    // empty name, and an unknown status gives the text null.
    QTest::newRow("unknown bank, five-digit time") << 1 << QStringList{"bankcode=7777", "opertime=93012", "status=9"}
        << QStringList{"", "", "", "", "人民币", "0.00", "", "00:00:00.00", "null", ""};
    QTest::newRow("plan") << 2
        << QStringList{"sno=P", "sysdate=20240101", "fundid=F", "bankname=B", "banktranidname=银行转证券", "moneytype=1",
                       "fundeffect=", "plandate=20240110", "dodate=", "dosno=", "status=4", "retinfo=R"}
        << QStringList{"P", "20240101", "F", "B", "银行转证券", "美元", "0.00", "20240110", "", "", "终止", "R"};
}

void TestTransferRules::cells()
{
    QFETCH(int, grid);
    QFETCH(QStringList, row);
    QFETCH(QStringList, cells);
    // Each entry is cut at its first equals sign, and all that follows is the value, so "dodate="
    // gives a field that is present but empty.
    QMap<QString, QString> fields;
    for (const QString& f : row)
        fields.insert(f.section(QLatin1Char('='), 0, 0), f.section(QLatin1Char('='), 1));
    const QMap<QString, QString> banks{{"1001", "工商银行"}};
    const QStringList built = grid == 0 ? fundRow(reader(fields), QStringLiteral("F1"))
                              : grid == 1 ? transferRow(reader(fields), banks)
                                          : planRow(reader(fields));
    QCOMPARE(built, cells);
    // Cells and headers are matched by position, so a column added to one of the two lists alone
    // must fail here.
    QCOMPARE(built.size(), grid == 0 ? fundHeaders().size() : grid == 1 ? todayHeaders().size() : planHeaders().size());
}

// The rules need no widgets, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestTransferRules)
#include "tst_transferrules.moc"
