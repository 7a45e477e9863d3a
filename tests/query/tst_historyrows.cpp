// The history pages as data: request fields in order, the cells of answer
// rows, the delivery fee formulas and the statement's month steps.
#include "query/HistoryRows.h"

#include <QHash>
#include <QtTest>

using namespace HistoryRows;

// Makes Kind storable in a QVariant, which the typed data columns and QFETCH(Kind, ...) below rely
// on. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(HistoryRows::Kind)

namespace {

using Answer = QHash<QByteArray, QString>;

// Stands in for a received answer row: looks up a field by name in the hash. A name that is not in
// the hash gives a null QString, so Answer{} behaves as a row whose fields are all empty.
FieldOf fieldsOf(const Answer& answer)
{
    // The hash is captured by value, so the returned function stays usable after the argument is
    // gone.
    return [answer](const char* name) { return answer.value(QByteArray(name)); };
}

QString orderType(const QString& code)
{
    static const QHash<QString, QString> table{{"0B", "买入"}, {"0S", "卖出"}, {"3m", "融券购回"}};
    // The code doubles as the default, so an unknown "9Z" comes back as "9Z"; the last row of
    // tradeKindText_data() depends on it.
    return table.value(code, code);
}

// Flattens the request to "name=value" texts in their given order, so one QCOMPARE checks names,
// values and order together. An empty value leaves "market=".
QStringList fieldList(const Fields& fields)
{
    QStringList list;
    for (const auto& f : fields)
        list << QString::fromLatin1(f.first + '=' + f.second);
    return list;
}

// Text that does not fit the format, including an empty one, gives an invalid QDateTime.
QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyyMMdd hh:mm"));
}

} // namespace

// QtTest runs each test slot once for every row that the slot of the same name with _data has
// added. Column names and types there must match the QFETCH lines of the test.
class TestHistoryRows : public QObject
{
    Q_OBJECT
private slots:
    void requestFieldsInOrder_data();
    void requestFieldsInOrder();
    void tradeKindText_data();
    void tradeKindText();
    void cells_data();
    void cells();
    void everyRowFillsItsColumns();
    void feeTotal_data();
    void feeTotal();
    void commission_data();
    void commission();
    void monthSteps_data();
    void monthSteps();
};

void TestHistoryRows::requestFieldsInOrder_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("funcid");
    QTest::addColumn<QStringList>("fields");
    const QString head = QStringLiteral("strdate=20240201,enddate=20240229,fundid=F1,");
    // Splitting at the comma gives one list entry per field, so no expected value may contain a
    // comma. Of these six kinds only Orders passes on the bank code B9.
    QTest::newRow("lswt") << Orders << "411511"
        << (head + "market=,secuid=,stkcode=,ordersno=,bankcode=B9,qryflag=1,count=200,poststr=P7").split(',');
    // The bank code stays empty here although the test sets B9 for every kind.
    QTest::newRow("lscj") << Trades << "411513"
        << (head + "market=,secuid=,stkcode=,bankcode=,qryflag=1,count=200,poststr=P7").split(',');
    QTest::newRow("phcx") << Allotments << "411518"
        << (head + "stkcode=,secuid=,qryflag=1,count=200,poststr=P7").split(',');
    QTest::newRow("zqcx") << Winnings << "411519"
        << (head + "stkcode=,secuid=,qryflag=1,count=200,poststr=P7").split(',');
    // bizdate and sno come after poststr, so the cursor is not the last field for this kind.
    QTest::newRow("jgd") << Delivery << "411520"
        << (head + "printflag=0,qryflag=1,count=200,poststr=P7,bizdate=,sno=").split(',');
    QTest::newRow("dzd") << Statement << "411525"
        << (head + "moneytype=1,printflag=0,qryflag=1,count=200,poststr=P7").split(',');
}

void TestHistoryRows::requestFieldsInOrder()
{
    QFETCH(Kind, kind);
    QFETCH(QString, funcid);
    QFETCH(QStringList, fields);
    // Every kind gets the same filled values, so the expected lists also show which of them a kind
    // leaves out: moneytype appears for Statement alone.
    RequestValues v;
    v.windowBegin = "20240201";
    v.windowEnd = "20240229";
    v.fundid = "F1";
    v.bankcode = "B9";
    v.moneytype = "1";
    v.cursor = "P7";
    QCOMPARE(QString(page(kind).funcid), funcid);
    QCOMPARE(fieldList(requestFields(kind, v)), fields);
}

void TestHistoryRows::tradeKindText_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("cancelMark");
    QTest::addColumn<QString>("text");
    QTest::newRow("bsflag2 first") << Answer{{"bsflag2", "0S"}, {"bsflag", "0B"}} << true << "卖出";
    // An empty bsflag2 falls back to bsflag, and a lower-case "t" counts as cancelled: 0B becomes
    // 买入 with 撤单 appended.
    QTest::newRow("bsflag2 empty, cancelled") << Answer{{"bsflag2", ""}, {"bsflag", "0B"}, {"cancelflag", "t"}}
                                              << true << "买入撤单";
    QTest::newRow("cancel flag F") << Answer{{"bsflag", "0B"}, {"cancelflag", "F"}} << true << "买入";
    // The flag is set, but cancelMark is false, so the text stays without 撤单.
    QTest::newRow("trades: no cancel mark") << Answer{{"bsflag", "0B"}, {"cancelflag", "T"}} << false << "买入";
    QTest::newRow("unknown code shows the code") << Answer{{"bsflag", "9Z"}} << true << "9Z";
}

void TestHistoryRows::tradeKindText()
{
    QFETCH(Answer, answer);
    QFETCH(bool, cancelMark);
    QFETCH(QString, text);
    QCOMPARE(tradeKind(fieldsOf(answer), orderType, cancelMark), text);
}

void TestHistoryRows::cells_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // Orders show the time untouched, whereas Trades below pad the same seven digits to 09301234
    // and format them as 09:30:12.34.
    QTest::newRow("lswt opertime as received") << Orders << Answer{{"opertime", "9301234"}} << 1 << "9301234";
    QTest::newRow("lswt empty frozen amount") << Orders << Answer{} << 7 << "0.00";
    QTest::newRow("lswt order status") << Orders << Answer{{"orderstatus", "6"}} << 11 << "已撤";
    QTest::newRow("lscj matchtime 7 digits") << Trades << Answer{{"matchtime", "9301234"}} << 1 << "09:30:12.34";
    QTest::newRow("lscj matchtime 8 digits") << Trades << Answer{{"matchtime", "14571500"}} << 1 << "14:57:15.00";
    // Two digits are not padded like seven: the result is all zeros, not 00:00:00.12.
    QTest::newRow("lscj matchtime short") << Trades << Answer{{"matchtime", "12"}} << 1 << "00:00:00.00";
    QTest::newRow("lscj amount from a point") << Trades << Answer{{"matchamt", ".5"}} << 8 << "0.5";
    QTest::newRow("phcx allotment number") << Allotments << Answer{{"mateno", "100010000"}} << 4 << "100010000";
    QTest::newRow("phcx quantity") << Allotments << Answer{{"matchqty", "12"}} << 5 << "12";
    QTest::newRow("zqcx quantity") << Winnings << Answer{{"matchqty", "500"}} << 4 << "500";
    QTest::newRow("jgd moneytype 1") << Delivery << Answer{{"moneytype", "1"}} << 23 << "美元";
    QTest::newRow("jgd moneytype 7") << Delivery << Answer{{"moneytype", "7"}} << 23 << "Bz";
    QTest::newRow("jgd market 2") << Delivery << Answer{{"market", "2"}} << 24 << "深A";
    // An unknown market leaves the cell empty, while an unknown moneytype shows "Bz".
    QTest::newRow("jgd market unknown") << Delivery << Answer{{"market", "Q"}} << 24 << "";
    QTest::newRow("jgd fund effect text") << Delivery << Answer{{"fundeffect", "-.5"}} << 11 << "-0.5";
    QTest::newRow("jgd stamp tax empty") << Delivery << Answer{} << 16 << "0.00";
    QTest::newRow("dzd moneytype 2") << Statement << Answer{{"moneytype", "2"}} << 11 << "港币";
    QTest::newRow("dzd moneytype 5") << Statement << Answer{{"moneytype", "5"}} << 11 << "Bz";
    // The matchamt of 9 is there to show that it does not reach the amount column.
    QTest::newRow("dzd amount is the fund effect") << Statement
        << Answer{{"fundeffect", "-1500.00"}, {"matchamt", "9"}} << 9 << "-1500.00";
    QTest::newRow("dzd empty fund effect") << Statement << Answer{} << 9 << "0.00";
}

void TestHistoryRows::cells()
{
    QFETCH(Kind, kind);
    QFETCH(Answer, answer);
    QFETCH(int, column);
    QFETCH(QString, text);
    QCOMPARE(row(kind, fieldsOf(answer), orderType).value(column, "<none>"), text);
}

void TestHistoryRows::everyRowFillsItsColumns()
{
    for (Kind kind : {Orders, Trades, Allotments, Winnings, Delivery, Statement}) {
        const QVector<Column> cols = columns(kind);
        // Even an answer without fields must fill every column. A failing QCOMPARE leaves the
        // function, so later kinds are then not checked.
        QCOMPARE(row(kind, fieldsOf({}), orderType).size(), cols.size());
        QVERIFY(colorColumn(kind) < cols.size());
    }
    // These sizes make index 24 (market) the last Delivery column and index 11 (moneytype) the
    // last Statement column in cells_data().
    QCOMPARE(columns(Delivery).size(), 25);
    QCOMPARE(columns(Statement).size(), 12);
}

void TestHistoryRows::feeTotal_data()
{
    QTest::addColumn<QString>("matchamt");
    QTest::addColumn<QString>("fundeffect");
    QTest::addColumn<QString>("digestname");
    QTest::addColumn<QString>("total");
    // The total is the fund effect without its sign less the amount: 105.3 - 100 = 5.3.
    QTest::newRow("fees of a buy") << "100" << "-105.3" << "证券买入" << "5.3";
    // 2250000 - 1000000 = 1250000 has seven digits before the point, so formatting with six
    // significant digits switches to an exponent.
    QTest::newRow("exponent from a million") << "1000000" << "-2250000" << "" << "1.25e+06";
    // A computed zero reads "0"; "0.00" appears where the amount is zero, empty or unreadable, or
    // for short covering.
    QTest::newRow("no fee is 0") << "10000" << "-10000" << "" << "0";
    QTest::newRow("six significant digits") << "100" << "112.345678" << "" << "12.3457";
    QTest::newRow("amount 0") << "0" << "-105.3" << "" << "0.00";
    QTest::newRow("amount empty") << "" << "-105.3" << "" << "0.00";
    QTest::newRow("amount unreadable") << "abc" << "-105.3" << "" << "0.00";
    QTest::newRow("short covering") << "100" << "-105.3" << "融券购回" << "0.00";
    // The short covering exception needs the exact name; a longer name that contains it gets the
    // normal calculation.
    QTest::newRow("only containing the name") << "100" << "-105.3" << "融券购回利息" << "5.3";
}

void TestHistoryRows::feeTotal()
{
    QFETCH(QString, matchamt);
    QFETCH(QString, fundeffect);
    QFETCH(QString, digestname);
    QFETCH(QString, total);
    // The qualification is needed because the slot of the same name hides the namespace function
    // inside this class.
    QCOMPARE(HistoryRows::feeTotal(matchamt, fundeffect, digestname), total);
}

void TestHistoryRows::commission_data()
{
    QTest::addColumn<QString>("sxf");
    QTest::addColumn<QString>("jsxf");
    QTest::addColumn<QString>("commission");
    QTest::addColumn<QString>("fees");
    // A positive jsxf is the commission, and the rest of sxf is the fees: 7.5 - 5 = 2.50.
    QTest::newRow("jsxf above 0") << "7.5" << "5" << "5.00" << "2.50";
    QTest::newRow("jsxf 0") << "7.5" << "0" << "0.00" << "7.50";
    // A negative jsxf turns the split round: the whole sxf becomes commission and nothing is left
    // for fees. Zero or empty does the opposite.
    QTest::newRow("jsxf below 0") << "7.5" << "-1" << "7.50" << "0.00";
    QTest::newRow("jsxf empty") << "7.5" << "" << "0.00" << "7.50";
    QTest::newRow("both empty") << "" << "" << "0.00" << "0.00";
}

void TestHistoryRows::commission()
{
    QFETCH(QString, sxf);
    QFETCH(QString, jsxf);
    QFETCH(QString, commission);
    QFETCH(QString, fees);
    const QPair<QString, QString> split = commissionAndFees(sxf, jsxf);
    QCOMPARE(split.first, commission);
    QCOMPARE(split.second, fees);
    const Answer answer{{"fee_sxf", sxf}, {"fee_jsxf", jsxf}};
    // The same inputs go through a whole Delivery row, so columns 14 and 15 must agree with the
    // direct call.
    const QStringList cells = row(Delivery, fieldsOf(answer), orderType);
    QCOMPARE(cells.value(14), commission);
    QCOMPARE(cells.value(15), fees);
}

void TestHistoryRows::monthSteps_data()
{
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("newStart");   // empty: refused
    QTest::addColumn<QString>("newEnd");
    // Whatever the day of the start, the step back covers the whole previous month, across the
    // year's end too: 20 January 2024 gives 1 to 31 December 2023.
    QTest::newRow("last from January") << false << "20240120 00:00" << "20240601 10:00" << "20231201 00:00"
                                       << "20231231 00:00";
    QTest::newRow("last into a leap February") << false << "20240310 00:00" << "20240601 10:00"
                                               << "20240201 00:00" << "20240229 00:00";
    // The start lies after now, so the step back is refused.
    QTest::newRow("last from a future start") << false << "20240610 00:00" << "20240601 10:00" << ""
                                              << "";
    // A step into the current month ends at now, with its time of day, and not at the month's last
    // day. An earlier month, as in the row from April to May, ends on its last day at 00:00.
    QTest::newRow("next into the current month") << true << "20240512 00:00" << "20240601 10:00"
                                                 << "20240601 00:00" << "20240601 10:00";
    QTest::newRow("next from December into January") << true << "20231205 00:00" << "20240115 09:30"
                                                     << "20240101 00:00" << "20240115 09:30";
    QTest::newRow("next from two months back") << true << "20240402 00:00" << "20240601 10:00"
                                               << "20240501 00:00" << "20240531 00:00";
    // Stepping on from the current month or a later one is refused, as the next month has not
    // begun.
    QTest::newRow("next in the current month") << true << "20240603 00:00" << "20240610 10:00" << "" << "";
    QTest::newRow("next from a later month") << true << "20240703 00:00" << "20240610 10:00" << "" << "";
}

void TestHistoryRows::monthSteps()
{
    QFETCH(bool, next);
    QFETCH(QString, start);
    QFETCH(QString, now);
    QFETCH(QString, newStart);
    QFETCH(QString, newEnd);
    // The present moment is passed in, so the results do not depend on the clock.
    const Range r = next ? nextMonth(at(start), at(now)) : previousMonth(at(start), at(now));
    QCOMPARE(r.valid, !newStart.isEmpty());
    // A refused step has no expected dates, so start and end are compared only for a valid range.
    if (r.valid) {
        QCOMPARE(r.start, at(newStart));
        QCOMPARE(r.end, at(newEnd));
    }
}

// Runs the tests without creating an application object. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestHistoryRows)
#include "tst_historyrows.moc"
