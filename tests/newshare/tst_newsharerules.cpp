// The widget-free rules of the new-share page and its batch panel.
#include "newshare/NewShareRules.h"

#include <QtTest>

using namespace NewShareRules;

// Where a function has a "_data" partner, it runs once for each row of that table. The expected
// texts are mostly written out in full, so a changed word, line break or comma fails the test; a
// deliberate change of wording has to be made here too.
class TestNewShareRules : public QObject
{
    Q_OBJECT
private slots:
    void tagsCategoriesRemarks_data();
    void tagsCategoriesRemarks();
    void todayCells();
    void maximum_data();
    void maximum();
    void confirmation_data();
    void confirmation();
    void defaultQuantity_data();
    void defaultQuantity();
    void batchConfirmation_data();
    void batchConfirmation();
    void batchDetail();
    void batchResult_data();
    void batchResult();
    void winningAmount_data();
    void winningAmount();
};

// The kind decides the tag first; a kind without a tag of its own leaves it to the first digits of
// the code. The category depends on the kind alone. Remarks are expected for kinds "1", "7", "8"
// and "9", even when the flags of other kinds are set.
void TestNewShareRules::tagsCategoriesRemarks_data()
{
    QTest::addColumn<QString>("substktype");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("flags");   // gaintype, voterighttype, vieflag, zczflag
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("remarks");

    const QStringList all0{"0", "0", "0", "0"};
    const QStringList all1{"1", "1", "1", "1"};
    const QString none;
    const QString remarks0 = QStringLiteral("目前已盈利,不存在投票权差异,不具有协议控制架构,非注册制");
    const QString remarks1 = QStringLiteral("目前未盈利,存在投票权差异,具有协议控制架构,注册制");
    // The tag and category literals hold Chinese text and must be read as UTF-8; kind and code are
    // plain digits, for which Latin-1 is enough.
    auto row = [](const char* name, const char* kind, const char* code, const QStringList& flags, const char* tag,
                  const char* category, const QString& remarks) {
        QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromLatin1(code) << flags
                            << QString::fromUtf8(tag) << QString::fromUtf8(category) << remarks;
    };
    row("1 Shenzhen CDR with remarks", "1", "001512", all1, "(深CDR)", "CDR", remarks1);
    row("2 ChiNext", "2", "301001", all0, "(创)", "股票", none);
    row("5 STAR", "5", "787702", all0, "(科)", "股票", none);
    row("6 STAR CDR, no remarks", "6", "787710", all1, "(科CDR)", "CDR", none);
    row("7 ChiNext with remarks", "7", "301589", all0, "(创)", "股票", remarks0);
    row("8 ChiNext CDR", "8", "301777", all0, "(创CDR)", "CDR", remarks0);
    row("9 ChiNext company", "9", "301630", all1, "(创企)", "股票", remarks1);
    // Kind "3" has no tag, so the code 301555 gives "(创)".
    row("3 falls back to the code", "3", "301555", all0, "(创)", "股票", none);
    row("4 falls back to the code", "4", "001379", all0, "(深)", "股票", none);
    // The 605 code gives the tag "(CDR)", yet the category stays "股票" because the code has no say
    // in it.
    row("10 with a 605 code", "10", "605001", all0, "(CDR)", "股票", none);
    row("609 code, empty kind", "", "609123", all0, "(CDR)", "股票", none);
    // 600001 gets no tag although the 605 and 609 codes above do, so the second and third digits
    // matter as well.
    row("600 code, empty kind", "", "600001", all0, "", "股票", none);
    row("7 code gives (沪)", "", "732296", all0, "(沪)", "股票", none);
    row("0 code gives (深)", "", "001379", all0, "(深)", "股票", none);
    // "55" must not be taken for kind "5": the kind is compared as a whole, and the code then
    // gives "(沪)" instead of "(科)".
    row("two characters kind", "55", "787000", all0, "(沪)", "股票", none);
    // A flag adds one wording for "0" and the opposite one for "1". "2" is neither, so the profit
    // remark is left out and the other three stay in their order.
    row("gaintype 2 adds nothing", "9", "301630", {"2", "1", "1", "1"}, "(创企)", "股票",
        QStringLiteral("存在投票权差异,具有协议控制架构,注册制"));
    // Kind "1" does take remarks, but none of these four values is "0" or "1", so the list stays
    // empty.
    row("unknown flags add nothing", "1", "001512", {"", "x", "", "9"}, "(深CDR)", "CDR", none);
}

void TestNewShareRules::tagsCategoriesRemarks()
{
    QFETCH(QString, substktype);
    QFETCH(QString, code);
    QFETCH(QStringList, flags);
    QFETCH(QString, tag);
    QFETCH(QString, category);
    QFETCH(QString, remarks);

    TodayShare share;
    share.stkcode = code;
    share.substktype = substktype;
    share.gaintype = flags.at(0);
    share.voterighttype = flags.at(1);
    share.vieflag = flags.at(2);
    share.zczflag = flags.at(3);
    QCOMPARE(boardTag(substktype, code), tag);
    QCOMPARE(NewShareRules::category(substktype), category);
    // remarks() returns a list; joining it with a comma checks the count, the order and the texts
    // in one comparison.
    QCOMPARE(NewShareRules::remarks(share).join(','), remarks);
}

void TestNewShareRules::todayCells()
{
    TodayShare share;
    share.stkname = QStringLiteral("九号存托");
    share.stkcode = QStringLiteral("787710");
    share.market = QStringLiteral("1");
    share.fixprice = QStringLiteral("42.10");
    share.newmaxqty = QStringLiteral("5000");
    share.newminqty = QStringLiteral("500");
    share.substktype = QStringLiteral("6");
    share.sbstatus = QStringLiteral("0");
    // Nine cells in the column order of today's grid. The kind "6" shows up twice, as the tag
    // behind the name and as the category; the last cell is empty because this kind takes no
    // remarks.
    QCOMPARE(NewShareRules::todayCells(share),
             (QStringList{"申购", "未申购", "九号存托(科CDR)", "787710", "42.10", "5000", "500", "CDR", ""}));
    share.sbstatus = QStringLiteral("1");
    QCOMPARE(NewShareRules::todayCells(share).at(1), QStringLiteral("已申购"));
    share.sbstatus = QString();   // anything but "0" reads as subscribed
    QCOMPARE(NewShareRules::todayCells(share).at(1), QStringLiteral("已申购"));

    // The batch row is looked up by field name. The shareholder code is handed in separately, and
    // "maxqty" is filled from the share's newmaxqty, here 5000.
    const QMap<QString, QString> row = batchRow(share, QStringLiteral("A123"));
    QCOMPARE(row.value("stkname"), QStringLiteral("九号存托(科CDR)"));
    QCOMPARE(row.value("secuid"), QStringLiteral("A123"));
    QCOMPARE(row.value("maxqty"), QStringLiteral("5000"));
    QCOMPARE(row.value("stktype"), QStringLiteral("CDR"));
    QCOMPARE(row.value("substktype"), QStringLiteral("6"));
    // Taking the tag off must give back the plain name, and a name that has no tag must pass
    // through unchanged.
    QCOMPARE(removeBoardTag(row.value("stkname")), QStringLiteral("九号存托"));
    QCOMPARE(removeBoardTag(QStringLiteral("无标签")), QStringLiteral("无标签"));
}

// The subscribable quantity replaces the most only when it is above 0 and smaller: 9000 and 5000
// give 5000. In the other cases the first text is shown as it came, and "spin" is the number made
// from the shown text.
void TestNewShareRules::maximum_data()
{
    QTest::addColumn<QString>("maxstkqty");
    QTest::addColumn<QString>("sgmaxstkqty");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("spin");
    QTest::newRow("subscribable below the most") << "9000" << "5000" << "5000" << 5000;
    QTest::newRow("subscribable 1") << "9000" << "1" << "1" << 1;
    // A subscribable 0 does not bring the limit down to 0: the 9000 stays.
    QTest::newRow("subscribable 0") << "9000" << "0" << "9000" << 9000;
    QTest::newRow("subscribable equal") << "9000" << "9000" << "9000" << 9000;
    QTest::newRow("subscribable above") << "9000" << "12000" << "9000" << 9000;
    QTest::newRow("subscribable not a number") << "9000" << "abc" << "9000" << 9000;
    // The text is still shown as it came, but it has no number, so the spin box gets 0.
    QTest::newRow("most not a number") << "x" << "500" << "x" << 0;
    // 5000000000 is shown in full while the spin box value is held at 999999999, as the number is
    // too large for an int.
    QTest::newRow("beyond the spin box") << "5000000000" << "0" << "5000000000" << 999999999;
}

void TestNewShareRules::maximum()
{
    QFETCH(QString, maxstkqty);
    QFETCH(QString, sgmaxstkqty);
    QFETCH(QString, shown);
    QFETCH(int, spin);
    QCOMPARE(maximumText(maxstkqty, sgmaxstkqty), shown);
    // Works on the expected text, not on the result above, so the two steps fail independently.
    QCOMPARE(spinQuantity(shown), spin);
}

// The tag alone chooses the risk line: "(科" tags get the STAR text, "(创" tags the ChiNext text,
// and "(深)" or no tag gets nothing. The line starts with its own line break.
void TestNewShareRules::confirmation_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("riskLine");
    const QString star = QStringLiteral("\n您申购的新股包含科创板标的，请注意投资风险");
    const QString chinext = QStringLiteral("\n您申购的新股包含注册制创业板标的，请注意投资风险");
    QTest::newRow("no tag") << QString() << QString();
    QTest::newRow("(深)") << QStringLiteral("(深)") << QString();
    QTest::newRow("(科CDR)") << QStringLiteral("(科CDR)") << star;
    QTest::newRow("(科)") << QStringLiteral("(科)") << star;
    QTest::newRow("(创企)") << QStringLiteral("(创企)") << chinext;
    QTest::newRow("(创CDR)") << QStringLiteral("(创CDR)") << chinext;
}

void TestNewShareRules::confirmation()
{
    QFETCH(QString, tag);
    QFETCH(QString, riskLine);
    const QString tip = QStringLiteral("申购中签后为保证缴款顺利,缴款日日初将冻结中签金额。\n您可在缴款日日中对冻结资金解冻,"
                                       "系统将会在缴款日日终清算时再次\n扣款中签余额。")
                        + riskLine;
    // The tip is checked alone first, then as the end of the whole confirmation text.
    QCOMPARE(subscribeTip(tag), tip);
    // The name holds "%2" on purpose. If the values were filled in one after another, a later one
    // would land inside the name; the text must show the name untouched. The quantity 0 is printed
    // as well.
    QCOMPARE(subscribeConfirmation(QStringLiteral("名%2"), QStringLiteral("8.56"), 0, tag),
             QStringLiteral("操作类别：新股申购\n股票名称：名%2\n委托价格：8.56\n委托数量：0\n\n小提示：") + tip
                 + QStringLiteral("\n"));
}

// The result is the smaller of the share's limit and the quota of its board: 14000 against 5000
// gives 5000, and 5000 at 31.20 makes 156000.00. A limit or quota that is not a whole number
// counts as 0.
void TestNewShareRules::defaultQuantity_data()
{
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("substktype");
    QTest::addColumn<QString>("maxqty");
    QTest::addColumn<QString>("quota");   // the quota text of the row's board
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<QString>("amount");  // at price 31.20

    QTest::newRow("Shanghai, quota smaller") << "1" << "" << "14000" << "5000" << qint64(5000) << "156000.00";
    QTest::newRow("Shanghai, limit smaller") << "1" << "7" << "3000" << "5000" << qint64(3000) << "93600.00";
    QTest::newRow("STAR 5 takes the STAR quota") << "1" << "5" << "9500" << "4000" << qint64(4000) << "124800.00";
    QTest::newRow("STAR CDR 6 takes the STAR quota") << "1" << "6" << "9500" << "4000" << qint64(4000)
                                                     << "124800.00";
    QTest::newRow("Shenzhen") << "2" << "9" << "6000" << "6000" << qint64(6000) << "187200.00";
    // Kind "5" selects the STAR quota in market "1"; in market "2" it changes nothing, and 6000 is
    // taken.
    QTest::newRow("Shenzhen, STAR kind ignored") << "2" << "5" << "9500" << "6000" << qint64(6000) << "187200.00";
    QTest::newRow("other market") << "5" << "" << "9500" << "6000" << qint64(0) << "0.00";
    QTest::newRow("empty quota") << "1" << "" << "9500" << "" << qint64(0) << "0.00";
    QTest::newRow("quota with a point") << "2" << "" << "9500" << "1.5" << qint64(0) << "0.00";
    QTest::newRow("limit not a number") << "2" << "" << "many" << "6000" << qint64(0) << "0.00";
    // Both numbers exceed 32 bits, so quantity and amount must be computed in wider types:
    // 8000000000 at 31.20 is 249600000000.00.
    QTest::newRow("beyond 32 bits") << "1" << "" << "9000000000" << "8000000000" << qint64(8000000000LL)
                                    << "249600000000.00";
}

void TestNewShareRules::defaultQuantity()
{
    QFETCH(QString, market);
    QFETCH(QString, substktype);
    QFETCH(QString, maxqty);
    QFETCH(QString, quota);
    QFETCH(qint64, expected);
    QFETCH(QString, amount);

    // Only the quota of the row's own board may count: the others are huge.
    const qint64 q = wholeNumber(quota);
    // Repeats the board choice of the rule under test, so a new kind that uses the STAR quota has
    // to be added here too.
    const bool star = market == "1" && (substktype == "5" || substktype == "6");
    Quotas quotas;
    // In market "5" all three quotas end up huge, so the expected 0 can come from the market alone
    // and not from a small quota.
    quotas.shanghai = market == "1" && !star ? q : 999999999999LL;
    quotas.star = star ? q : 999999999999LL;
    quotas.shenzhen = market == "2" ? q : 999999999999LL;
    QCOMPARE(NewShareRules::defaultQuantity(market, substktype, maxqty, quotas), expected);
    QCOMPARE(amountText(QStringLiteral("31.20"), expected), amount);
}

// A line break goes before a name whose panel row number is divisible by 3. It follows the row in
// the panel, not the position in the list: rows 1, 2 and 4 make three names without a break, rows
// 0 to 3 get one before row 0 and one before row 3.
void TestNewShareRules::batchConfirmation_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("risk");

    const QString both = QStringLiteral("\n\n小提示：您申购的新股包含注册制创业板和科创板标的，请注意投资风险");
    const QString star = QStringLiteral("\n\n小提示：您申购的新股包含科创板标的，请注意投资风险");
    const QString chinext = QStringLiteral("\n\n小提示：您申购的新股包含注册制创业板标的，请注意投资风险");
    QTest::newRow("rows 1 and 2: no break") << QList<int>{1, 2} << QStringList{"甲(深)", "乙"}
                                            << QStringLiteral("甲(深) [100]  乙 [200]  ") << QString();
    QTest::newRow("rows 0 to 3: two breaks") << QList<int>{0, 1, 2, 3} << QStringList{"甲", "乙", "丙", "丁"}
                                             << QStringLiteral("\n甲 [100]  乙 [200]  丙 [300]  \n丁 [400]  ")
                                             << QString();
    QTest::newRow("STAR and ChiNext") << QList<int>{4, 5} << QStringList{"甲(科CDR)", "乙(创企)"}
                                      << QStringLiteral("甲(科CDR) [100]  乙(创企) [200]  ") << both;
    QTest::newRow("STAR only") << QList<int>{1} << QStringList{"甲(科)"} << QStringLiteral("甲(科) [100]  ")
                               << star;
    QTest::newRow("ChiNext CDR") << QList<int>{1} << QStringList{"甲(创CDR)"}
                                 << QStringLiteral("甲(创CDR) [100]  ") << chinext;
    // "(深CDR)", "(CDR)" and "(沪)" contain neither board that calls for a risk line.
    QTest::newRow("neither") << QList<int>{1, 2, 4} << QStringList{"甲(深CDR)", "乙(CDR)", "丙(沪)"}
                             << QStringLiteral("甲(深CDR) [100]  乙(CDR) [200]  丙(沪) [300]  ") << QString();
}

void TestNewShareRules::batchConfirmation()
{
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, names);
    QFETCH(QString, list);
    QFETCH(QString, risk);
    QList<BatchChoice> choices;
    // The quantities are 100, 200, 300 and so on, matching the bracketed numbers in the expected
    // lists. The code is just the index, as the text does not show it.
    for (int i = 0; i < rows.size(); ++i)
        choices.append({rows.at(i), QString::number(i), names.at(i), 100 * (i + 1)});
    // arg() is applied to the middle literal alone, before the pieces are added together, so the
    // names and the risk text are not searched for placeholders.
    const QString expected = list
                             + QStringLiteral("\n\n每只股票只能成功申购一次,重复申购无效\n\n小提示：申购中签后为保证缴款顺利,"
                                              "缴款日日初将冻结中签金额。\n您可在缴款日日中对冻结资金解冻,系统将会在缴款日日终"
                                              "清算时再次扣款中签余额。\n是否确认申购 %1 只股票？\n")
                                   .arg(rows.size())
                             + risk;
    QCOMPARE(NewShareRules::batchConfirmation(choices), expected);
}

void TestNewShareRules::batchDetail()
{
    // Each record holds market, code, shareholder code and price, the order in which they appear
    // in an entry.
    const QHash<QString, BatchRecord> records{{"732296", {"1", "732296", "A001", "80.80"}},
                                              {"001379", {"2", "001379", "", "16.98"}},
                                              {"301589", {"2", "301589", "0002", "126.89"}}};
    // An entry is the record plus the chosen quantity, closed by ";". Quantity 0 is still sent as
    // an entry, and the empty shareholder code of 001379 keeps its place between two commas.
    const BatchDetail three = NewShareRules::batchDetail({{"732296", 1000}, {"001379", 0}, {"301589", 500}}, records);
    QCOMPARE(three.num, 3);
    QVERIFY(three.skipped.isEmpty());
    QStringList entries = three.detail.split(';');
    QCOMPARE(entries.takeLast(), QString());   // the last entry keeps its ";"
    // The order of the entries is not fixed, so they are sorted before the comparison.
    entries.sort();
    QCOMPARE(entries, (QStringList{"1,732296,A001,80.80,1000", "2,001379,,16.98,0", "2,301589,0002,126.89,500"}));

    // A code no longer listed is left out and not counted.
    const BatchDetail gone = NewShareRules::batchDetail({{"732296", 1000}, {"999999", 500}}, records);
    QCOMPARE(gone.num, 1);
    QCOMPARE(gone.detail, QStringLiteral("1,732296,A001,80.80,1000;"));
    // The code left out is reported back, so the caller can say which choice was dropped.
    QCOMPARE(gone.skipped, QStringList{"999999"});
    // With no code left the count is 0 and the detail is empty, which lets the caller see that
    // there is nothing to send.
    QCOMPARE(NewShareRules::batchDetail({{"999999", 500}}, records).num, 0);
    QCOMPARE(NewShareRules::batchDetail({{"999999", 500}}, records).detail, QString());
}

// The values are the placed count, the failed count and the last error, as texts. A failed count
// of "0" selects the short success form; another text selects the form with the error line.
void TestNewShareRules::batchResult_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("text");
    QTest::newRow("all placed") << QStringList{"3", "0", ""}
                                << QStringLiteral("新股申购成功数：3,失败数:0\n全部委托成功\n\n委托结果情况当日委托中查看");
    QTest::newRow("two failed") << QStringList{"1", "2", "申购额度不足"}
                                << QStringLiteral("新股申购成功数：1,失败数:2\n最后一笔错误信息:\n申购额度不足\n\n"
                                                  "委托结果情况当日委托中查看");
    // The empty failed count is not "0", so this takes the error form, with an empty line where
    // the error would stand.
    QTest::newRow("no rows") << QStringList{"", "", ""}
                             << QStringLiteral("新股申购成功数：,失败数:\n最后一笔错误信息:\n\n\n委托结果情况当日委托中查看");
    // Placeholders that come in with the values must stay as text: the count "%2" is not replaced
    // by the failed count.
    QTest::newRow("placeholders in the values stay") << QStringList{"%2", "1", "错误%1%2"}
                                                     << QStringLiteral("新股申购成功数：%2,失败数:1\n最后一笔错误信息:\n"
                                                                       "错误%1%2\n\n委托结果情况当日委托中查看");
}

void TestNewShareRules::batchResult()
{
    QFETCH(QStringList, values);
    QFETCH(QString, text);
    QCOMPARE(batchResultText(values.at(0), values.at(1), values.at(2)), text);
}

// The amount is price times quantity with two decimals: 52.00 times 500 gives 26000.00. A quantity
// that is no number gives 0.00, not an empty text.
void TestNewShareRules::winningAmount_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("amount");
    QTest::newRow("whole") << "52.00" << "500" << "26000.00";
    QTest::newRow("price from .5") << "0.5" << "1000" << "500.00";
    QTest::newRow("quantity not a number") << "52.00" << "x" << "0.00";
    QTest::newRow("empty price") << "0.00" << "500" << "0.00";
}

void TestNewShareRules::winningAmount()
{
    QFETCH(QString, price);
    QFETCH(QString, qty);
    QFETCH(QString, amount);
    QCOMPARE(NewShareRules::winningAmount(price, qty), amount);
}

QTEST_APPLESS_MAIN(TestNewShareRules)
#include "tst_newsharerules.moc"
