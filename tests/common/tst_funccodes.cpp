// Code tables, market conversions and the order-type texts of bsflag.txt.
#include "BsFlagTable.h"
#include "Func.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTranslator>
#include <QtTest>

#include <functional>

// Tests two kinds of lookup: fixed code tables, which translate their texts on each call, and a
// table read from a file on first use. Both have to give a defined answer for unknown codes, and
// that answer differs from table to table.
class TstFuncCodes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void textTables_data();
    void textTables();
    void numberTables_data();
    void numberTables();
    void tradeCanCancel_data();
    void tradeCanCancel();
    void moneyTypeIsInverseOfName();
    void marketConversions();
    void translatedTexts_data();
    void translatedTexts();

    void bsflagFile_data();
    void bsflagFile();
    void bsflagMissingFileIsRetriedAndFolderMade();
    void bsflagEmptyFileIsReadOnce();
    void bsflagFilledMapIsNotReloaded();
};

// Qt Test calls this slot once before all others. Without the fixed codec the Chinese file texts
// would be decoded differently depending on the machine's locale.
void TstFuncCodes::initTestCase()
{
    // The files are read in the locale's encoding.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

using TextTable = QString (*)(QString);
// Declaring the pointer type lets a function be a column value, so one test body can run every
// table that has this signature.
Q_DECLARE_METATYPE(TextTable)
using NumberTable = QString (*)(int);
Q_DECLARE_METATYPE(NumberTable)

void TstFuncCodes::textTables_data()
{
    QTest::addColumn<TextTable>("table");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // Named variables give the functions exactly the type of the column; Qt Test checks the type
    // of each value streamed into a row.
    const TextTable market = GetMarketName, status = GetOrderStatus, account = GetAccountStatus,
                    bank = GetBankTranid, plan = GetTransferPlanStatus;
    QTest::newRow("market 1") << market << "1" << "沪A";
    QTest::newRow("market A") << market << "A" << "非交易所债券";
    QTest::newRow("market empty") << market << "" << "";
    QTest::newRow("market unknown") << market << "X" << "";
    QTest::newRow("market lower case") << market << "d" << "";
    // Codes are matched exactly: neither case nor a leading blank is evened out, so " 1" is
    // unknown although "1" is known.
    QTest::newRow("market blank") << market << " 1" << "";
    QTest::newRow("status 0") << status << "0" << "未报";
    QTest::newRow("status 1") << status << "1" << "正报";
    QTest::newRow("status B same as 1") << status << "B" << "正报";
    QTest::newRow("status N") << status << "N" << "固收废单";
    QTest::newRow("status lower case") << status << "b" << "null";
    // An unknown status gives the text null, where an unknown market gives an empty text. Callers
    // that test for a missing name must know which table they asked.
    QTest::newRow("status empty") << status << "" << "null";
    QTest::newRow("account 0") << account << "0" << "正常";
    // A missing account status counts as abnormal, not as unknown or normal.
    QTest::newRow("account empty") << account << "" << "异常";
    QTest::newRow("bank 1") << bank << "1" << "银行转证券";
    QTest::newRow("bank K") << bank << "K" << "绑定";
    // The bank table hands an unknown code back as it is, so the user sees the code rather than
    // nothing.
    QTest::newRow("bank unknown kept") << bank << "3" << "3";
    QTest::newRow("bank empty kept") << bank << "" << "";
    QTest::newRow("plan 4") << plan << "4" << "终止";
    QTest::newRow("plan unknown") << plan << "5" << "null";
}

void TstFuncCodes::textTables()
{
    QFETCH(TextTable, table);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QCOMPARE(table(code), text);
}

void TstFuncCodes::numberTables_data()
{
    QTest::addColumn<NumberTable>("table");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    const NumberTable money = GetBzName, transfer = GetTransferStatus, entrust = GetEntrustStatus;
    QTest::newRow("money 0") << money << 0 << "人民币";
    QTest::newRow("money 2") << money << 2 << "港币";
    // The numbers tried are those next to the ends of each table: 3 and -1 here, 9 and -1 for
    // transfers, 6 and -1 for entrusts. An unchecked index would read outside the table.
    QTest::newRow("money 3") << money << 3 << "Bz";
    QTest::newRow("money -1") << money << -1 << "Bz";
    QTest::newRow("transfer 0") << transfer << 0 << "未报";
    QTest::newRow("transfer 8") << transfer << 8 << "调整为失败";
    QTest::newRow("transfer 9") << transfer << 9 << "null";
    QTest::newRow("transfer -1") << transfer << -1 << "null";
    QTest::newRow("entrust 5") << entrust << 5 << "废单";
    QTest::newRow("entrust 6") << entrust << 6 << "";
    QTest::newRow("entrust -1") << entrust << -1 << "";
}

void TstFuncCodes::numberTables()
{
    QFETCH(NumberTable, table);
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(table(number), text);
}

void TstFuncCodes::tradeCanCancel_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("canCancel");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("reported") << "已报" << true;
    QTest::newRow("part filled") << "部成" << true;
    // Cancelling is refused for texts known to be final; everything else, even an empty or unknown
    // status, allows it.
    QTest::newRow("null") << "null" << true;
    QTest::newRow("part cancelled") << "部撤" << false;
    QTest::newRow("cancelled") << "已撤" << false;
    QTest::newRow("filled") << "已成" << false;
    QTest::newRow("rejected") << "废单" << false;
    // This text also contains the part-filled one, which allows cancelling, so the cancelled part
    // has to win.
    QTest::newRow("part filled and cancelled") << "部成已撤" << false;
}

void TstFuncCodes::tradeCanCancel()
{
    QFETCH(QString, status);
    QFETCH(bool, canCancel);
    QCOMPARE(TradeCanCancel(status), canCancel);
}

void TstFuncCodes::moneyTypeIsInverseOfName()
{
    // Codes 0 to 2 must survive the way to the name and back. The placeholder Bz has no way back
    // and gives null.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(BzGetMoneyType(GetBzName(i)), QString::number(i));
    QCOMPARE(BzGetMoneyType("Bz"), QString("null"));
    QCOMPARE(BzGetMoneyType(""), QString("null"));
}

void TstFuncCodes::marketConversions()
{
    QCOMPARE(ConvertMarketToHost("2"), 0);
    QCOMPARE(ConvertMarketToHost("1"), 1);
    // Unknown markets give -1 here, while ConvertMarketToHost2 below answers SH for an empty
    // market.
    QCOMPARE(ConvertMarketToHost(""), -1);
    QCOMPARE(ConvertMarketToHost("D"), -1);
    QCOMPARE(ConvertMarketFromHost(0), QString("2"));
    QCOMPARE(ConvertMarketFromHost(1), QString("1"));
    QCOMPARE(ConvertMarketFromHost(2), QString());
    QCOMPARE(ConvertMarketFromHost(-1), QString());
    QCOMPARE(ConvertMarketToHost2("2"), QString("SZ"));
    QCOMPARE(ConvertMarketToHost2("1"), QString("SH"));
    QCOMPARE(ConvertMarketToHost2(""), QString("SH"));
    for (int host : {0, 1})
        QCOMPARE(ConvertMarketToHost(ConvertMarketFromHost(host)), host);
}

namespace {

// Marks every text of the QObject context as translated.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator that has loaded no file reports itself as empty. This one makes its texts in
    // code, so it must say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        // The prefix shows which texts went through translation. For other contexts the null text
        // means no translation found, so the source text is used.
        return qstrcmp(context, "QObject") == 0 ? QStringLiteral("T:") + QString::fromUtf8(source) : QString();
    }
};

} // namespace

using TextCall = std::function<QString()>;
// The calls are stored rather than made in the data slot, because the tables must run while the
// translator is installed; the data slot runs before that.
Q_DECLARE_METATYPE(TextCall)

void TstFuncCodes::translatedTexts_data()
{
    QTest::addColumn<TextCall>("call");
    QTest::addColumn<QString>("text");
    QTest::newRow("market") << TextCall([] { return GetMarketName("1"); }) << "T:沪A";
    QTest::newRow("market unknown") << TextCall([] { return GetMarketName("X"); }) << "";
    QTest::newRow("status") << TextCall([] { return GetOrderStatus("8"); }) << "T:已成";
    QTest::newRow("status null") << TextCall([] { return GetOrderStatus("x"); }) << "T:null";
    QTest::newRow("entrust") << TextCall([] { return GetEntrustStatus(0); }) << "T:已报";
    QTest::newRow("account") << TextCall([] { return GetAccountStatus("1"); }) << "T:异常";
    QTest::newRow("money") << TextCall([] { return GetBzName(1); }) << "T:美元";
    // Bz is not translated, and neither is an unknown bank code or the plan table's null, whereas
    // the null of the status and transfer tables is.
    QTest::newRow("money Bz") << TextCall([] { return GetBzName(3); }) << "Bz";
    // The name is compared with the translated names, so under a translation the source name is no
    // longer recognised.
    QTest::newRow("money type of translated name") << TextCall([] { return BzGetMoneyType("T:港币"); }) << "2";
    QTest::newRow("money type of source name") << TextCall([] { return BzGetMoneyType("港币"); }) << "null";
    QTest::newRow("transfer") << TextCall([] { return GetTransferStatus(2); }) << "T:成功";
    QTest::newRow("transfer null") << TextCall([] { return GetTransferStatus(9); }) << "T:null";
    QTest::newRow("bank") << TextCall([] { return GetBankTranid("G"); }) << "T:结息通知";
    QTest::newRow("bank unknown") << TextCall([] { return GetBankTranid("3"); }) << "3";
    QTest::newRow("plan") << TextCall([] { return GetTransferPlanStatus("1"); }) << "T:未执行";
    QTest::newRow("plan null") << TextCall([] { return GetTransferPlanStatus("5"); }) << "null";
    auto canCancel = [](const char* status) {
        // Capturing the bare pointer works because the callers pass string literals, which last as
        // long as the program. The bool becomes the text 0 or 1 to fit the column.
        return TextCall([status] { return QString::number(TradeCanCancel(QString::fromUtf8(status))); });
    };
    QTest::newRow("cancel translated") << canCancel("T:已撤") << "0";
    // With the translator in place the untranslated text matches no final status, and cancelling
    // is therefore allowed.
    QTest::newRow("cancel source") << canCancel("已撤") << "1";
}

void TstFuncCodes::translatedTexts()
{
    QFETCH(TextCall, call);
    QFETCH(QString, text);
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QString result = call();
    // The translator is removed before the comparison, since a failing QCOMPARE leaves the
    // function at once.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(result, text);
}

void TstFuncCodes::bsflagFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // Mixes both kinds of line ending with an empty line, so each must be read without a stray
    // carriage return in the text.
    const QByteArray sample = "0B 限价买入\r\n0S 限价卖出\n\n0a 对方最优\n";
    QTest::newRow("entry") << sample << "0B" << "限价买入";
    QTest::newRow("crlf line") << sample << "0S" << "限价卖出";
    QTest::newRow("lf line") << sample << "0a" << "对方最优";
    QTest::newRow("unknown code") << sample << "1b" << "1b";
    QTest::newRow("codes are exact") << sample << "0b" << "0b";
    QTest::newRow("later line wins") << QByteArray("0B first\n0B second\n") << "0B" << "second";
    // A line is split at blanks and just the second piece is the text; what follows it is dropped.
    QTest::newRow("extra pieces ignored") << QByteArray("0B 限价 买入\n") << "0B" << "限价";
    QTest::newRow("code alone") << QByteArray("0B\n") << "0B" << "0B";
    // Two blanks leave an empty piece between them, which becomes the text. An empty text counts
    // as none, so the lookup answers with the code.
    QTest::newRow("two blanks give empty text") << QByteArray("0B  限价买入\n") << "0B" << "0B";
    // The leading blank makes the first piece, and so the code, empty; 0B is then not found.
    QTest::newRow("leading blank has empty code") << QByteArray(" 0B 限价买入\n") << "0B" << "0B";
    // The literal is split in two because a hex escape takes every hex digit after it: \xBF
    // followed directly by 0B would be read as one number.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "0B 限价买入\n") << "0B" << "限价买入";
}

void TstFuncCodes::bsflagFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QTemporaryDir dir;
    writeTestFile(dir.path() + "/bsflag.txt", content);
    QMap<QString, QString> map;
    BsFlagTable table(map);
    // The file is read during this first lookup, not when the table is made, so it has to exist by
    // now.
    QCOMPARE(table.text(dir.path(), code), text);
}

void TstFuncCodes::bsflagMissingFileIsRetriedAndFolderMade()
{
    QTemporaryDir home;
    const QString config = home.path() + "/config";
    QMap<QString, QString> map;
    BsFlagTable table(map);
    // The failed read creates the folder and returns the code, but does not mark the table as
    // loaded. That is why the second lookup, after the file has appeared, reads it.
    QCOMPARE(table.text(config, "0B"), QString("0B"));
    QVERIFY(QDir(config).exists());
    QVERIFY(!table.isLoaded());
    writeTestFile(config + "/bsflag.txt", "0B 限价买入\n");
    QCOMPARE(table.text(config, "0B"), QString("限价买入"));
    QVERIFY(table.isLoaded());
}

void TstFuncCodes::bsflagEmptyFileIsReadOnce()
{
    QTemporaryDir dir;
    writeTestFile(dir.path() + "/bsflag.txt", "");
    QMap<QString, QString> map;
    BsFlagTable table(map);
    QCOMPARE(table.text(dir.path(), "0B"), QString("0B"));
    // An empty file counts as loaded, so the decision to read again cannot rest on the map being
    // empty.
    QVERIFY(table.isLoaded());
    // An edit takes effect at the next start only.
    writeTestFile(dir.path() + "/bsflag.txt", "0B 限价买入\n");
    QCOMPARE(table.text(dir.path(), "0B"), QString("0B"));
    QVERIFY(map.isEmpty());
}

void TstFuncCodes::bsflagFilledMapIsNotReloaded()
{
    QTemporaryDir dir;
    writeTestFile(dir.path() + "/bsflag.txt", "0B 限价买入\n");
    QMap<QString, QString> map{{"0S", "卖出"}};
    BsFlagTable table(map);
    // The map already has an entry from its owner, so the file is not read and its 0B stays
    // unknown, while 0S still comes from the map.
    QCOMPARE(table.text(dir.path(), "0B"), QString("0B"));
    QCOMPARE(table.text(dir.path(), "0S"), QString("卖出"));
}

// No widgets are used, but the translator tests do need the core application object this creates.
QTEST_GUILESS_MAIN(TstFuncCodes)
#include "tst_funccodes.moc"
