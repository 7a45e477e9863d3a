/*
 * Adds two numbers and clamps the result at the limits of their type.
 */
#include "SaturatingAdd.h"

#include <cmath>
#include <limits>

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum overflows only when both terms have the same sign, so the sign of b tells which limit
    // was passed.
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

double saturatingAdd(double a, double b)
{
    const double most = std::numeric_limits<double>::max();
    if (std::isnan(a))
        a = 0;
    if (std::isnan(b))
        b = 0;
    const double sum = a + b;
    if (std::isnan(sum))   // the two infinities of opposite sign
        return 0;
    return qBound(-most, sum, most);
}
