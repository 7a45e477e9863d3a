#pragma once
// What a stock-information answer row ("410421") says about its stock: the
// board tag and per-order batch limits, the split-field correction, the bond
// test and share unit, the prices the order form takes from it, the default
// price of a side and the quote summary handed to the quote panel.
//
// Pure functions on the row's texts; the single-account order form and the
// multi-account page both use them.
#include "lumotrade_global.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

// One answer row by field name; a missing field reads as an empty text.
using StockRow = QHash<QString, QString>;

// The fields of a row that the rules and the order forms read.
LUMO_EXPORT QStringList stockRowFields();

struct BoardRules
{
    QString tag;            // shown after the name and sent as "stk_flag"; may be empty
    QString submkttype;     // the board code, "1KSH" stored as "0KSH"
    int batchMaxQty = 1000000;
    int batchMinQty = 100;
    int batchQtyStep = 100;
    bool afterHoursData = false;   // ChiNext boards carry after-hours figures
};

// Board tag and limits by "submkttype" (and "cxcyflag", "stkrzrqflag",
// "stk300flag"); side 0 is the buy form. The defaults above hold before any
// stock was loaded.
LUMO_EXPORT BoardRules boardRulesOf(const StockRow& row, int side);

// Counter time HHMMSSxx between 15:05:00 and 15:30:00, both included;
// a text that is no number counts as 0.
LUMO_EXPORT bool inAfterHoursWindow(const QString& phytime);

// The three split inputs of a batch form, as typed.
struct SplitFields
{
    QString high;
    QString low;
    QString decrement;
    bool operator==(const SplitFields& o) const
    {
        return high == o.high && low == o.low && decrement == o.decrement;
    }
};
// An upper limit of 0 or above the board's maximum becomes the maximum, a
// lower limit of 0 or below the minimum the minimum, a decrement of 0 or not
// a multiple of the step the step; valid texts stay as typed.
LUMO_EXPORT SplitFields correctSplitFields(const SplitFields& fields, const BoardRules& rules);

// A bond that carries interest: "bondintr" is a number above 0.
LUMO_EXPORT bool isInterestBond(const QString& bondintr);
// "张" for types "H", "G", "8" and bonds, else "股"; always "股" on a STAR board.
LUMO_EXPORT QString shareUnitOf(const QString& stktype, bool bond, const QString& submkttype);
// Limit labels are bold for types "E" and "L" with a 20 % price band.
LUMO_EXPORT bool limitLabelsBold(const QString& stktype, const QString& maxriserate);
// Change against the previous close in percent, two decimals; "0.00" for a
// close of (nearly) 0.
LUMO_EXPORT QString changePercentText(const QString& lastPrice, const QString& closePrice);

// A price text as a number: empty, non-numeric and non-finite texts give 0.
LUMO_EXPORT double priceValueOf(const QString& text);

struct StockPrices
{
    QString upPrice;          // "upprice"
    QString downPrice;        // "downprice"
    QString refPriceText;     // "last_price", or "close_price" when the latest is 0
    QString afterHoursPrice;  // "lastprice"
    double refPrice = 0;
};
LUMO_EXPORT StockPrices stockPricesOf(const StockRow& row);

// Single step of the price box for a number of decimals.
LUMO_EXPORT double priceStepForDecimals(int decimals);

// The default price of a side (0 buy) and its price level (0..4 the
// opposite side's levels 1..5, 5 the reference price, 6 none, else keep).
struct DefaultPrice
{
    enum Action { Set, Empty, Keep };
    Action action = Keep;
    double value = 0;
};
LUMO_EXPORT DefaultPrice defaultPriceOf(const StockRow& row, int side, int level,
                                        const QString& refPriceText);

// The quote summary of a loaded stock, keyed as the quote panel reads it.
struct QuoteSummaryInput
{
    QString name;        // the name as shown
    int decimals = 2;
    QString phytime;
};
LUMO_EXPORT QMap<QString, QString> quoteSummaryOf(const StockRow& row, const BoardRules& rules,
                                                  const StockPrices& prices,
                                                  const QuoteSummaryInput& input);
