#pragma once
// The quote panel's arithmetic: quote maps from pushed quotes and from the
// counter quote, the level colour rule, the level rows of the list, the
// cumulative volume of a click and the record's units.
#include "lumotrade_global.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

using QuoteMap = QMap<QString, QString>;

namespace QuoteRules {

// Colour styles of a level or a summary price.
enum Style { Rising = 0, Unchanged = 1, Falling = 2 };

// The quote map of a "QuoteChanged" object: summary values as they come
// ("zaf" without "%"), level prices with six significant digits, level
// volumes as they come. Values that are not JSON strings count as empty.
LUMO_EXPORT QuoteMap fromPush(const QJsonObject& quote);

// The quote map of the counter quote's rows (the last row wins): level
// volumes from shares to whole lots, "zf" computed from last and close.
// value(row, field) gives a field's text, empty when absent.
LUMO_EXPORT QuoteMap fromCounterRows(int rowCount, const std::function<QString(int, const char*)>& value);

// Level volumes of a quote map given in shares, turned into whole lots.
LUMO_EXPORT QuoteMap volumesInLots(QuoteMap quote);

// A share count as whole lots of 100, truncated; "0" for a text that is not
// a whole number.
LUMO_EXPORT QString sharesToLots(const QString& shares);
LUMO_EXPORT QString sharesToLots(int64_t shares);

// (last - close) x 100 / close with six significant digits; "0" when the
// close is 0.
LUMO_EXPORT QString changePercent(double last, double close);

// The level colour rule against the previous close: a missing or zero
// price (below 0.0001) is unchanged.
LUMO_EXPORT Style levelStyle(double price, double reference);
// The same on the record's integer prices (a price of 0 or below is unchanged).
LUMO_EXPORT Style levelStyle(int64_t price, int64_t reference);
// Summary colour: above, equal, below the reference.
LUMO_EXPORT Style compareStyle(double value, double reference);

// A price with the given decimals (fixed notation).
LUMO_EXPORT QString priceText(double price, int decimals);
// A record price (x 10,000) with the given decimals.
LUMO_EXPORT QString recordPriceText(int64_t price, int decimals);

// The level list: n levels per side give 2n rows; row r < n is ask level
// n - r, row n + j bid level j + 1.
struct Level
{
    bool bid = false;
    int level = 0;    // 1 = best; 0 for a row outside the list
};
LUMO_EXPORT Level levelOfRow(int row, int levelCount);
// The row of a level, -1 when the list does not show it.
LUMO_EXPORT int rowOfLevel(bool bid, int level, int levelCount);
// The order form numbers rows as a five-level list (0..4 ask 5..1, 5..9
// bid 1..5, -1 none); the panel's row of the same level.
LUMO_EXPORT int panelRowOfFormRow(int formRow, int levelCount);
// The rows whose volumes a click on row sums: from the best level of the
// clicked side to the clicked level. first > last for a row outside.
struct RowRange
{
    int first = 0;
    int last = -1;
};
LUMO_EXPORT RowRange cumulativeRows(int row, int levelCount);
// Fixed height of the level list.
LUMO_EXPORT int listHeight(int levelCount);

// A label's volume text as a count ("-" and anything not whole is 0).
LUMO_EXPORT int64_t volumeCount(const QString& text);
// The sum of volume texts, held at the 64-bit bounds.
LUMO_EXPORT int64_t sumVolumes(const QStringList& texts);

} // namespace QuoteRules
