// Month windows on date texts and the number, money and time formats.
#include "Func.h"

#include <QTextCodec>
#include <QtTest>

// Pins down the date window helpers and the text formats of Func.h, mainly through tables of input
// and expected output. Each _data slot fills the table for the slot of the same name, and the
// columns are fetched by name and type, so both slots must change together. One test chains
// CheckMonth, ChooseNextPageAndNextMonth and NextMonth into the loop that covers a long query
// month by month. Many rows hold odd input, because the helpers answer it with a defined text and
// not with an error.
class TstFuncFormats : public QObject
{
    Q_OBJECT
private slots:
    void checkMonth_data();
    void checkMonth();
    void monthSteps_data();
    void monthSteps();
    void queryWalksEveryMonthOnce();
    void initEndTime_data();
    void initEndTime();
    void initStartTime();
    void chooseNextPage_data();
    void chooseNextPage();

    void errorPriceResult_data();
    void errorPriceResult();
    void handleStrDecimal_data();
    void handleStrDecimal();
    void pureDigital_data();
    void pureDigital();
    void moneyFormat_data();
    void moneyFormat();
    void opertime_data();
    void opertime();
    void bigChinese_data();
    void bigChinese();
    void stkDecimal_data();
    void stkDecimal();
};

void TstFuncFormats::checkMonth_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("windowEnd");
    QTest::newRow("same month") << "20240115" << "20240120" << "20240120";
    // A window never leaves the month of its start: from 15 January to 10 March it ends on 31
    // January.
    QTest::newRow("later month") << "20240115" << "20240310" << "20240131";
    QTest::newRow("leap february") << "20240210" << "20240301" << "20240229";
    QTest::newRow("plain february") << "20230210" << "20230301" << "20230228";
    // Years divisible by 100 are leap years only if 400 divides them too, so February has 28 days
    // in 2100 and 29 in 2000.
    QTest::newRow("century not leap") << "21000210" << "21000301" << "21000228";
    QTest::newRow("400 years leap") << "20000210" << "20000301" << "20000229";
    QTest::newRow("year end") << "20241215" << "20250105" << "20241231";
    QTest::newRow("thirty days") << "20240401" << "20240501" << "20240430";
    QTest::newRow("end equal to start") << "20240115" << "20240115" << "20240115";
    // An end that does not lie after the start comes back unchanged and its form is not checked.
    QTest::newRow("end before start kept even malformed") << "20240115" << "2024x" << "2024x";
    // Month 13 has no days, so the day part becomes 00. The input is not rejected, and the caller
    // gets a text that is no date.
    QTest::newRow("invalid month") << "20241310" << "20250101" << "20241300";
}

void TstFuncFormats::checkMonth()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, windowEnd);
    QCOMPARE(CheckMonth(start, end), windowEnd);
}

using DateStep = QString (*)(QString);
// Lets a QVariant hold the function pointer, which a test data column requires.
Q_DECLARE_METATYPE(DateStep)

void TstFuncFormats::monthSteps_data()
{
    QTest::addColumn<DateStep>("step");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("result");
    // Variables of the exact column type are needed: a row takes the type from its argument, and a
    // bare function name would not count as a DateStep.
    const DateStep next = NextMonth, last = LastMonth, lastDay = GetMonthLastDay, firstDay = GetMonthFirstDay;
    QTest::newRow("next over year end") << next << "20241215" << "20250101";
    // The day is dropped and set to 1, so 31 January leads to 1 February and not to a day that
    // does not exist.
    QTest::newRow("next from month end") << next << "20240131" << "20240201";
    // Empty text counts as 0, that is year 0 and month 0. One month on, at day 1, gives 101,
    // written without leading zeros, so the result need not have eight characters.
    QTest::newRow("next of empty") << next << "" << "101";
    QTest::newRow("last over year start") << last << "20240115" << "20231201";
    QTest::newRow("last from month end") << last << "20240331" << "20240201";
    QTest::newRow("last day leap") << lastDay << "20240205" << "20240229";
    QTest::newRow("last day april") << lastDay << "20240415" << "20240430";
    QTest::newRow("last day december") << lastDay << "20231201" << "20231231";
    // For month 13 this helper falls back to day 01, whereas CheckMonth answers with day 00.
    QTest::newRow("last day month 13") << lastDay << "20241305" << "20241301";
    QTest::newRow("last day of empty") << lastDay << "" << "1";
    QTest::newRow("first day") << firstDay << "20240415" << "20240401";
    // A text beyond the number range reads as 0, like any other non-number.
    QTest::newRow("next of huge") << next << "9223372036854771215" << "101";
}

void TstFuncFormats::monthSteps()
{
    QFETCH(DateStep, step);
    QFETCH(QString, date);
    QFETCH(QString, result);
    QCOMPARE(step(date), result);
}

void TstFuncFormats::queryWalksEveryMonthOnce()
{
    // How the history pages cut 20231120..20240310 into windows.
    QStringList windows;
    QString start = "20231120";
    const QString end = "20240310";
    // Five passes are expected. The limit ends the loop if a wrong step would never reach the end
    // date.
    for (int guard = 0; guard < 12; ++guard) {
        const QString windowEnd = CheckMonth(start, end);
        windows << start + "-" + windowEnd;
        // With 0 rows there is no full page, so the dates alone decide. The answer is 1 while the
        // window ends before 20240310, and 0 in the fifth window, where both ends are equal.
        if (ChooseNextPageAndNextMonth(0, windowEnd, end) != 1)
            break;
        // The window ended on the last day of its month, so the first day of the next month
        // follows without a gap or an overlap: 20231130 leads to 20231201.
        start = NextMonth(windowEnd);
    }
    QCOMPARE(windows, QStringList({"20231120-20231130", "20231201-20231231", "20240101-20240131",
                                   "20240201-20240229", "20240301-20240310"}));
}

void TstFuncFormats::initEndTime_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("end");
    // The same day one month later is cut to the length of the target month, here from 31 to 30.
    QTest::newRow("31 march") << QDate(2024, 3, 31) << QDate(2024, 4, 30);
    QTest::newRow("31 july") << QDate(2024, 7, 31) << QDate(2024, 8, 31);
    QTest::newRow("31 october") << QDate(2023, 10, 31) << QDate(2023, 11, 30);
    QTest::newRow("15 december") << QDate(2024, 12, 15) << QDate(2025, 1, 15);
    // The result is the 30th although January has 31 days, while 31 July keeps its day.
    // QDate::addMonths(1) would give the 31st, so it is no drop-in replacement.
    QTest::newRow("31 december") << QDate(2024, 12, 31) << QDate(2025, 1, 30);
    QTest::newRow("30 january leap") << QDate(2024, 1, 30) << QDate(2024, 2, 29);
    QTest::newRow("29 january plain") << QDate(2023, 1, 29) << QDate(2023, 2, 28);
    QTest::newRow("28 january") << QDate(2023, 1, 28) << QDate(2023, 2, 28);
    QTest::newRow("mid month") << QDate(2024, 5, 17) << QDate(2024, 6, 17);
}

void TstFuncFormats::initEndTime()
{
    QFETCH(QDate, today);
    QFETCH(QDate, end);
    QCOMPARE(InitEndTime(today), QDateTime(end, QTime(0, 0)));
}

void TstFuncFormats::initStartTime()
{
    QCOMPARE(InitStartTime(QDate(2024, 2, 29)), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    // This call depends on the clock, so only the parts that hold in every month are checked: day
    // 1 and midnight.
    const QDateTime now = InitStartTime();
    QCOMPARE(now.date().day(), 1);
    QCOMPARE(now.time(), QTime(0, 0));
}

void TstFuncFormats::chooseNextPage_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("windowEnd");
    QTest::addColumn<QString>("queryEnd");
    // The answer -1 means another page of the same window, 1 the next month, and 0 that the query
    // is complete.
    QTest::addColumn<int>("choice");
    // The window has already reached the end of the query, yet a full page of 200 rows still asks
    // for more. The row count therefore takes precedence over the dates.
    QTest::newRow("full page") << 200 << "20240131" << "20240131" << -1;
    QTest::newRow("next month") << 199 << "20240131" << "20240310" << 1;
    QTest::newRow("done") << 199 << "20240310" << "20240310" << 0;
    // The count is compared for equality: 201 rows are not a full page, and the dates decide.
    QTest::newRow("over full page is not a page") << 201 << "20240310" << "20240310" << 0;
}

void TstFuncFormats::chooseNextPage()
{
    QFETCH(int, rows);
    QFETCH(QString, windowEnd);
    QFETCH(QString, queryEnd);
    QFETCH(int, choice);
    QCOMPARE(ChooseNextPageAndNextMonth(rows, windowEnd, queryEnd), choice);
    // Both variants must give the same answer for every row.
    QCOMPARE(ChooseNextPageAndNextMonth2(rows, windowEnd, queryEnd), choice);
}

void TstFuncFormats::errorPriceResult_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("empty") << "" << "0.00";
    QTest::newRow("bare point") << ".5" << "0.5";
    QTest::newRow("minus point") << "-.5" << "-0.5";
    // Only the missing zero before the point is added. The text is not parsed as a number, so
    // nothing is appended after the point.
    QTest::newRow("lone point") << "." << "0.";
    QTest::newRow("lone minus") << "-" << "-";
    QTest::newRow("plain") << "12.30" << "12.30";
}

void TstFuncFormats::errorPriceResult()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(ErrorPriceResult(in), out);
}

void TstFuncFormats::handleStrDecimal_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("out");
    // Rounding would give 12.35.
    QTest::newRow("cut, not rounded") << "12.3456" << 2 << "12.34";
    QTest::newRow("fewer digits") << "12.3" << 2 << "12.3";
    // The kept length is the position of the point plus one plus the count: 2 + 1 + 0 = 3
    // characters, so the point stays. With -1 it is 2 characters and the point goes.
    QTest::newRow("zero keeps point") << "12.3456" << 0 << "12.";
    QTest::newRow("no point") << "12" << 2 << "12";
    QTest::newRow("exact digits") << "1.99" << 2 << "1.99";
    // Adding the position of the point to this count exceeds the int range. The row makes sure
    // that such a sum does not wrap round and cut the text.
    QTest::newRow("huge count") << "12.3" << int(2147483647) << "12.3";
    QTest::newRow("negative count cuts the point") << "12.3456" << -1 << "12";
}

void TstFuncFormats::handleStrDecimal()
{
    QFETCH(QString, in);
    QFETCH(int, decimals);
    QFETCH(QString, out);
    QCOMPARE(HandleStrDecimal(in, decimals), out);
}

void TstFuncFormats::pureDigital_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("digits");
    // Empty text passes, so a caller that needs at least one digit has to test for that itself.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("code") << "600000" << true;
    QTest::newRow("leading blank") << " 600000" << false;
    QTest::newRow("letter") << "60000A" << false;
    QTest::newRow("sign") << "-1" << false;
    QTest::newRow("point") << "1.0" << false;
    // QChar::isDigit accepts these characters, so the check has to compare with 0 to 9 and must
    // not rely on it.
    QTest::newRow("full-width digits") << "６０００" << false;
    QTest::newRow("chinese") << "六" << false;
}

void TstFuncFormats::pureDigital()
{
    QFETCH(QString, text);
    QFETCH(bool, digits);
    QCOMPARE(StringIsPureDigital(text), digits);
    // The same under a code page that lacks the characters.
    QTextCodec* saved = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    // The result is stored and compared only after the codec is restored. A failing QCOMPARE
    // leaves the function at once and would otherwise leave the changed codec to later rows.
    const bool latin1 = StringIsPureDigital(text);
    QTextCodec::setCodecForLocale(saved);
    QCOMPARE(latin1, digits);
}

void TstFuncFormats::moneyFormat_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("three digits") << "123" << "123";
    QTest::newRow("four digits") << "1234" << "1,234";
    // Groups of three are counted leftwards from the point, and the decimals stay as they are.
    QTest::newRow("decimals untouched") << "100000.5" << "100,000.5";
    QTest::newRow("long decimals") << "1234567.891" << "1,234,567.891";
    QTest::newRow("negative") << "-1234567" << "-1,234,567";
    // The sign does not count as a digit. If it did, the four characters before the point would
    // give a comma right after the minus.
    QTest::newRow("negative short") << "-123.45" << "-123.45";
    // A minus inside the number is dropped; the leading one is kept.
    QTest::newRow("leading and inner minus") << "-12-345" << "-12,345";
}

void TstFuncFormats::moneyFormat()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(MoneyDigitalFormat(in), out);
}

void TstFuncFormats::opertime_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Nine digits are hours, minutes, seconds and milliseconds: 12, 34, 56 and 789, the last cut
    // to 78.
    QTest::newRow("nine digits") << "123456789" << "12:34:56.78";
    // Seven or eight digits end in hundredths. The missing leading zero of the hour is supplied,
    // so 9301500 reads as 09, 30, 15 and 00.
    QTest::newRow("seven digits") << "9301500" << "09:30:15.00";
    QTest::newRow("eight digits") << "14253010" << "14:25:30.10";
    QTest::newRow("short") << "930" << "00:00:00.00";
    QTest::newRow("empty") << "" << "00:00:00.00";
    // An impossible time gives 0, which differs from the zero time returned for empty or short
    // text.
    QTest::newRow("hour 25") << "250000000" << "0";
    QTest::newRow("ten characters") << "1234567890" << "0";
    QTest::newRow("letters") << "12a456789" << "0";
    // Nine characters long and valid for a number parser that accepts a sign, so the characters
    // themselves must be checked.
    QTest::newRow("sign") << "+12345678" << "0";
    QTest::newRow("minute 60") << "126000000" << "0";
    QTest::newRow("second 60") << "123460000" << "0";
    // The milliseconds are cut; rounding 999 up would carry into the next day.
    QTest::newRow("last moment of the day") << "235959999" << "23:59:59.99";
}

void TstFuncFormats::opertime()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(OpertimeFormat(in), out);
}

void TstFuncFormats::bigChinese_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "零";
    QTest::newRow("5") << 5 << "五";
    // A leading ten is written without 一, as in 十万 for 100000. After a higher digit the 一 stays:
    // 110 gives 一百一十.
    QTest::newRow("10") << 10 << "十";
    QTest::newRow("19") << 19 << "十九";
    QTest::newRow("20") << 20 << "二十";
    QTest::newRow("101") << 101 << "一百零一";
    QTest::newRow("110") << 110 << "一百一十";
    QTest::newRow("1005") << 1005 << "一千零五";
    QTest::newRow("1010") << 1010 << "一千零一十";
    QTest::newRow("10001") << 10001 << "一万零一";
    // The number splits into groups of four digits, 1 and 0500. The missing thousand of the lower
    // group is marked with a single 零.
    QTest::newRow("10500") << 10500 << "一万零五百";
    QTest::newRow("100000") << 100000 << "十万";
    QTest::newRow("150000") << 150000 << "十五万";
    QTest::newRow("123456") << 123456 << "十二万三千四百五十六";
    QTest::newRow("1000001") << 1000001 << "一百万零一";
    QTest::newRow("1010000") << 1010000 << "一百零一万";
    QTest::newRow("1200000") << 1200000 << "一百二十万";
    QTest::newRow("12000000") << 12000000 << "一千二百万";
    // The groups are 1, 0000 and 0001. The empty middle group gets no 万, and the whole run of
    // zeros gives one 零.
    QTest::newRow("100000001") << 100000001 << "一亿零一";
    QTest::newRow("100000500") << 100000500 << "一亿零五百";
    QTest::newRow("120000000") << 120000000 << "一亿二千万";
    // In front of 亿 the leading 一 is kept, unlike in 十万.
    QTest::newRow("1000000000") << 1000000000 << "一十亿";
    QTest::newRow("1200000000") << 1200000000 << "一十二亿";
    QTest::newRow("2000000000") << 2000000000 << "二十亿";
    QTest::newRow("max") << 2147483647 << "二十一亿四千七百四十八万三千六百四十七";
    QTest::newRow("negative") << -101 << "负一百零一";
    // Written as a subtraction because 2147483648 does not fit an int literal. Its positive
    // counterpart does not fit an int either, so the function cannot simply negate its argument in
    // that type.
    QTest::newRow("min") << int(-2147483647 - 1) << "负二十一亿四千七百四十八万三千六百四十八";
}

void TstFuncFormats::bigChinese()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(NumberToBigChinese(n), text);
}

void TstFuncFormats::stkDecimal_data()
{
    QTest::addColumn<QString>("market");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("decimals");
    QTest::newRow("empty code") << "D" << "" << 2;
    QTest::newRow("five characters") << "1" << "00700" << 3;
    // The code is the same as in the next row, so the market alone makes the difference between 3
    // and 2 decimals.
    QTest::newRow("B shares") << "D" << "600000" << 3;
    QTest::newRow("shanghai") << "1" << "600000" << 2;
    QTest::newRow("shenzhen") << "2" << "000001" << 2;
    QTest::newRow("star") << "1" << "688001" << 2;
    QTest::newRow("chinext") << "2" << "300750" << 2;
    // Market 2 gives 2 decimals for 000001 and 300750 but 3 here, so the leading digits of the
    // code matter as well.
    QTest::newRow("fund") << "2" << "159915" << 3;
    QTest::newRow("eight characters") << "J" << "10001234" << 4;
}

void TstFuncFormats::stkDecimal()
{
    QFETCH(QString, market);
    QFETCH(QString, code);
    QFETCH(int, decimals);
    QCOMPARE(getStkDecimal(market, code), decimals);
}

QTEST_GUILESS_MAIN(TstFuncFormats)
#include "tst_funcformats.moc"
