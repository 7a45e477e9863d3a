#pragma once
// Sums of counter quantities and money that stop at the edge of their type
// instead of overflowing: a counter may answer any figure, and a total of
// several of them must neither wrap nor become infinite.
#include "lumotrade_global.h"

#include <QtGlobal>

// a + b, held within the 64-bit range.
LUMO_EXPORT qint64 saturatingAdd(qint64 a, qint64 b);
// a + b, held within the finite doubles; a term that is not a number adds
// nothing.
LUMO_EXPORT double saturatingAdd(double a, double b);
