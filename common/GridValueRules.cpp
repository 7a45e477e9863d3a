/*
 * Turns cell text into typed values, row signs and sort keys. The parsing is Qt's
 * locale-independent kind, which gives 0 for text it can't read.
 */
#include "GridValueRules.h"

#include <limits>

QVariant GridValueRules::typedValue(const QString& text, int kind)
{
    switch (kind) {
    case 0:
        return text.toInt(nullptr, 10) != 0;
    case 1:
        return text.toInt(nullptr, 10);
    case 2:
        return text.toDouble();
    default:
        return text;
    }
}

int GridValueRules::rowSign(const QString& text, const QString& buyMark, const QString& sellMark)
{
    const double value = text.toDouble();
    if (value > 0.0)
        return 1;
    // Every text contains the empty string, so without the isEmpty test an unset mark would give
    // each remaining row this sign.
    if (!buyMark.isEmpty() && text.contains(buyMark))
        return 1;
    if (value < 0.0)
        return -1;
    if (!sellMark.isEmpty() && text.contains(sellMark))
        return -1;
    return 0;
}

double GridValueRules::sortNumber(QString text)
{
    // "12:30:05" sorts as 123005 and "1,234.5" as 1234.5.
    text.remove(QLatin1Char(':'));
    text.remove(QLatin1Char(','));
    if (text.isEmpty())
        return std::numeric_limits<double>::max();
    return text.toDouble();
}

qlonglong GridValueRules::sortInteger(const QString& text)
{
    return text.toLongLong(nullptr, 10);
}
