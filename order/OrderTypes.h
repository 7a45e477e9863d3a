#pragma once
// Order types per exchange and board: the items an order form offers, the
// "bsflag" code of each item on either side, the remembered code's item, the
// after-hours window, and what choosing an item does to the price.
//
// Side 0 is the buy form; any other side uses the sell codes.
#include "lumotrade_global.h"

#include <QString>
#include <QStringList>

enum class OrderTypeList {
    Unknown,          // neither Shanghai nor Shenzhen: the offered list stays as it is
    Shenzhen,         // market "2" or "H", main board
    ShenzhenChiNext,  // market "2" or "H", board "0003" or "0037"
    ShanghaiMain,     // market "1" or "D"
    Star              // market "1" or "D", board "0KSH"
};

LUMO_EXPORT OrderTypeList orderTypeListOf(const QString& market, const QString& submkttype);
// The item texts of a list, translated; a batch form offers the limit order only.
LUMO_EXPORT QStringList orderTypeItems(OrderTypeList list, bool batch = false);
// The item chosen at once inside the after-hours window (ChiNext 6, STAR 5), else -1.
LUMO_EXPORT int afterHoursItemOf(OrderTypeList list);

// The sell code of a buy code ("0B" -> "0S", ...); other codes unchanged.
LUMO_EXPORT QString sellTwinOf(const QString& code);
// The item of a remembered code, by the first character of the market. The
// buy form first turns a buy code into its sell twin; the sell form takes
// the code as it is, so a buy code on it gives 0. Unknown codes give 0.
LUMO_EXPORT int orderTypeIndexOf(const QString& market, const QString& submkttype, int side,
                                 const QString& code);
// The code sent for an item; empty when the market or item has none (the
// code in use then stays). STAR also counts "1KSH".
LUMO_EXPORT QString orderTypeCodeOf(const QString& market, const QString& submkttype, int side,
                                    int index);

// What choosing an item does to the price part of the form.
struct PriceRule
{
    enum Kind { Limit, Market, AfterHours };
    enum Label { LabelUnchanged, LabelPrice, LabelProtection };
    enum Price {
        ReferenceText,     // the reference price text
        Protection,        // the STAR protection price
        AfterHoursPrice,   // the after-hours order's price
        Cleared,           // price box emptied and disabled
        ReferenceUnlessCompact   // the reference price, kept as it is on a compact form
    };
    Kind kind = Limit;
    Label label = LabelPrice;
    Price price = ReferenceUnlessCompact;
    bool priceEnabled = true;
    bool marketPlaceholder = false;   // "市价委托" shown, price field read-only
    bool lockEnabled = true;
    bool operator==(const PriceRule& o) const
    {
        return kind == o.kind && label == o.label && price == o.price && priceEnabled == o.priceEnabled
               && marketPlaceholder == o.marketPlaceholder && lockEnabled == o.lockEnabled;
    }
};
// By board alone: STAR ("0KSH", "1KSH"), ChiNext ("0003", "0037") or other.
LUMO_EXPORT PriceRule priceRuleOf(const QString& submkttype, int index);
// "限价买入", "市价卖出", "盘后买入", ...
LUMO_EXPORT QString orderButtonText(PriceRule::Kind kind, int side);
// The placeholder of the price box while a market order is chosen.
LUMO_EXPORT QString marketOrderPlaceholder();

// STAR market orders: the buy form takes the lower of the limit-up price and
// 1.2 x the reference, the sell form the higher of the limit-down price and
// 0.8 x the reference. Texts that are no number count as 0.
LUMO_EXPORT double starProtectionPrice(int side, const QString& refPriceText, const QString& upPrice,
                                       const QString& downPrice);
