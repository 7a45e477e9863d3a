// The four per-account query kinds: fields, page rules, texts and cells.
#include "AccountQueryKind.h"

#include <QtTest>

using Kind = AccountQueryKind;
using Fields = QHash<QString, QString>;
// addColumn<Fields>() and QFETCH look the type up in Qt's metatype system by this name. The macro
// takes a single argument, so the comma inside QHash<QString, QString> would split it; the alias
// avoids that.
Q_DECLARE_METATYPE(Fields)

namespace {

// Turns a table of fields into the reader that cells() takes. The lambda holds its own copy of the
// hash, so it may outlive the argument. A field that is not in the table reads as an empty string,
// so a data row can leave out whatever it does not test.
Kind::Reader reader(const Fields& f)
{
    return [f](const char* name) { return f.value(QString::fromLatin1(name)); };
}

// The side text lookup handed to cells(). A code other than 0B and 0S comes back unchanged, so an
// order without any side flag gives an empty cell, as the row "average 2.50" expects.
QString bs(const QString& code)
{
    return code == "0B" ? QStringLiteral("买入") : code == "0S" ? QStringLiteral("卖出") : code;
}

} // namespace

class TstAccountQueryKind : public QObject
{
    Q_OBJECT
private slots:
    void kinds_data();
    void kinds();
    void holdings_data();
    void holdings();
    void orders_data();
    void orders();
    void trades_data();
    void trades();
};

// One row for each kind. The field names are joined with blanks in the order the request carries
// them, so a moved field fails as well as a lost one. The pair next200 and next250 tells a rule of
// exactly 200 rows (holdings, trades) from one of at least 200 (orders, cancellable).
void TstAccountQueryKind::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("funcid");
    QTest::addColumn<QByteArray>("fieldNames");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("next200");
    QTest::addColumn<bool>("next250");
    QTest::addColumn<QString>("sendFailure");
    QTest::addColumn<int>("columns");
    QTest::newRow("holdings") << int(Kind::Holdings) << QByteArray("410503")
                              << QByteArray("market fundid stkcode qryflag count poststr secuid") << 1 << true << false
                              << "资金号%1请求失败" << 13;
    QTest::newRow("orders") << int(Kind::Orders) << QByteArray("410510")
                            << QByteArray("market fundid stkcode qryflag count poststr secuid ordersno bankcode") << 2
                            << true << true << "资金号%1请求失败" << 15;
    // Shares tab 2 with the orders but starts with orderdate in place of market, has no bankcode
    // and shows two columns fewer.
    QTest::newRow("cancellable") << int(Kind::Cancellable) << QByteArray("410415")
                                 << QByteArray("orderdate fundid stkcode qryflag count poststr secuid ordersno") << 2
                                 << true << true << "资金号%1请求失败" << 13;
    QTest::newRow("trades") << int(Kind::Trades) << QByteArray("410512")
                            << QByteArray("market fundid stkcode qryflag count poststr secuid ordersno bankcode") << 3
                            << true << false << "资金号%1请求成交数据失败" << 14;
}

void TstAccountQueryKind::kinds()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, funcid);
    QFETCH(QByteArray, fieldNames);
    QFETCH(int, tab);
    QFETCH(bool, next200);
    QFETCH(bool, next250);
    QFETCH(QString, sendFailure);
    QFETCH(int, columns);
    // The data column holds the id as an int, hence the cast back to the enum.
    const Kind k = Kind::of(Kind::Id(kind));
    QCOMPARE(k.funcid, funcid);
    QByteArrayList names;
    // These checks run just for the fields that are there; it is the comparison of the joined
    // names below that makes sure none is missing.
    for (const auto& f : k.fields("F1", "P9")) {
        names.append(f.first);
        if (f.first == "fundid")
            QCOMPARE(f.second, QByteArray("F1"));
        if (f.first == "poststr")
            QCOMPARE(f.second, QByteArray("P9"));
        if (f.first == "count")
            QCOMPARE(f.second, QByteArray("200"));
    }
    QCOMPARE(names.join(' '), fieldNames);
    QCOMPARE(k.tab, tab);
    QCOMPARE(k.wantsNextPage(200), next200);
    QCOMPARE(k.wantsNextPage(250), next250);
    // A page of fewer than 200 rows is the last one for each of the four kinds.
    QCOMPARE(k.wantsNextPage(150), false);
    QCOMPARE(k.sendFailure, sendFailure);
    QCOMPARE(k.headers().size(), columns);
    // Headers and column kinds are both addressed by the column number, so the two lists must be
    // equally long.
    QCOMPARE(k.columnKinds().size(), columns);
    QCOMPARE(k.boxBeforeGrid, kind == int(Kind::Trades));
}

// The rate is the fraction times 100 with two decimals: -0.0525 gives -5.25. A missing moneytype
// reads as 人民币, the same as 0.
void TstAccountQueryKind::holdings_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("currency");
    QTest::newRow("profitrate -0.0525") << Fields{{"profitrate", "-0.0525"}, {"moneytype", "0"}} << "-5.25" << "人民币";
    QTest::newRow("profitrate 0.1234") << Fields{{"profitrate", "0.1234"}, {"moneytype", "1"}} << "12.34" << "美元";
    QTest::newRow("no profitrate") << Fields{} << "0.00" << "人民币";
    QTest::newRow("profitrate inf") << Fields{{"profitrate", "inf"}} << "0.00" << "人民币";
}

// The account and the code are put in here, so the data rows hold just the fields they vary. The
// account handed to cells() is "other", and cell 0 must still show the row's own fundid; trades()
// expects the opposite.
void TstAccountQueryKind::holdings()
{
    QFETCH(Fields, fields);
    QFETCH(QString, rate);
    QFETCH(QString, currency);
    fields.insert("fundid", "F1");
    fields.insert("stkcode", "600000");
    const QStringList cells = Kind::of(Kind::Holdings).cells(reader(fields), "other", bs);
    QCOMPARE(cells.size(), 13);
    QCOMPARE(cells.at(0), QStringLiteral("F1"));
    QCOMPARE(cells.at(1), QStringLiteral("600000"));
    QCOMPARE(cells.at(10), rate);
    QCOMPARE(cells.at(11), currency);
}

// The check cell is -1 for the finished states 5, 6, 8 and 9 and 0 for the states 2 and 7. The
// average is matchamt divided by matchqty, or 0.00 where that cannot be worked out; the amount
// cell repeats the text of matchamt, with 0.00 for an empty or missing one.
void TstAccountQueryKind::orders_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("amount");
    QTest::newRow("reported") << Fields{{"orderstatus", "2"}, {"bsflag", "0B"}, {"matchqty", "0"}, {"matchamt", ""}}
                              << "0" << "买入" << "0.00" << "0.00";
    for (const char* s : {"5", "6", "8", "9"})
        QTest::newRow(qPrintable(QString("finished %1").arg(s))) << Fields{{"orderstatus", s}, {"bsflag", "0S"}}
                                                                 << "-1" << "卖出" << "0.00" << "0.00";
    // When both flags are filled, bsflag2 decides the side.
    QTest::newRow("bsflag2 first") << Fields{{"orderstatus", "2"}, {"bsflag", "0B"}, {"bsflag2", "0S"}}
                                   << "0" << "卖出" << "0.00" << "0.00";
    QTest::newRow("cancelflag t") << Fields{{"orderstatus", "2"}, {"bsflag", "0B"}, {"cancelflag", "t"}}
                                  << "0" << "买入撤单" << "0.00" << "0.00";
    QTest::newRow("cancelflag T") << Fields{{"orderstatus", "2"}, {"bsflag", "0B"}, {"cancelflag", "T"}}
                                  << "0" << "买入撤单" << "0.00" << "0.00";
    // 1000 / 400 = 2.50, while the amount keeps its text without added decimals.
    QTest::newRow("average 2.50") << Fields{{"orderstatus", "7"}, {"matchqty", "400"}, {"matchamt", "1000"}}
                                  << "0" << "" << "2.50" << "1000";
    // A quantity of 1.5 is not a whole number and counts as none, so the average falls back to
    // 0.00 instead of 6.67.
    QTest::newRow("matchqty with decimals") << Fields{{"orderstatus", "7"}, {"matchqty", "1.5"}, {"matchamt", "10"}}
                                            << "0" << "" << "0.00" << "10";
}

// Each row goes through two kinds. The cancellable list has the check at 0 even for the finished
// states and shows the side without the 撤单 suffix.
void TstAccountQueryKind::orders()
{
    QFETCH(Fields, fields);
    QFETCH(QString, check);
    QFETCH(QString, side);
    QFETCH(QString, average);
    QFETCH(QString, amount);
    const QStringList cells = Kind::of(Kind::Orders).cells(reader(fields), "F", bs);
    QCOMPARE(cells.size(), 15);
    QCOMPARE(cells.at(0), check);
    QCOMPARE(cells.at(5), side);
    QCOMPARE(cells.at(13), average);
    QCOMPARE(cells.at(14), amount);
    const QStringList cancellable = Kind::of(Kind::Cancellable).cells(reader(fields), "F", bs);
    QCOMPARE(cancellable.size(), 13);
    QCOMPARE(cancellable.at(0), QStringLiteral("0"));
    // remove() changes side itself, so this comparison has to follow the one with the full text
    // above.
    QCOMPARE(cancellable.at(5), side.remove(QStringLiteral("撤单")));
}

// Type and state are looked up separately: 2 has a state but no type, 3 a type but no state. The
// codes are compared as text, so "00" matches nothing although it equals 0 as a number.
void TstAccountQueryKind::trades_data()
{
    QTest::addColumn<QString>("matchtype");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("state");
    QTest::newRow("0") << "0" << "买卖" << "成交";
    QTest::newRow("1") << "1" << "撤单" << "成交";
    QTest::newRow("2") << "2" << "" << "废单";
    QTest::newRow("3") << "3" << "内部撤单" << "";
    QTest::newRow("4") << "4" << "撤单" << "废单";
    QTest::newRow("9") << "9" << "" << "";
    QTest::newRow("00 is not 0") << "00" << "" << "";
}

// The row names another account than the one asked, and cell 0 must show the account asked. The
// price ".5" gains its leading zero.
void TstAccountQueryKind::trades()
{
    QFETCH(QString, matchtype);
    QFETCH(QString, type);
    QFETCH(QString, state);
    const Fields f{{"matchtype", matchtype}, {"fundid", "OTHER"}, {"bsflag", "0B"}, {"matchprice", ".5"}};
    const QStringList cells = Kind::of(Kind::Trades).cells(reader(f), "QUERIED", bs);
    QCOMPARE(cells.size(), 14);
    QCOMPARE(cells.at(0), QStringLiteral("QUERIED"));
    QCOMPARE(cells.at(2), QStringLiteral("买入"));
    QCOMPARE(cells.at(5), type);
    QCOMPARE(cells.at(6), state);
    QCOMPARE(cells.at(8), QStringLiteral("0.5"));
}

// The tests of these rules need no event loop, so main() creates no application object.
QTEST_APPLESS_MAIN(TstAccountQueryKind)
#include "tst_accountquerykind.moc"
