/*
 * Maps a stock's market and board to the order types it offers, and maps a list position to the
 * code sent and back. The static tables are the shared source: a list's texts, the code lookups
 * and the price rules all rely on an item having the same index everywhere. A form picks a list,
 * shows its items, then uses the chosen index for both the order code and the handling of the
 * price box. Side 0 is a buy and any other value a sell throughout.
 */
#include "OrderTypes.h"

#include "BoardRules.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CWtModule", text);
}

// The text is a translation source, passed through tr only when a list is built; the two codes are
// sent as they stand.
struct OrderType
{
    const char* text;
    const char* buy;
    const char* sell;
};

// Every order type, in the order the lists offer them.
const OrderType kLimit = {"限价委托", "0B", "0S"};
const OrderType kCounterBest = {"市价-对手方最优", "0a", "0f"};
const OrderType kOwnBest = {"市价-本方最优", "0b", "0g"};
const OrderType kFiveCancel = {"市价-五档成交剩余撤销", "0d", "0i"};
const OrderType kImmediateCancel = {"市价-即时成交剩余撤销", "0c", "0h"};
const OrderType kAllOrNone = {"市价-全额成交或撤销", "0e", "0j"};
const OrderType kFiveToLimit = {"市价-五档成交剩余转限", "0q", "0r"};
const OrderType kAfterHours = {"盘后-当日收盘价撮合", "1b", "1s"};

// The after-hours item has to stay last, because the plain Shenzhen list is this table cut to six.
// Moving or inserting an item also shifts the fixed positions in afterHoursItemOf and priceRuleOf.
const OrderType* const kShenzhen[] = {&kLimit, &kCounterBest, &kOwnBest, &kFiveCancel,
                                      &kImmediateCancel, &kAllOrNone, &kAfterHours};
const OrderType* const kShanghai[] = {&kLimit, &kFiveCancel, &kFiveToLimit};
// A remembered code is looked up on the main board with the after-hours
// item behind the list, where no item stands: it then selects nothing.
const OrderType* const kShanghaiLookup[] = {&kLimit, &kFiveCancel, &kFiveToLimit, &kAfterHours};
const OrderType* const kStar[] = {&kLimit, &kCounterBest, &kOwnBest, &kFiveCancel, &kFiveToLimit,
                                  &kAfterHours};

struct Table
{
    const OrderType* const* items;
    int size;
};

// The array length is deduced as the default size; a smaller size offers only the leading items,
// and a larger one would read past the array.
template <int N>
Table tableOf(const OrderType* const (&items)[N], int size = N)
{
    return {items, size};
}

bool isShenzhen(const QString& market)
{
    return market == QLatin1String("2") || market == QLatin1String("H");
}

bool isShanghai(const QString& market)
{
    return market == QLatin1String("1") || market == QLatin1String("D");
}

Table itemsOf(OrderTypeList list)
{
    switch (list) {
    case OrderTypeList::Shenzhen: return tableOf(kShenzhen, 6);
    case OrderTypeList::ShenzhenChiNext: return tableOf(kShenzhen);
    case OrderTypeList::ShanghaiMain: return tableOf(kShanghai);
    case OrderTypeList::Star: return tableOf(kStar);
    case OrderTypeList::Unknown: break;
    }
    return {nullptr, 0};
}

// The code tables by which items are looked up and sent: Shenzhen knows its
// seven items whatever the board.
Table codeTableOf(const QString& market, bool star)
{
    if (isShenzhen(market))
        return tableOf(kShenzhen);
    if (isShanghai(market))
        return star ? tableOf(kStar) : tableOf(kShanghai);
    return {nullptr, 0};
}

} // namespace

OrderTypeList orderTypeListOf(const QString& market, const QString& submkttype)
{
    if (isShenzhen(market)) {
        const bool chinext = submkttype == QLatin1String("0003") || submkttype == QLatin1String("0037");
        return chinext ? OrderTypeList::ShenzhenChiNext : OrderTypeList::Shenzhen;
    }
    if (isShanghai(market))
        return submkttype == QLatin1String("0KSH") ? OrderTypeList::Star : OrderTypeList::ShanghaiMain;
    return OrderTypeList::Unknown;
}

QStringList orderTypeItems(OrderTypeList list, bool batch)
{
    // A batch offers the limit order alone, whatever the list, even for an unknown market.
    if (batch)
        return {tr(kLimit.text)};
    const Table table = itemsOf(list);
    QStringList texts;
    for (int i = 0; i < table.size; ++i)
        texts << tr(table.items[i]->text);
    return texts;
}

int afterHoursItemOf(OrderTypeList list)
{
    // These are positions in the tables above, counted from 0: the seventh item of kShenzhen and
    // the sixth of kStar.
    if (list == OrderTypeList::ShenzhenChiNext)
        return 6;
    if (list == OrderTypeList::Star)
        return 5;
    return -1;
}

QString sellTwinOf(const QString& code)
{
    // Buy codes are swapped for the sell code of the same type, so "0d" gives "0i". Five-to-limit
    // is not in the Shenzhen table and is tested on its own; a code that matches nothing, such as
    // one that is already a sell code, comes back unchanged.
    for (const OrderType* type : kShenzhen) {
        if (code == QLatin1String(type->buy))
            return QLatin1String(type->sell);
    }
    if (code == QLatin1String(kFiveToLimit.buy))
        return QLatin1String(kFiveToLimit.sell);
    return code;
}

int orderTypeIndexOf(const QString& market, const QString& submkttype, int side, const QString& code)
{
    // The search compares sell codes only, so a buy code is converted first. With market "1", a
    // main board stock, side 0 and code "0q", the twin is "0r", found at index 2.
    const QString sellCode = side == 0 ? sellTwinOf(code) : code;
    // Only the first character names the exchange here, so a longer market text is accepted too.
    const QString exchange = market.left(1);
    const bool star = submkttype == QLatin1String("0KSH");
    const Table table = isShanghai(exchange) && !star ? tableOf(kShanghaiLookup) : codeTableOf(exchange, star);
    // Index 0, the limit order, is also what an unknown code gives.
    for (int i = 1; i < table.size; ++i) {
        if (sellCode == QLatin1String(table.items[i]->sell))
            return i;
    }
    return 0;
}

QString orderTypeCodeOf(const QString& market, const QString& submkttype, int side, int index)
{
    const bool star = submkttype == QLatin1String("0KSH") || submkttype == QLatin1String("1KSH");
    const Table table = codeTableOf(market, star);
    // An unknown market has a table of size 0, so every index ends here with an empty code. The
    // same index can mean different types: for a sell, index 2 gives "0r" on the Shanghai main
    // board but "0g" in Shenzhen.
    if (index < 0 || index >= table.size)
        return QString();
    const OrderType* type = table.items[index];
    return QLatin1String(side == 0 ? type->buy : type->sell);
}

PriceRule priceRuleOf(const QString& submkttype, int index)
{
    // The rule starts from the defaults of PriceRule and each branch changes only what differs, so
    // index 0 on an ordinary board returns those defaults untouched.
    PriceRule rule;
    const bool star = submkttype == QLatin1String("0KSH") || submkttype == QLatin1String("1KSH");
    const bool chinext = submkttype == QLatin1String("0003") || submkttype == QLatin1String("0037");
    const int afterHours = star ? 5 : (chinext ? 6 : -1);
    if (star || chinext) {
        if (index == 0) {
            rule.label = PriceRule::LabelUnchanged;
            rule.price = PriceRule::ReferenceText;
            return rule;
        }
        if (index == afterHours) {
            rule.kind = PriceRule::AfterHours;
            rule.price = PriceRule::AfterHoursPrice;
            rule.lockEnabled = false;
            return rule;
        }
        rule.kind = PriceRule::Market;
        rule.lockEnabled = false;
        // A STAR market order keeps the price box in use for a protection price, while a ChiNext
        // one clears and disables it and shows the placeholder.
        if (star) {
            rule.label = PriceRule::LabelProtection;
            rule.price = PriceRule::Protection;
        } else {
            rule.price = PriceRule::Cleared;
            rule.priceEnabled = false;
            rule.marketPlaceholder = true;
        }
        return rule;
    }
    // Other boards have no after-hours case: any index above 0 is a market order without a price.
    if (index > 0) {
        rule.kind = PriceRule::Market;
        rule.price = PriceRule::Cleared;
        rule.priceEnabled = false;
        rule.marketPlaceholder = true;
        rule.lockEnabled = false;
    }
    return rule;
}

QString orderButtonText(PriceRule::Kind kind, int side)
{
    const bool buy = side == 0;
    switch (kind) {
    case PriceRule::Market: return buy ? tr("市价买入") : tr("市价卖出");
    case PriceRule::AfterHours: return buy ? tr("盘后买入") : tr("盘后卖出");
    case PriceRule::Limit: break;
    }
    return buy ? tr("限价买入") : tr("限价卖出");
}

QString marketOrderPlaceholder()
{
    return tr("市价委托");
}

double starProtectionPrice(int side, const QString& refPriceText, const QString& upPrice,
                           const QString& downPrice)
{
    const double reference = priceValueOf(refPriceText);
    if (side == 0) {
        const double up = priceValueOf(upPrice);
        // A buy may go 20% above the reference but not past the upper limit: reference 10.00 with
        // limit 11.50 gives 12.00, cut to 11.50. The sell side mirrors this with 20% below and the
        // lower limit as floor. The result is not rounded here.
        const double raised = reference * 1.2;
        return raised >= up ? up : raised;
    }
    const double down = priceValueOf(downPrice);
    const double lowered = reference * 0.8;
    return down >= lowered ? down : lowered;
}
