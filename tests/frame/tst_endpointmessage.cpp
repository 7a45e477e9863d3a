/*
 * Checks the JSON messages that EndPointMessage builds and reads, without a running GUI
 * application. Table-driven slots compare each builder's object with exact compact bytes, and feed
 * raw payloads to parse() to see which ones it takes. The two directions meet in a round trip
 * through payload() and parse(), and the account list is read from whatever parse() returns. The
 * slots share no state, so each can run alone.
 */
#include "frame/EndPointMessage.h"

#include <QJsonDocument>
#include <QtTest>

class TestEndPointMessage : public QObject
{
    Q_OBJECT
private slots:
    void forms_data();
    void forms();
    void payloadIsIndentedJson();
    void parse_data();
    void parse();
    void accountList_data();
    void accountList();
};

void TestEndPointMessage::forms_data()
{
    QTest::addColumn<QJsonObject>("message");
    QTest::addColumn<QByteArray>("expected");   // compact JSON, keys sorted

    // The stock fields sit in a nested object, and cmd stays outside it.
    QTest::newRow("StockChanged") << EndPointMessage::stockChanged(QStringLiteral("600000"), 1, QStringLiteral("holder"))
        << QByteArray(R"({"cmd":"StockChanged","stock":{"code":"600000","sender":"holder","setcode":1}})");
    QTest::newRow("NowStock") << EndPointMessage::nowStock(QStringLiteral("000001"), 0)
        << QByteArray(R"({"cmd":"NowStock","code":"000001","setcode":0})");
    QTest::newRow("SubcribeStock") << EndPointMessage::subscribeStock(QStringLiteral("600000"), 1)
        << QByteArray(R"({"cmd":"SubcribeStock","code":"600000","setcode":1})");
    // A setcode of -1 goes out as a negative number; it is neither dropped nor raised to 0.
    QTest::newRow("UnSubcribeStock") << EndPointMessage::unsubscribeStock(QStringLiteral("430001"), -1)
        << QByteArray(R"({"cmd":"UnSubcribeStock","code":"430001","setcode":-1})");
    QTest::newRow("RefreshTableData") << EndPointMessage::refreshTableData()
        << QByteArray(R"({"cmd":"RefreshTableData"})");
    // Market is text here, "1" in quotes, while setcode in the rows above is a number.
    QTest::newRow("TradeNotify has no cmd") << EndPointMessage::tradeNotify(QStringLiteral("600000"), QStringLiteral("1"))
        << QByteArray(R"({"market":"1","stkcode":"600000"})");
    QTest::newRow("HolderRequest") << EndPointMessage::holderRequest(false)
        << QByteArray(R"({"cmd":"HolderRequest","sender":"holder","status":false})");
    QTest::newRow("AccountChanged") << EndPointMessage::accountChanged(QStringLiteral("10001"))
        << QByteArray(R"({"cmd":"AccountChanged","currentAccount":"10001"})");
    QTest::newRow("openLogin") << EndPointMessage::openLogin(QStringLiteral("screen-1"))
        << QByteArray(R"({"cmd":"openLogin","screenId":"screen-1"})");
    // The caller gives only the client id; the builder adds funcid, as the text "0".
    QTest::newRow("switchWidget") << EndPointMessage::switchWidget(QStringLiteral("stock:plmr"))
        << QByteArray(R"({"client_id":"stock:plmr","cmd":"switchWidget","funcid":"0"})");
}

void TestEndPointMessage::forms()
{
    QFETCH(QJsonObject, message);
    QFETCH(QByteArray, expected);
    // QJsonObject keeps its keys sorted, so the bytes do not depend on the order in which a
    // builder inserts them. Comparing bytes also tells 1 from "1".
    QCOMPARE(QJsonDocument(message).toJson(QJsonDocument::Compact), expected);
}

void TestEndPointMessage::payloadIsIndentedJson()
{
    const QJsonObject message = EndPointMessage::accountChanged(QStringLiteral("账户一"));
    const QByteArray payload = EndPointMessage::payload(message);
    // The line break and four blanks are what the indented form has and the compact form lacks.
    QVERIFY(payload.contains("\n    \"cmd\": \"AccountChanged\""));
    QVERIFY(payload.contains(QStringLiteral("账户一").toUtf8()));
    bool ok = false;
    QCOMPARE(EndPointMessage::parse(payload, &ok), message);
    QVERIFY(ok);
}

void TestEndPointMessage::parse_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("ok");
    QTest::newRow("object") << QByteArray(R"({"cmd":"RefreshTableData"})") << true;
    // Valid JSON, but its top level is not an object, so it is refused like broken text.
    QTest::newRow("array") << QByteArray(R"(["cmd"])") << false;
    QTest::newRow("cut off") << QByteArray(R"({"cmd":"Refre)") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("plain text") << QByteArray("RefreshTableData") << false;
}

void TestEndPointMessage::parse()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, ok);
    // Starts as the opposite of the expected flag, so a parse() that never writes it fails the
    // row.
    bool parsed = !ok;
    const QJsonObject message = EndPointMessage::parse(payload, &parsed);
    QCOMPARE(parsed, ok);
    // A refused payload gives an empty object. This check needs accepted rows to hold at least one
    // key: {} marked ok would fail here.
    QCOMPARE(message.isEmpty(), !ok);
}

void TestEndPointMessage::accountList_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ids") << QByteArray(R"({"accountList":["1","2","3"]})") << QStringList{"1", "2", "3"};
    QTest::newRow("missing") << QByteArray(R"({"cmd":"AccountChanged"})") << QStringList{};
    // A lone text is not taken as a list of one.
    QTest::newRow("not an array") << QByteArray(R"({"accountList":"1"})") << QStringList{};
    // The number 7 becomes an empty text instead of "7" and is not skipped, so the later entries
    // keep their places.
    QTest::newRow("non-text entries") << QByteArray(R"({"accountList":[7,"2"]})") << QStringList{"", "2"};
}

void TestEndPointMessage::accountList()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);
    bool ok = false;
    QCOMPARE(EndPointMessage::accountList(EndPointMessage::parse(payload, &ok)), expected);
}

QTEST_APPLESS_MAIN(TestEndPointMessage)
#include "tst_endpointmessage.moc"
