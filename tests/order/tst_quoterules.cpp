/*
 * Checks the rules behind the quote panel: turning pushed JSON and counter rows into one map of
 * quote fields, colouring prices, placing levels in rows, summing volumes, and building the
 * element text and help addresses that go with it. Tests are table driven, with each data function
 * supplying rows to the test of the same name. Two small helpers build the inputs, one a push
 * object and one a row reader over field maps. Asks stand above bids with the best prices meeting
 * in the middle, and the row tests all rest on that order. No test changes state that another one
 * reads.
 */
#include "HelpUrl.h"
#include "OrderPartInfo.h"
#include "QuoteRules.h"

#include <NuqTrade.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cstddef>
#include <limits>

using namespace QuoteRules;

// Needed for Style to be a column type. The macro must stand outside any namespace, hence the
// qualified name.
Q_DECLARE_METATYPE(QuoteRules::Style)

namespace {

// Prices are QJsonValue so that a row can send text or numbers. There are no sell arrays and only
// three buy volumes, which the rows on absent levels depend on.
QJsonObject push(const QJsonValue& now, const QJsonValue& close, const QJsonValue& zaf, const QJsonArray& buy)
{
    return QJsonObject{{"cmd", "QuoteChanged"}, {"code", "600000"}, {"now", now}, {"close", close},
                       {"zaf", zaf}, {"open", "10.10"}, {"buy_price", buy},
                       {"buy_vol", QJsonArray{"300", "200", "100"}}};
}

// Counter rows as field maps.
using Rows = QList<QMap<QString, QString>>;

// Feeds fromCounterRows through a callback, as a counter's result set would be read. A field
// absent from a row comes back as an empty string, which is how the rows with missing volumes
// work.
QuoteMap counterMap(const Rows& rows)
{
    return fromCounterRows(rows.size(), [&rows](int row, const char* field) {
        return rows.at(row).value(QString::fromLatin1(field));
    });
}

} // namespace

class TestQuoteRules : public QObject
{
    Q_OBJECT
private slots:
    void pushQuote_data();
    void pushQuote();
    void counterQuote_data();
    void counterQuote();
    void shareLots_data();
    void shareLots();
    void levelColour_data();
    void levelColour();
    void recordColour_data();
    void recordColour();
    void levelRows_data();
    void levelRows();
    void formRows_data();
    void formRows();
    void cumulative_data();
    void cumulative();
    void listHeights_data();
    void listHeights();
    void volumeSums_data();
    void volumeSums();
    void recordLayout_data();
    void recordLayout();
    void switchIds_data();
    void switchIds();
    void elementInfo_data();
    void elementInfo();
    void elementInfoBuilt();
    void helpPages_data();
    void helpPages();
    void helpSite_data();
    void helpSite();
};

// Text fields pass through unchanged, while level prices go through a number and lose trailing
// zeros: "10.50" stays so as last_price but becomes "10.5" as buy_price1.
void TestQuoteRules::pushQuote_data()
{
    QTest::addColumn<QJsonObject>("quote");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QJsonObject strings = push("10.50", "10.00", "5.00%", QJsonArray{"10.50", "10.40", "10.30"});
    QTest::newRow("now as it comes") << strings << "last_price" << "10.50";
    QTest::newRow("close as it comes") << strings << "close_price" << "10.00";
    QTest::newRow("zaf without %") << strings << "zf" << "5.00";
    // Every % goes, not just a trailing one.
    QTest::newRow("zaf with several %") << push("1", "1", "%5%", {}) << "zf" << "5";
    QTest::newRow("level price, six digits") << strings << "buy_price1" << "10.5";
    QTest::newRow("level volume as it comes") << strings << "buy_amount1" << "300";
    // Beyond the end of an array a price reads "0" but a volume reads "", so callers cannot treat
    // the two alike.
    QTest::newRow("array of three: level 4 price") << strings << "buy_price4" << "0";
    QTest::newRow("array of three: level 4 volume") << strings << "buy_amount4" << "";
    QTest::newRow("missing sell array") << strings << "sale_price1" << "0";
    // Fields are read as strings, and a JSON number read that way is empty. Level prices then
    // parse the empty text as 0.
    const QJsonObject numbers = push(10.5, 10.0, 5.0, QJsonArray{10.5, 10.4});
    QTest::newRow("number now is empty") << numbers << "last_price" << "";
    QTest::newRow("number zaf is empty") << numbers << "zf" << "";
    QTest::newRow("number level price reads 0") << numbers << "buy_price1" << "0";
    QTest::newRow("open") << strings << "open_price" << "10.10";
}

void TestQuoteRules::pushQuote()
{
    QFETCH(QJsonObject, quote);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(fromPush(quote).value(key), expected);
}

// Counter volumes are in shares and come out in lots of 100, cut down: 250 gives 2 and 99 gives 0.
// Unlike a push, a missing volume reads "0" here.
void TestQuoteRules::counterQuote_data()
{
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    const QMap<QString, QString> row{{"buy_price1", "10.49"}, {"buy_amount1", "250"}, {"sale_amount1", "99"},
                                     {"last_price", "10.50"}, {"close_price", "10.00"}, {"high_price", "10.6"}};
    QTest::newRow("volume 250 shares is 2 lots") << Rows{row} << "buy_amount1" << "2";
    QTest::newRow("volume 99 shares is 0 lots") << Rows{row} << "sale_amount1" << "0";
    QTest::newRow("price as it comes") << Rows{row} << "buy_price1" << "10.49";
    QTest::newRow("missing volume is 0") << Rows{row} << "buy_amount2" << "0";
    // The row has no zf field, so the change is worked out: (10.50 - 10.00) / 10.00 * 100 is 5.
    QTest::newRow("change computed") << Rows{row} << "zf" << "5";
    QTest::newRow("high kept") << Rows{row} << "high_price" << "10.6";
    // With a close of 0 the change has no divisor, so 0 is expected in its place.
    QMap<QString, QString> noClose = row;
    noClose.insert("close_price", "0");
    QTest::newRow("close 0 gives change 0") << Rows{noClose} << "zf" << "0";
    QMap<QString, QString> second = row;
    second.insert("last_price", "11.00");
    // Several rows collapse into one map, a later row replacing the values of an earlier one.
    QTest::newRow("last row wins") << Rows{row, second} << "last_price" << "11.00";
    QTest::newRow("not a whole number") << Rows{{{"buy_amount1", "12.5"}}} << "buy_amount1" << "0";
    // value() gives a null string for an absent key, which compares equal to the empty one.
    QTest::newRow("no rows: empty map") << Rows{} << "last_price" << "";
}

void TestQuoteRules::counterQuote()
{
    // The Rows alias is needed here: the comma inside the map type would otherwise split the
    // macro's arguments.
    QFETCH(Rows, rows);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(counterMap(rows).value(key), expected);
}

void TestQuoteRules::shareLots_data()
{
    QTest::addColumn<QString>("shares");
    QTest::addColumn<QString>("lots");
    QTest::newRow("150") << "150" << "1";
    QTest::newRow("99") << "99" << "0";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("dash") << "-" << "0";
    // The largest 64-bit value must divide exactly, giving 92233720368547758; going through a
    // double would lose the last digits.
    QTest::newRow("huge") << "9223372036854775807" << "92233720368547758";
}

void TestQuoteRules::shareLots()
{
    QFETCH(QString, shares);
    QFETCH(QString, lots);
    QCOMPARE(sharesToLots(shares), lots);
    // The same text goes in as a bid and an ask volume, so each row also checks that the map
    // conversion agrees with the single one. The price of 150 must stay 150, showing that keys are
    // told apart.
    const QuoteMap map = volumesInLots({{"buy_amount1", shares}, {"sale_amount3", shares}, {"buy_price1", "150"}});
    QCOMPARE(map.value("buy_amount1"), lots);
    QCOMPARE(map.value("sale_amount3"), lots);
    QCOMPARE(map.value("buy_price1"), QStringLiteral("150"));
}

// A price of practically zero means no quote at that level, so it is Unchanged and not Falling,
// even though it lies below the reference.
void TestQuoteRules::levelColour_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("reference");
    QTest::addColumn<Style>("style");
    QTest::newRow("above") << 10.5 << 10.0 << Rising;
    QTest::newRow("equal") << 10.0 << 10.0 << Unchanged;
    QTest::newRow("below") << 9.5 << 10.0 << Falling;
    QTest::newRow("zero price") << 0.0 << 10.0 << Unchanged;
    QTest::newRow("tiny price") << 0.00005 << 10.0 << Unchanged;
    // The reference has no such exception: any real price is above a close of 0, so it is Rising.
    QTest::newRow("close 0") << 10.0 << 0.0 << Rising;
}

void TestQuoteRules::levelColour()
{
    QFETCH(double, price);
    QFETCH(double, reference);
    QFETCH(Style, style);
    QCOMPARE(levelStyle(price, reference), style);
}

// The whole-number overload compares exactly, so 99999 against 100000 is already Falling. Zero and
// negative prices are Unchanged.
void TestQuoteRules::recordColour_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<qint64>("reference");
    QTest::addColumn<Style>("style");
    QTest::newRow("above") << qint64(105000) << qint64(100000) << Rising;
    QTest::newRow("equal") << qint64(100000) << qint64(100000) << Unchanged;
    QTest::newRow("below") << qint64(99999) << qint64(100000) << Falling;
    QTest::newRow("zero") << qint64(0) << qint64(100000) << Unchanged;
    QTest::newRow("negative") << qint64(-5) << qint64(100000) << Unchanged;
}

void TestQuoteRules::recordColour()
{
    QFETCH(qint64, price);
    QFETCH(qint64, reference);
    QFETCH(Style, style);
    // qint64 and int64_t can be different types of the same width. Without the casts the call
    // could be ambiguous between this overload and the one for double.
    QCOMPARE(levelStyle(int64_t(price), int64_t(reference)), style);
}

// With n levels, rows 0 to n-1 are asks n down to 1, and rows n to 2n-1 are bids 1 up to n. For 5
// levels row 4 is ask 1 and row 5 is bid 1. Level 0 means the row is outside.
void TestQuoteRules::levelRows_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("bid");
    QTest::addColumn<int>("level");
    QTest::newRow("5: row 0 ask 5") << 5 << 0 << false << 5;
    QTest::newRow("5: row 4 ask 1") << 5 << 4 << false << 1;
    QTest::newRow("5: row 5 bid 1") << 5 << 5 << true << 1;
    QTest::newRow("5: row 9 bid 5") << 5 << 9 << true << 5;
    QTest::newRow("5: row 10 outside") << 5 << 10 << false << 0;
    QTest::newRow("5: row -1 outside") << 5 << -1 << false << 0;
    QTest::newRow("10: row 0 ask 10") << 10 << 0 << false << 10;
    QTest::newRow("10: row 10 bid 1") << 10 << 10 << true << 1;
    QTest::newRow("1: row 1 bid 1") << 1 << 1 << true << 1;
}

void TestQuoteRules::levelRows()
{
    QFETCH(int, levels);
    QFETCH(int, row);
    QFETCH(bool, bid);
    QFETCH(int, level);
    const Level found = levelOfRow(row, levels);
    QCOMPARE(found.level, level);
    // For a row outside the list the side means nothing and there is no way back, so both checks
    // are skipped. For the others rowOfLevel must undo levelOfRow.
    if (level > 0) {
        QCOMPARE(found.bid, bid);
        QCOMPARE(rowOfLevel(bid, level, levels), row);
    }
}

// The form always counts rows as if five levels were shown: 0 to 4 are asks 5 to 1 and 5 to 9 are
// bids 1 to 5. The panel may show more or fewer, so the row is translated by way of its level:
// with 10 levels form row 0 is ask 5, panel row 10 - 5 = 5.
void TestQuoteRules::formRows_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("formRow");
    QTest::addColumn<int>("panelRow");
    // With five levels both numberings agree, and -1 for no row stays -1.
    for (int row = -1; row < 10; ++row)
        QTest::addRow("5 levels: %d", row) << 5 << row << row;
    QTest::newRow("10 levels: ask 1") << 10 << 4 << 9;
    QTest::newRow("10 levels: ask 5") << 10 << 0 << 5;
    QTest::newRow("10 levels: bid 1") << 10 << 5 << 10;
    QTest::newRow("10 levels: bid 5") << 10 << 9 << 14;
    QTest::newRow("3 levels: ask 1") << 3 << 4 << 2;
    // Ask 5 does not exist in a list of three levels, so the result is -1 and not a neighbouring
    // row.
    QTest::newRow("3 levels: ask 5 not shown") << 3 << 0 << -1;
    QTest::newRow("3 levels: bid 3") << 3 << 7 << 5;
    QTest::newRow("3 levels: bid 4 not shown") << 3 << 8 << -1;
    QTest::newRow("none") << 10 << -1 << -1;
    QTest::newRow("beyond five-level rows") << 10 << 10 << -1;
}

void TestQuoteRules::formRows()
{
    QFETCH(int, levels);
    QFETCH(int, formRow);
    QFETCH(int, panelRow);
    QCOMPARE(panelRowOfFormRow(formRow, levels), panelRow);
}

// The range runs from the best price to the given row, both ends included. An ask sums downwards
// to row n-1, a bid sums from row n, so first never exceeds last on either side.
void TestQuoteRules::cumulative_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("5: ask 2 (row 3) sums rows 3 and 4") << 5 << 3 << 3 << 4;
    QTest::newRow("5: bid 3 (row 7) sums rows 5 to 7") << 5 << 7 << 5 << 7;
    QTest::newRow("5: ask 1 alone") << 5 << 4 << 4 << 4;
    QTest::newRow("5: bid 1 alone") << 5 << 5 << 5 << 5;
    QTest::newRow("10: ask 3 (row 7) sums rows 7 to 9") << 10 << 7 << 7 << 9;
    QTest::newRow("10: bid 2 (row 11) sums rows 10 and 11") << 10 << 11 << 10 << 11;
    QTest::newRow("10: row 5 is ask 5") << 10 << 5 << 5 << 9;
    QTest::newRow("3: bid 3 (row 5)") << 3 << 5 << 3 << 5;
}

void TestQuoteRules::cumulative()
{
    QFETCH(int, levels);
    QFETCH(int, row);
    QFETCH(int, first);
    QFETCH(int, last);
    const RowRange range = cumulativeRows(row, levels);
    QCOMPARE(range.first, first);
    QCOMPARE(range.last, last);
}

// Heights are set per level count and do not grow in proportion: 3 levels are as high as 1.
void TestQuoteRules::listHeights_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("height");
    QTest::newRow("1") << 1 << 138;
    QTest::newRow("3") << 3 << 138;
    QTest::newRow("5") << 5 << 210;
    QTest::newRow("10") << 10 << 460;
    // A count of 2 takes the height of 5 levels, not that of its neighbours 1 and 3.
    QTest::newRow("2") << 2 << 210;
}

void TestQuoteRules::listHeights()
{
    QFETCH(int, levels);
    QFETCH(int, height);
    QCOMPARE(listHeight(levels), height);
}

// Text that is not a whole number adds 0 and does not spoil the rest: "100", "-", "250" gives 350.
void TestQuoteRules::volumeSums_data()
{
    QTest::addColumn<QStringList>("volumes");
    QTest::addColumn<qint64>("sum");
    QTest::newRow("dash counts 0") << QStringList{"100", "-", "250"} << qint64(350);
    QTest::newRow("not whole counts 0") << QStringList{"12.5", "3"} << qint64(3);
    // The sum stops at the largest 64-bit value; adding 5 would otherwise overflow, which is
    // undefined for signed integers.
    QTest::newRow("held at the top") << QStringList{"9223372036854775807", "5"}
                                     << std::numeric_limits<qint64>::max();
    QTest::newRow("none") << QStringList{} << qint64(0);
}

void TestQuoteRules::volumeSums()
{
    QFETCH(QStringList, volumes);
    QFETCH(qint64, sum);
    QCOMPARE(qint64(sumVolumes(volumes)), sum);
}

// Pins the byte layout of the quote record. A member that is added, resized or packed differently
// moves the offsets after it, and the failing row names the first field affected. The price arrays
// leave 40 bytes before their volumes, for example 80 to 120 for asks.
void TestQuoteRules::recordLayout_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");
    using R = NuqTrade::hq_stockData;
    QTest::newRow("lastPrice") << int(offsetof(R, lastPrice)) << 44;
    QTest::newRow("preClose") << int(offsetof(R, preClose)) << 64;
    QTest::newRow("openPrice") << int(offsetof(R, openPrice)) << 68;
    QTest::newRow("askPrice") << int(offsetof(R, askPrice)) << 80;
    QTest::newRow("askVolume") << int(offsetof(R, askVolume)) << 120;
    QTest::newRow("bidPrice") << int(offsetof(R, bidPrice)) << 200;
    QTest::newRow("bidVolume") << int(offsetof(R, bidVolume)) << 240;
    QTest::newRow("size") << int(sizeof(R)) << 348;
}

// The offsets are worked out by the compiler in the data function, so only the comparison is left
// here.
void TestQuoteRules::recordLayout()
{
    QFETCH(int, offset);
    QFETCH(int, expected);
    QCOMPARE(offset, expected);
}

// Side 0 is buy; 1 and also an unknown side such as 7 give the sell ids. The batch flag chooses
// between the two ids of a side.
void TestQuoteRules::switchIds_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QString>("clientId");
    QTest::newRow("buy") << 0 << false << "stock:ptmc";
    QTest::newRow("buy batch") << 0 << true << "stock:plmc";
    QTest::newRow("sell") << 1 << false << "stock:ptmr";
    QTest::newRow("sell batch") << 1 << true << "stock:plmr";
    QTest::newRow("other side") << 7 << false << "stock:ptmr";
    QTest::newRow("other side batch") << 7 << true << "stock:plmr";
}

void TestQuoteRules::switchIds()
{
    QFETCH(int, side);
    QFETCH(bool, batch);
    QFETCH(QString, clientId);
    QCOMPARE(OrderPartInfo::switchClientId(side, batch), clientId);
}

// A range that is 0 or absent falls back to 5 levels. A code is taken only as a string of exactly
// six characters; otherwise it is left empty while the element stays valid.
void TestQuoteRules::elementInfo_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("levels");
    QTest::addColumn<QString>("code");
    QTest::newRow("range 10 and a code") << R"({"range":10,"stkcode":"600000"})" << true << 10 << "600000";
    QTest::newRow("range 0 gives 5") << R"({"range":0})" << true << 5 << "";
    QTest::newRow("no range gives 5") << R"({"stkcode":"000001"})" << true << 5 << "000001";
    QTest::newRow("five-character code ignored") << R"({"range":3,"stkcode":"60000"})" << true << 3 << "";
    QTest::newRow("seven-character code ignored") << R"({"stkcode":"6000001"})" << true << 5 << "";
    QTest::newRow("code as a number ignored") << R"({"stkcode":600000})" << true << 5 << "";
    // Text that cannot be used still yields 5 levels and no code, so the other fields hold usable
    // defaults even when valid is false.
    QTest::newRow("not JSON") << "range=10" << false << 5 << "";
    // This parses as JSON but is not an object, so it counts as invalid too.
    QTest::newRow("JSON array") << "[1,2]" << false << 5 << "";
}

void TestQuoteRules::elementInfo()
{
    QFETCH(QString, json);
    QFETCH(bool, valid);
    QFETCH(int, levels);
    QFETCH(QString, code);
    const OrderPartInfo::Element element = OrderPartInfo::parse(json);
    QCOMPARE(element.valid, valid);
    QCOMPARE(element.levels, levels);
    QCOMPARE(element.code, code);
}

// Reads the built text back through Qt's JSON parser, so the order of keys does not matter. The
// module name changes with the side, and stkcode and range are the keys that parse reads.
void TestQuoteRules::elementInfoBuilt()
{
    const QJsonObject buy = QJsonDocument::fromJson(OrderPartInfo::build(0, "600000", 10).toUtf8()).object();
    QCOMPARE(buy.value("module").toString(), QStringLiteral("md_wtAndHqb"));
    QCOMPARE(buy.value("stkcode").toString(), QStringLiteral("600000"));
    QCOMPARE(buy.value("range").toInt(), 10);
    // The text must be compact, on a single line; Qt's indented form would contain line breaks.
    QVERIFY(!OrderPartInfo::build(0, "", 5).contains(QLatin1Char('\n')));
    const QJsonObject sell = QJsonDocument::fromJson(OrderPartInfo::build(1, "", 5).toUtf8()).object();
    QCOMPARE(sell.value("module").toString(), QStringLiteral("md_wtAndHqs"));
}

// For a server the scheme becomes https and the port is kept, while the base's own path and query
// are dropped. For file and qrc bases the path is the folder and stays in front of the page.
void TestQuoteRules::helpPages_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("url");
    QTest::newRow("https host") << "https://help.example.com" << "https://help.example.com/public/lumo/lumoinfo/kchelp.html";
    QTest::newRow("http becomes https") << "http://help.example.com" << "https://help.example.com/public/lumo/lumoinfo/kchelp.html";
    QTest::newRow("bare host") << "help.example.com" << "https://help.example.com/public/lumo/lumoinfo/kchelp.html";
    QTest::newRow("port kept") << "https://help.example.com:8443/" << "https://help.example.com:8443/public/lumo/lumoinfo/kchelp.html";
    QTest::newRow("base path dropped") << "https://help.example.com/other?x=1" << "https://help.example.com/public/lumo/lumoinfo/kchelp.html";
    QTest::newRow("empty: no server") << "" << "";
    QTest::newRow("blank: no server") << "   " << "";
    // A scheme without a host names no server, so it is treated like an empty base.
    QTest::newRow("no host") << "https://" << "";
    // The base ends in a slash and the page path begins with one, yet a single slash is expected
    // between them. The next row has no closing slash and joins the same way.
    QTest::newRow("local folder") << "file:///opt/help/" << "file:///opt/help/public/lumo/lumoinfo/kchelp.html";
    QTest::newRow("resource folder") << "qrc:/help" << "qrc:/help/public/lumo/lumoinfo/kchelp.html";
}

void TestQuoteRules::helpPages()
{
    QFETCH(QString, base);
    QFETCH(QString, url);
    const QUrl page = HelpUrl::page(base, QStringLiteral("/public/lumo/lumoinfo/kchelp.html"));
    QCOMPARE(page.toString(), url);
    // An empty expectation also demands an invalid URL, so callers can test isValid() to learn
    // that there is no help page.
    QCOMPARE(page.isValid(), !url.isEmpty());
}

// Two addresses are the same site when scheme, host and port all agree; path and fragment are free
// to differ. Plain http therefore fails on the same host, and so does port 444 against the default
// one.
void TestQuoteRules::helpSite_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("same");
    QTest::newRow("same page") << "https://help.example.com/public/a.html" << true;
    QTest::newRow("other path") << "https://help.example.com/b.html#x" << true;
    QTest::newRow("plain http") << "http://help.example.com/b.html" << false;
    QTest::newRow("other host") << "https://evil.example.net/" << false;
    QTest::newRow("other port") << "https://help.example.com:444/" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
}

void TestQuoteRules::helpSite()
{
    QFETCH(QString, url);
    QFETCH(bool, same);
    // The bare host becomes https, so this is the page address that each row's URL is measured
    // against.
    const QUrl page = HelpUrl::page(QStringLiteral("help.example.com"), QStringLiteral("/public/a.html"));
    QCOMPARE(HelpUrl::sameSite(page, QUrl(url)), same);
}

// Creates a core application without a GUI, so nothing tested here may need a window or a font.
QTEST_GUILESS_MAIN(TestQuoteRules)
#include "tst_quoterules.moc"
