/*
 * Brings pushed quotes and counter rows to one map with the same keys, such as buy_price1 and
 * sale_amount5, so that later code need not know the source. The remaining functions are free of
 * state: they choose colour styles, format prices, and convert between list rows and levels. Both
 * the form's row numbers and the range of a click go through that row and level conversion.
 */
#include "QuoteRules.h"

#include <QJsonArray>
#include <QJsonValue>

#include <limits>

namespace QuoteRules {

namespace {

const char* const kLevelKeys[] = {"buy_price", "buy_amount", "sale_price", "sale_amount"};
constexpr int kQuoteLevels = 5;

// The 'g' format drops trailing zeros, so 12.340 gives "12.34", and it switches to an exponent
// from 1000000 on.
QString significant(double value)
{
    return QString::number(value, 'g', 6);
}

// A missing key, a short array or an entry that is no string ends as an empty text, so no length
// check is needed. fromPush then turns an empty price into "0" but leaves an empty volume empty.
QString arrayText(const QJsonObject& quote, const char* key, int index)
{
    return quote.value(QLatin1String(key)).toArray().at(index).toString();
}

} // namespace

QuoteMap fromPush(const QJsonObject& quote)
{
    QuoteMap map;
    const auto text = [&quote](const char* key) { return quote.value(QLatin1String(key)).toString(); };
    map.insert(QStringLiteral("last_price"), text("now"));
    map.insert(QStringLiteral("close_price"), text("close"));
    map.insert(QStringLiteral("open_price"), text("open"));
    map.insert(QStringLiteral("high_price"), text("high"));
    map.insert(QStringLiteral("low_price"), text("low"));
    map.insert(QStringLiteral("up_price"), text("limit_up"));
    map.insert(QStringLiteral("down_price"), text("limit_down"));
    map.insert(QStringLiteral("zf"), text("zaf").remove(QLatin1Char('%')));
    for (int i = 0; i < kQuoteLevels; ++i) {
        const QString level = QString::number(i + 1);
        map.insert(QStringLiteral("buy_price") + level, significant(arrayText(quote, "buy_price", i).toDouble()));
        map.insert(QStringLiteral("buy_amount") + level, arrayText(quote, "buy_vol", i));
        map.insert(QStringLiteral("sale_price") + level, significant(arrayText(quote, "sell_price", i).toDouble()));
        map.insert(QStringLiteral("sale_amount") + level, arrayText(quote, "sell_vol", i));
    }
    return map;
}

QuoteMap fromCounterRows(int rowCount, const std::function<QString(int, const char*)>& value)
{
    QuoteMap map;
    for (int row = 0; row < rowCount; ++row) {
        for (int level = 1; level <= kQuoteLevels; ++level) {
            for (const char* key : kLevelKeys) {
                const QString name = QLatin1String(key) + QString::number(level);
                // The field name lives in a temporary that ends with this statement, so value must
                // not keep the pointer.
                const QString text = value(row, name.toLatin1().constData());
                const bool amount = name.contains(QLatin1String("amount"));
                map.insert(name, amount ? sharesToLots(text) : text);
            }
        }
        for (const char* key : {"last_price", "open_price", "close_price", "high_price", "low_price"})
            map.insert(QLatin1String(key), value(row, key));
        // Reads back two prices inserted by the loop above, so it must stay after it.
        map.insert(QStringLiteral("zf"), changePercent(map.value(QStringLiteral("last_price")).toDouble(),
                                                       map.value(QStringLiteral("close_price")).toDouble()));
    }
    return map;
}

// Works on its own copy of the map. A second pass would divide again: 25000 shares give 250, then
// 2.
QuoteMap volumesInLots(QuoteMap quote)
{
    for (auto it = quote.begin(); it != quote.end(); ++it) {
        if (it.key().startsWith(QLatin1String("buy_amount")) || it.key().startsWith(QLatin1String("sale_amount")))
            it.value() = sharesToLots(it.value());
    }
    return quote;
}

QString sharesToLots(const QString& shares)
{
    bool ok = false;
    const qlonglong count = shares.toLongLong(&ok, 10);
    return sharesToLots(ok ? int64_t(count) : 0);
}

QString sharesToLots(int64_t shares)
{
    return QString::number(shares / 100);
}

QString changePercent(double last, double close)
{
    if (close == 0.0)
        return QStringLiteral("0");
    return significant((last - close) * 100.0 / close);
}

Style levelStyle(double price, double reference)
{
    // Without this test a level with no price would compare below the reference and come out as
    // Falling; compareStyle makes no such exception.
    if (price < 0.0001)
        return Unchanged;
    return compareStyle(price, reference);
}

Style levelStyle(int64_t price, int64_t reference)
{
    if (price <= 0)
        return Unchanged;
    if (price > reference)
        return Rising;
    return price == reference ? Unchanged : Falling;
}

Style compareStyle(double value, double reference)
{
    if (value > reference)
        return Rising;
    return value == reference ? Unchanged : Falling;
}

QString priceText(double price, int decimals)
{
    return QString::number(price, 'f', qBound(0, decimals, 10));
}

QString recordPriceText(int64_t price, int decimals)
{
    // 123400 with two decimals gives "12.34".
    return priceText(double(price) / 10000.0, decimals);
}

Level levelOfRow(int row, int levelCount)
{
    Level level;
    if (row < 0 || row >= 2 * levelCount)
        return level;
    level.bid = row >= levelCount;
    // With five levels, row 0 is ask 5, row 4 is ask 1 and row 5 is bid 1.
    level.level = level.bid ? row - levelCount + 1 : levelCount - row;
    return level;
}

int rowOfLevel(bool bid, int level, int levelCount)
{
    if (level < 1 || level > levelCount)
        return -1;
    return bid ? levelCount + level - 1 : levelCount - level;
}

int panelRowOfFormRow(int formRow, int levelCount)
{
    if (formRow < 0 || formRow >= 2 * kQuoteLevels)
        return -1;
    const bool bid = formRow >= kQuoteLevels;
    const int level = bid ? formRow - kQuoteLevels + 1 : kQuoteLevels - formRow;
    // Form row 3 is ask 2: row 8 of a ten-level list, row 1 of a three-level list, and -1 when one
    // level is shown.
    return rowOfLevel(bid, level, levelCount);
}

RowRange cumulativeRows(int row, int levelCount)
{
    const Level level = levelOfRow(row, levelCount);
    if (level.level == 0)
        return RowRange();
    if (level.bid)
        return RowRange{levelCount, row};
    // The best levels meet in the middle of the list, so an ask range starts at the click and a
    // bid range ends there. With five levels, row 2 gives rows 2 to 4 and row 7 gives rows 5 to 7.
    return RowRange{row, levelCount - 1};
}

int listHeight(int levelCount)
{
    if (levelCount == 1 || levelCount == 3)
        return 138;
    return levelCount == 10 ? 460 : 210;
}

int64_t volumeCount(const QString& text)
{
    bool ok = false;
    const qlonglong count = text.toLongLong(&ok, 10);
    return ok ? int64_t(count) : 0;
}

int64_t sumVolumes(const QStringList& texts)
{
    int64_t sum = 0;
    for (const QString& text : texts) {
        const int64_t count = volumeCount(text);
        // The room left is tested before adding, because signed overflow is undefined. A sum held
        // at one bound still moves when a count of the other sign follows.
        if (count > 0 && sum > std::numeric_limits<int64_t>::max() - count)
            sum = std::numeric_limits<int64_t>::max();
        else if (count < 0 && sum < std::numeric_limits<int64_t>::min() - count)
            sum = std::numeric_limits<int64_t>::min();
        else
            sum += count;
    }
    return sum;
}

} // namespace QuoteRules
