#pragma once
// How grid and table cells read their texts: typed values by column kind,
// the sign of a row for its colour, and the numbers that tables sort by.
#include "lumotrade_global.h"

#include <QString>
#include <QVariant>

class LUMO_EXPORT GridValueRules
{
public:
    // Kind 0 a truth value, 1 a whole number, 2 a decimal, anything else the
    // text itself. Texts that are not numbers read as 0.
    static QVariant typedValue(const QString& text, int kind);

    // +1 rising or buying, -1 falling or selling, 0 neither: a positive
    // number, then a text holding buyMark, then a negative number, then a
    // text holding sellMark.
    static int rowSign(const QString& text, const QString& buyMark, const QString& sellMark);

    // An amount, price or time as a table sorts it: ':' and ',' dropped,
    // read as a number (0 when it is not one); an empty text is the largest
    // finite double, so empty cells sort last.
    static double sortNumber(QString text);
    // A whole number as a table sorts it (0 when it is not one).
    static qlonglong sortInteger(const QString& text);
};
