// The reading table, first-letter combinations, the stock-list files and
// the code search over their entries.
#include "Func.h"
#include "Hanz2Piny.h"
#include "StockSearch.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <random>

// The tests build on one another's subject: the reading table feeds the first letters, these
// become the initials in the stock-list entries, and the search runs over such entries.
class TstStockList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tableForm();
    void tellingRows_data();
    void tellingRows();
    void readingsOfOneUnit_data();
    void readingsOfOneUnit();
    void combinations_data();
    void combinations();
    void combinationsAreCappedInOrder();
    void firstLettersIsFirstCombination_data();
    void firstLettersIsFirstCombination();
    void lastYxToYh_data();
    void lastYxToYh();

    void readStkFile_data();
    void readStkFile();
    void readStkFileKeepsListAndSkipsMissingFile();
    void getSkInfoReadsFourFilesInOrder();

    void search_data();
    void search();
    void searchStopsAt31();
    void searchByInitials_data();
    void searchByInitials();
    void summarySkipsOnlyEntriesWithoutTheText_data();
    void summarySkipsOnlyEntriesWithoutTheText();
};

void TstStockList::initTestCase()
{
    // QtTest calls initTestCase once before the other tests. The codec makes text converted
    // through the locale UTF-8, whatever the machine's own setting, to match the Chinese literals
    // written to files below.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void TstStockList::tableForm()
{
    // The table covers 0x4E00 to 0x9FA5 with both ends, which is 20902 characters.
    QCOMPARE(Hanz2Piny::kTableSize, 20902);
    // Besides letters a reading may hold ":" as in "nu:3" and "^" as in "e^1", and it ends in its
    // tone digit. Capitals occur too, as in "Pang2".
    const QRegularExpression reading("^[a-zA-Z:^]+[1-5]$");
    int withReadings = 0;
    for (int i = 0; i < Hanz2Piny::kTableSize; ++i) {
        const QString text = QString::fromLatin1(Hanz2Piny::pinyin_list_with_tone_[i]);
        if (text.isEmpty())
            continue;
        ++withReadings;
        // Splitting at one blank means a doubled or trailing blank gives an empty reading, which
        // the pattern rejects.
        const QStringList readings = text.split(' ');
        QVERIFY2(readings.size() <= 6, qPrintable(text));
        for (const QString& r : readings)
            QVERIFY2(reading.match(r).hasMatch(), qPrintable(QString::number(0x4E00 + i, 16) + ": " + text));
    }
    // Nearly every character of the range has a reading.
    QVERIFY(withReadings > 20000);
}

// The order of readings matters as well as their text: the first one decides the initials, so 会
// counts as "k" and 行 as "x".
void TstStockList::tellingRows_data()
{
    QTest::addColumn<int>("codePoint");
    QTest::addColumn<QString>("text");
    QTest::newRow("一") << 0x4E00 << "yi1";
    QTest::newRow("万") << 0x4E07 << "wan4 mo4";
    QTest::newRow("行") << 0x884C << "xing2 hang2";
    QTest::newRow("会") << 0x4F1A << "kuai4 hui4";
    QTest::newRow("长") << 0x957F << "chang2 zhang3";
    QTest::newRow("女") << 0x5973 << "nu:3";
    QTest::newRow("欸") << 0x6B38 << "e^1 e^2 e^3 e^4 ai3 ai4";
    QTest::newRow("逢") << 0x9022 << "Pang2 feng2";
    QTest::newRow("丆") << 0x4E06 << "";
}

void TstStockList::tellingRows()
{
    QFETCH(int, codePoint);
    QFETCH(QString, text);
    // The index is the distance from 0x4E00, the character of entry 0.
    QCOMPARE(QString::fromLatin1(Hanz2Piny::pinyin_list_with_tone_[codePoint - 0x4E00]), text);
}

void TstStockList::readingsOfOneUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QStringList>("readings");
    QTest::newRow("below range") << 0x4DFF << QStringList();
    QTest::newRow("above range") << 0x9FA6 << QStringList();
    QTest::newRow("ascii") << int('A') << QStringList();
    QTest::newRow("two readings") << 0x884C << QStringList({"xing2", "hang2"});
    QTest::newRow("six readings") << 0x6B38 << QStringList({"e^1", "e^2", "e^3", "e^4", "ai3", "ai4"});
    // A character in range with an empty text gives one empty reading, while a unit out of range
    // gives no reading at all.
    QTest::newRow("empty text") << 0x4E06 << QStringList({""});
    // The expected readings come from the table itself, so this row checks that the last index is
    // reached, not what is stored there.
    QTest::newRow("last of range") << 0x9FA5
                                   << QString::fromLatin1(Hanz2Piny::pinyin_list_with_tone_[0x9FA5 - 0x4E00]).split(' ');
}

void TstStockList::readingsOfOneUnit()
{
    QFETCH(int, unit);
    QFETCH(QStringList, readings);
    QStringList got;
    // Called with true, the readings keep their tone digits.
    for (const std::string& r : Hanz2Piny::toPinyinFromUnicode(ushort(unit), true))
        got << QString::fromStdString(r);
    QCOMPARE(got, readings);
}

// Each character adds the first letters of its readings, and the list holds every way to pick one
// per character. The last character changes fastest: 行长 gives xc, xz, hc, hz.
void TstStockList::combinations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("combinations");
    QTest::newRow("empty") << "" << QStringList();
    // 万 has the readings wan4 and mo4, so the name has two forms; the "A" is kept with its case.
    QTest::newRow("万科A") << "万科A" << QStringList({"wkA", "mkA"});
    QTest::newRow("equal letters merged") << "一" << QStringList({"y"});
    QTest::newRow("two by two") << "行长" << QStringList({"xc", "xz", "hc", "hz"});
    QTest::newRow("ascii kept") << "*ST" << QStringList({"*ST"});
    QTest::newRow("capital reading") << "逢" << QStringList({"P", "f"});
    // A character whose table text is empty is put in unchanged, so the result keeps one character
    // for each of the name's.
    QTest::newRow("no reading stands for itself") << "丆一" << QStringList({"丆y"});
    QTest::newRow("full-width kept") << "Ａ股" << QStringList({"Ａg"});
}

void TstStockList::combinations()
{
    QFETCH(QString, text);
    QFETCH(QStringList, combinations);
    QCOMPARE(Hanz2Piny::getFirstLetter(text), combinations);
}

void TstStockList::combinationsAreCappedInOrder()
{
    // Nine characters of two letters each: 512 combinations uncapped.
    const QStringList list = Hanz2Piny::getFirstLetter(QString(9, QChar(0x884C)));
    QCOMPARE(list.size(), Hanz2Piny::kMaxCombinations);
    QCOMPARE(list.first(), QString("xxxxxxxxx"));
    QCOMPARE(list.at(1), QString("xxxxxxxxh"));
    // With x as 0 and h as 1 the combinations count up in binary. "xhhhhhhhh" is number 255, so
    // the cap keeps the first 256 of the 512.
    QCOMPARE(list.last(), QString("xhhhhhhhh"));
    // A long name from a file stays cheap and keeps its first combination.
    const QString longName(300, QChar(0x884C));
    // Uncapped, 300 such characters would give 2 to the power of 300 combinations, so the limit
    // has to apply while the list is built, not afterwards.
    QCOMPARE(Hanz2Piny::getFirstLetter(longName).size(), Hanz2Piny::kMaxCombinations);
    QCOMPARE(Hanz2Piny::firstLetters(longName), QString(300, 'x'));
}

void TstStockList::firstLettersIsFirstCombination_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "浦发银行";
    QTest::newRow("several readings") << "长行会万";
    QTest::newRow("mixed") << "*ST平安A";
    QTest::newRow("no reading") << "丆";
    // The four bytes are one character that QString stores as two units. Both lie outside the
    // table's range, and both functions must treat them alike.
    QTest::newRow("surrogate pair") << QString::fromUtf8("\xF0\xA0\x80\x80中");
}

void TstStockList::firstLettersIsFirstCombination()
{
    QFETCH(QString, name);
    // An empty list would give an empty string through value(0) instead of an access out of range.
    QCOMPARE(Hanz2Piny::firstLetters(name), Hanz2Piny::getFirstLetter(name).value(0));
}

// The first reading of 行 is xing2, so names ending in 银行 come out as YX where YH is wanted. A text
// ending in YX has every YX replaced, also the earlier ones; any other text stays as it is, and
// case counts.
void TstStockList::lastYxToYh_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("ends in YX") << "ZSYX" << "ZSYH";
    QTest::newRow("every YX") << "YXAYX" << "YHAYH";
    QTest::newRow("YX not last") << "YXA" << "YXA";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("lower case") << "zsyx" << "zsyx";
}

void TstStockList::lastYxToYh()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(LastYxToYh(in), out);
}

// Records end at ";" or at the line end, and their fields are split at ",". An entry is the code,
// three blanks, the name, a comma and the upper-case initials.
void TstStockList::readStkFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("skipped");  // records logged as giving no initials
    QTest::newRow("two records on a line")
        << QByteArray("600000,浦发银行;600004,白云机场;\n")
        << QStringList({"600000   浦发银行,PFYH", "600004   白云机场,BYJC"}) << QStringList();
    // The first letters are zsyx, in upper case ZSYX, and the ending turns into YH.
    QTest::newRow("bank name ends in YH") << QByteArray("600036,招商银行\n")
                                          << QStringList({"600036   招商银行,ZSYH"}) << QStringList();
    QTest::newRow("extra fields ignored") << QByteArray("000002,万科A,A股,x\n")
                                          << QStringList({"000002   万科A,WKA"}) << QStringList();
    // Lone separators, blank lines and a bare "\r\n" are passed over without a log message.
    QTest::newRow("empty records and lines") << QByteArray(";;600000,浦发银行;;\n\n\r\n;\n")
                                             << QStringList({"600000   浦发银行,PFYH"}) << QStringList();
    // One record has an empty second field and the other has none. Both are logged and left out,
    // and the next line is still read.
    QTest::newRow("empty names skipped") << QByteArray("600001,;600002\n600000,浦发银行\n")
                                         << QStringList({"600000   浦发银行,PFYH"})
                                         << QStringList({"600001,", "600002"});
    // Only the initials are upper-cased; the name keeps its "st". The "\r" does not end up in the
    // entry.
    QTest::newRow("ascii kept and upper-cased") << QByteArray("000001,*st平安\r\n")
                                                << QStringList({"000001   *st平安,*STPA"}) << QStringList();
    // The reader neither sorts nor drops repeats.
    QTest::newRow("lines in file order") << QByteArray("2,乙\n1,甲\n2,乙\n")
                                         << QStringList({"2   乙,Y", "1   甲,J", "2   乙,Y"}) << QStringList();
}

void TstStockList::readStkFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, skipped);
    QTemporaryDir dir;
    const QString path = dir.path() + "/list.txt";
    writeTestFile(path, content);
    // QtTest fails the test if an announced message does not arrive, so each skipped record must
    // really be logged, with exactly this text.
    for (const QString& record : skipped)
        QTest::ignoreMessage(QtInfoMsg, qPrintable("hanzi2piny returns 0 length when temp : " + record));
    QStringList list;
    ReadStkFile(list, path);
    QCOMPARE(list, entries);
}

// New entries are appended to what the caller's list already holds, and a missing file changes
// nothing. The last file also shows that a record needs no ";" or line end after it.
void TstStockList::readStkFileKeepsListAndSkipsMissingFile()
{
    QTemporaryDir dir;
    QStringList list{"kept"};
    ReadStkFile(list, dir.path() + "/missing.txt");
    QCOMPARE(list, QStringList{"kept"});
    writeTestFile(dir.path() + "/one.txt", "600000,浦发银行");
    ReadStkFile(list, dir.path() + "/one.txt");
    QCOMPARE(list, QStringList({"kept", "600000   浦发银行,PFYH"}));
}

void TstStockList::getSkInfoReadsFourFilesInOrder()
{
    QTemporaryDir home;
    const QString config = home.path() + "/config";
    // The first call finds no directory, returns an empty list and creates the directory, which
    // the writes below rely on.
    QVERIFY(GetSkInfo(config).isEmpty());
    QVERIFY(QDir(config).exists());
    // The files are written out of order, and the codes 1 to 4 number the order expected:
    // sz_stkinfo, sh_stkinfo, sz_stkother, sh_stkother. Sorting by file name would give 2, 4, 1, 3
    // instead.
    writeTestFile(config + "/sh_stkother.txt", "4,丁");
    writeTestFile(config + "/sz_stkinfo.txt", "1,甲");
    writeTestFile(config + "/sz_stkother.txt", "3,丙");
    writeTestFile(config + "/sh_stkinfo.txt", "2,乙");
    QCOMPARE(GetSkInfo(config), QStringList({"1   甲,J", "2   乙,Y", "3   丙,B", "4   丁,D"}));
}

namespace {

// In entry 8 the "AB" stands at position 30 of the whole entry and at 21 of its initials, beyond
// the limit of 20 either way.
QStringList searchFixture()
{
    return {
        "600000   浦发银行,PFYH",  // 0
        "000001   平安银行,PAYH",  // 1
        "600600   青岛啤酒,QDPJ",  // 2
        "200600   PF测试,PFCS",    // 3
        "300059   东方财富,DFCF",  // 4
        "601166   兴业银行,XYYH",  // 5
        "000860   顺鑫农业,SXNY",  // 6
        "600999   银河证券,YHZQ",  // 7
        "600010   " + QString(21, QChar(0x4E00)) + "AB," + QString(21, 'Y') + "AB",  // 8
    };
}

// A match returns the entry without its initials, so the expected texts are cut at the first
// comma.
QString head(int i)
{
    return searchFixture().at(i).section(',', 0, 0);
}

} // namespace

void TstStockList::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("digits from 6: codes with 6 first") << "60" << QList<int>{0, 2, 5, 7, 8, 3, 6};
    // Digits are ranked by group, not by position: the codes not starting with 6 keep list order,
    // so 200600 with "00" at position 1 stays ahead of 000860 with it at 0.
    QTest::newRow("digits from 0: codes with 6 last") << "00" << QList<int>{1, 3, 4, 6, 0, 2, 7, 8};
    // Entry 3 has a "P" already in its name, at position 9, yet a single letter leaves the list
    // order alone.
    QTest::newRow("one letter in list order") << "P" << QList<int>{0, 1, 2, 3};
    // Both entries have "PF" at the start of their initials, position 14, and so keep list order.
    // The earlier "PF" in the name of entry 3 does not move it ahead.
    QTest::newRow("lower case is upper-cased") << "pf" << QList<int>{0, 3};
    // Entry 7 has "YH" at position 14, the others at 16, where the tie keeps list order.
    QTest::newRow("earlier position first") << "YH" << QList<int>{7, 0, 1, 5};
    QTest::newRow("position 20 and later not shown") << "AB" << QList<int>{};
    QTest::newRow("no match") << "ZZ" << QList<int>{};
    QTest::newRow("chinese text") << "银行" << QList<int>{0, 1, 5};
    // The empty text is ranked like digits not starting with 6, so codes with 6 come last.
    QTest::newRow("empty text matches everything") << "" << QList<int>{1, 3, 4, 6, 0, 2, 5, 7, 8};
}

void TstStockList::search()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, expected);
    QStringList heads;
    for (int i : expected)
        heads << head(i);
    QCOMPARE(StockSearch(searchFixture()).match(text), heads);
}

void TstStockList::searchStopsAt31()
{
    QStringList entries;
    // The number is padded to five digits, so 7 becomes "600007" and the list runs from 600000 to
    // 600039.
    for (int i = 0; i < 40; ++i)
        entries << QString("6%1   名称,MC").arg(i, 5, 10, QChar('0'));
    const StockSearch search(entries);
    // A digit, one letter and two letters are ordered by different rules, and the limit must hold
    // for each. The last of 31 results is 600030.
    for (const QString& text : {QString("6"), QString("M"), QString("MC")}) {
        const QStringList got = search.match(text);
        QCOMPARE(got.size(), StockSearch::kMaxItems);
        QCOMPARE(got.first(), QString("600000   名称"));
        QCOMPARE(got.last(), QString("600030   名称"));
    }
}

void TstStockList::searchByInitials_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("heads");
    QTest::newRow("position in the initials, far beyond 20")
        << "pa" << QStringList{"000001   平安银行", "600002   乙", "600003   丙", "900001   丁", "PA0001   PA名"};
    QTest::newRow("one letter in list order") << "p" << QStringList{"600003   丙", "000001   平安银行", "600002   乙",
                                                                     "PA0001   PA名", "900001   丁"};
    QTest::newRow("no match") << "qq" << QStringList{};
}

void TstStockList::searchByInitials()
{
    QFETCH(QString, text);
    QFETCH(QStringList, heads);
    const QStringList entries = {
        "600003   丙," + QString(30, 'X') + "PA",   // the text at position 30 of its initials
        "000001   平安银行,PAYH",
        "600002   乙,YPA",
        "PA0001   PA名,M",                       // only outside its initials
        "900001   丁,PA",
    };
    const StockSearch search(entries);
    // The limit is spelled out only because the mode follows it; five entries cannot reach it.
    QCOMPARE(search.match(text, StockSearch::kMaxItems, StockSearch::InitialsOnly), heads);
}

namespace {

// 20,000 entries of every shape the search meets: codes of the four boards
// and others, names of Chinese, ASCII of either case, digits, blanks and
// "*", initials of letters and digits, entries without or with several ",".
QStringList generatedEntries()
{
    const QString hanzi = QString::fromUtf8("浦发银行平安招商青岛啤酒东方财富兴业顺鑫农业证券丆一");
    const QString ascii = QStringLiteral("ABCDEFGHPQSTXYZabcpqsxyz0123456789 *-.");
    const char* const leads[] = {"000", "300", "600", "688", "200", "900", "", "PA"};
    // The fixed seed gives the same entries on each run of a build, so a failure can be repeated.
    std::mt19937 random(20240601);
    // Draws a number from 0 to n - 1, so n must be at least 1.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    QStringList entries;
    for (int i = 0; i < 20000; ++i) {
        QString name;
        // Names have one to six characters, about two in three of them Chinese.
        for (int k = 1 + pick(6); k > 0; --k)
            name += pick(3) ? hanzi.at(pick(hanzi.size())) : ascii.at(pick(ascii.size()));
        QString initials;
        // Initials have zero to seven characters, so an entry may end in its comma. The last two
        // characters of the set, "-" and ".", are left out here.
        for (int k = pick(8); k > 0; --k)
            initials += ascii.at(pick(ascii.size() - 2)).toUpper();
        // The number is not padded, so codes differ in length: "600" with 7 gives "6007", and the
        // empty lead leaves the number alone.
        QString entry = QString::fromLatin1(leads[pick(8)]) + QString::number(pick(1000)) + "   " + name;
        // Of 20 equally likely shapes, 0 leaves out the comma and the initials, 1 adds the name
        // again as a third field, and the other 18 give the usual form.
        const int shape = pick(20);
        if (shape > 1)
            entry += ',' + initials;
        else if (shape == 1)
            entry += ',' + initials + ',' + name;
        entries << entry;
    }
    return entries;
}

// The texts of the search tests above and of the benchmarks, every text of
// one or two characters over their alphabet, and a few longer ones.
QStringList searchTexts()
{
    QStringList texts{"60", "00", "P", "pf", "YH", "AB", "ZZ", "银行", "", "6", "M", "MC", "pa", "p", "qq", "PA",
                      "600", "6000", "0", "3", "PF", "PFY", "ZS", "ZSY", "QQ", "XZ", "pay", "z", "zg", "zgs", "y",
                      "600000", "000001", "PFYH", "*ST", "*", " ", "   ", "   浦", "浦发银行", ",", "A,", "丆一", "Y1"};
    // The 21 characters give 21 single texts and 441 pairs. With the blank and the comma among
    // them, some pairs reach across the borders between code, name and initials.
    const QString alphabet = QString::fromUtf8("0136ABPQSYZapz *,银行浦丆");
    for (const QChar a : alphabet) {
        texts << QString(a);
        for (const QChar b : alphabet)
            texts << QString(a) + b;
    }
    return texts;
}

} // namespace

void TstStockList::summarySkipsOnlyEntriesWithoutTheText_data()
{
    QTest::addColumn<QStringList>("entries");
    // The path macro has to be a string literal, since it is joined to the rest of the path at
    // compile time.
    QTest::newRow("demo stock lists") << GetSkInfo(QStringLiteral(LUMO_SOURCE_DIR "/resources/config"));
    QTest::newRow("fixture of the search tests") << searchFixture();
    QTest::newRow("20,000 generated entries") << generatedEntries();
}

// The summary only spares the search of entries that cannot hold the text:
// every text gives the same results, in the same order, as a full scan.
void TstStockList::summarySkipsOnlyEntriesWithoutTheText()
{
    QFETCH(QStringList, entries);
    // Guards against an empty list, for example when the demo files are not found: both searches
    // would then return nothing and agree without proving anything.
    QVERIFY(entries.size() > 8);
    const StockSearch summary(entries);
    const StockSearch scan(entries, StockSearch::ScanAll);
    for (const QString& text : searchTexts()) {
        for (const StockSearch::Mode mode : {StockSearch::AnyPart, StockSearch::InitialsOnly}) {
            // The usual limit checks where the results are cut off; the full size also compares
            // the results that the cut would hide.
            for (const int limit : {StockSearch::kMaxItems, int(entries.size())}) {
                const QStringList expected = scan.match(text, limit, mode);
                // QVERIFY2 is used because its message can name the text, mode and limit that
                // failed.
                QVERIFY2(summary.match(text, limit, mode) == expected,
                         qPrintable(QStringLiteral("\"%1\", mode %2, limit %3").arg(text).arg(mode).arg(limit)));
            }
        }
    }
}

// None of these tests needs a window, so this main sets up only a QCoreApplication and runs
// without a display.
QTEST_GUILESS_MAIN(TstStockList)
#include "tst_stocklist.moc"
