// Number, money and time texts of the counter, made fit for display.
#include "Func.h"

#include <QTime>

QString ErrorPriceResult(QString number)
{
    if (number.isEmpty())
        return QStringLiteral("0.00");
    if (number.startsWith(QLatin1Char('.')))
        number.prepend(QLatin1Char('0'));
    if (number.startsWith(QLatin1String("-.")))
        number.insert(1, QLatin1Char('0'));
    return number;
}

QString HandleStrDecimal(QString number, int decimals)
{
    const int point = number.indexOf(QLatin1Char('.'));
    if (point < 0)
        return number;
    // In 64 bits, so a huge count cannot overflow; a count that would keep
    // fewer than no characters cuts nothing.
    const qint64 keep = qint64(point) + decimals + 1;
    if (keep >= 0 && keep <= number.size())
        return number.left(int(keep));
    return number;
}

bool StringIsPureDigital(QString text)
{
    // Only ASCII digits count; every other character, in any local code
    // page, is a non-digit.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString MoneyDigitalFormat(QString number)
{
    if (number.isEmpty())
        return number;
    const bool negative = number.startsWith(QLatin1Char('-'));
    if (negative)
        number.remove(QLatin1Char('-'));
    int p = number.indexOf(QLatin1Char('.'));
    if (p < 0)
        p = number.size();
    while (p >= 4) {
        p -= 3;
        number.insert(p, QLatin1Char(','));
    }
    return negative ? QLatin1Char('-') + number : number;
}

QString OpertimeFormat(QString time)
{
    if (time.size() == 7)
        time.prepend(QLatin1Char('0'));
    if (time.size() == 8)
        time.append(QLatin1Char('0'));
    if (time.size() < 7)
        time = QStringLiteral("000000000");
    // Only nine plain digits read as a time of day (hours, minutes, seconds
    // and thousandths); anything else reads as no time, written "0". Read
    // by hand: the date-time parser consults the local time zone on every
    // call, which a grid of thousands of rows pays for dearly.
    if (time.size() != 9 || !StringIsPureDigital(time))
        return QStringLiteral("0");
    const auto two = [&time](int at) { return time.at(at).digitValue() * 10 + time.at(at + 1).digitValue(); };
    if (two(0) > 23 || two(2) > 59 || two(4) > 59)
        return QStringLiteral("0");
    // The hundredths: the first two digits of the thousandths.
    return time.left(2) + QLatin1Char(':') + time.mid(2, 2) + QLatin1Char(':') + time.mid(4, 2) + QLatin1Char('.')
           + time.mid(6, 2);
}

namespace {

const QChar* digitTexts()
{
    static const QChar digits[] = {u'零', u'一', u'二', u'三', u'四', u'五', u'六', u'七', u'八', u'九'};
    return digits;
}

QString unitOf(int position)
{
    static const char16_t units[] = {0, u'十', u'百', u'千', u'万', u'十', u'百', u'千', u'亿', u'十', u'百', u'千'};
    return units[position] ? QString(QChar(units[position])) : QString();
}

// n > 0, at most ten digits.
QString positiveToChinese(const QString& digits)
{
    const int length = digits.size();
    int last = length - 1;
    while (digits.at(last) == QLatin1Char('0'))
        --last;
    QString out;
    bool previousZero = false;
    for (int i = 0; i <= last; ++i) {
        const int d = digits.at(i).digitValue();
        const int position = length - 1 - i;
        if (d != 0) {
            if (!(i == 0 && d == 1 && (length == 2 || length == 6)))
                out += digitTexts()[d];
            out += unitOf(position);
        } else if (position == 4 || position == 8) {
            out += unitOf(position) + digitTexts()[0];
        } else if (!previousZero) {
            out += digitTexts()[0];
        }
        previousZero = d == 0;
    }
    // Trailing zeros that cover a group boundary still close the group.
    const int lastPosition = length - 1 - last;
    if (lastPosition > 8)
        out += unitOf(8);
    else if (lastPosition > 4 && lastPosition < 8)
        out += unitOf(4);
    static const char16_t* const merges[][2] = {
        {u"零十", u"十"}, {u"零百", u"百"}, {u"零千", u"千"}, {u"零万", u"万"}, {u"亿万", u"亿"},
    };
    for (const auto& m : merges)
        out.replace(QString::fromUtf16(m[0]), QString::fromUtf16(m[1]));
    return out;
}

} // namespace

QString NumberToBigChinese(int count)
{
    if (count == 0)
        return QString(digitTexts()[0]);
    if (count < 0) {
        // Written as 负 and the magnitude; INT_MIN's magnitude fits in qint64.
        const qint64 magnitude = -qint64(count);
        return QStringLiteral("负") + positiveToChinese(QString::number(magnitude));
    }
    return positiveToChinese(QString::number(count));
}

int getStkDecimal(QString market, QString code)
{
    if (code.isEmpty())
        return 2;
    if (code.size() == 5)
        return 3;
    if (market == QLatin1String("D"))
        return 3;
    static const char* const twoDecimals[] = {"60", "00", "68", "30"};
    for (const char* prefix : twoDecimals) {
        if (code.startsWith(QLatin1String(prefix)))
            return 2;
    }
    return code.size() == 8 ? 4 : 3;
}
