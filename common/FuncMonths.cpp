// Calendar-month windows on the counter's "yyyyMMdd" date texts.
#include "Func.h"

namespace {

// A date text read as a whole decimal number: 0 when it is none or lies
// beyond the int range, so the date arithmetic below cannot overflow.
qlonglong dateNumber(const QString& text)
{
    return text.toInt();
}

// Splits the number by division: 20240315 gives year 2024, month 3 and day 15. Nothing checks that
// the date exists, and an unreadable text gives zeros throughout.
struct Ymd {
    explicit Ymd(const QString& text)
    {
        const qlonglong n = dateNumber(text);
        year = n / 10000;
        month = (n / 100) % 100;
        day = n % 100;
        number = n;
    }
    qlonglong year, month, day, number;
};

QString dateText(qlonglong year, qlonglong month, qlonglong day)
{
    return QString::number(year * 10000 + month * 100 + day);
}

bool isLeapYear(qlonglong year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

// Days of the month; 0 for a month outside 1 to 12.
int daysInMonth(qlonglong year, qlonglong month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace

// Cuts a query range down to the month of its start: 20240115 to 20240310 gives 20240131. An end
// in the same month, or not after the start, is returned unchanged. NextMonth of the result is
// then the first day of the following window.
QString CheckMonth(QString start, QString end)
{
    const Ymd from(start);
    const Ymd to(end);
    if (to.number <= from.number || (to.year == from.year && to.month == from.month))
        return end;
    return dateText(from.year, from.month, daysInMonth(from.year, from.month));
}

QString NextMonth(QString date)
{
    const Ymd d(date);
    // December rolls over into the next year: 20241215 gives 20250101.
    return d.month == 12 ? dateText(d.year + 1, 1, 1) : dateText(d.year, d.month + 1, 1);
}

QString LastMonth(QString date)
{
    const Ymd d(date);
    return d.month == 1 ? dateText(d.year - 1, 12, 1) : dateText(d.year, d.month - 1, 1);
}

QString GetMonthLastDay(QString date)
{
    const Ymd d(date);
    const int days = daysInMonth(d.year, d.month);
    // A month outside 1 to 12 has no days and falls back to day 1.
    return dateText(d.year, d.month, days ? days : 1);
}

QString GetMonthFirstDay(QString date)
{
    const Ymd d(date);
    return dateText(d.year, d.month, 1);
}

QDateTime InitStartTime(const QDate& today)
{
    return QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
}

// The same day one month later, moved back where the next month is too short: 31 January 2023
// gives 28 February, and 31 March gives 30 April. QDate would be invalid for a day the month
// lacks.
QDateTime InitEndTime(const QDate& today)
{
    const int y = today.year();
    const int m = today.month();
    const int d = today.day();
    QDate end;
    // Only January needs the leap-year test, as only its next month varies in length.
    if (m == 1 && d >= 29)
        end = QDate(y, 2, isLeapYear(y) ? 29 : 28);
    else if (m == 12)
        end = QDate(y + 1, 1, d == 31 ? 30 : d);
    else if (d == 31 && (m == 3 || m == 5 || m == 8 || m == 10))
        end = QDate(y, m + 1, 30);
    else
        end = QDate(y, m + 1, d);
    return QDateTime(end, QTime(0, 0));
}

QDateTime InitStartTime()
{
    return InitStartTime(QDate::currentDate());
}

QDateTime InitEndTime()
{
    return InitEndTime(QDate::currentDate());
}

int ChooseNextPageAndNextMonth(int rows, const QString& windowEnd, const QString& queryEnd)
{
    // Exactly 200 rows count as a full page, so more may follow and the same window is asked again
    // before the month moves on.
    if (rows == 200)
        return -1;
    // Compared as numbers; an unreadable date counts as 0.
    return dateNumber(windowEnd) < dateNumber(queryEnd) ? 1 : 0;
}

int ChooseNextPageAndNextMonth2(int rows, const QString& windowEnd, const QString& queryEnd)
{
    return ChooseNextPageAndNextMonth(rows, windowEnd, queryEnd);
}
