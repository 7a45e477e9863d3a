#pragma once
// What the multi-account page reads from a stock-information answer: the
// markets to choose from, the row of the chosen market, the board tag and
// unit, the price step and the quote record's numbers. Pure functions.
#include "lumotrade_global.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class LUMO_EXPORT StockInfoRules
{
public:
    struct Row
    {
        QString market, stkname;
    };

    // The distinct markets in answer order, as the chooser's JSON array of
    // {"code", "market" (its display name), "stkname"}.
    static QByteArray chooserTable(const QString& code, const QList<Row>& rows);
    static int distinctMarkets(const QList<Row>& rows);
    // The row to take: 0 for one row or one market; else the first row whose
    // market name is chosenName; -1 for none (or no rows).
    static int pickRow(const QList<Row>& rows, const QString& chosenName);

    struct Board
    {
        QString tag;       // "[科]", "[R300]", ... or empty
        QString subMarket; // "1KSH" is kept as "0KSH"
    };
    static Board board(const QString& submkttype, const QString& rzrqFlag, const QString& s300Flag);
    // "张" for bonds and the listed stock types, else "股"; the STAR board
    // always counts in "股".
    static QString unit(const QString& stktype, const QString& bondintr, const QString& subMarket);
    // The price input's step for a count of decimals.
    static double priceStep(int decimals);

    // A price text x 10,000 truncated; not a number, not finite or beyond 32
    // bits gives 0.
    static int32_t quotePrice(const QString& text);
    // A volume text of base-10 digits in 32 bits, else 0.
    static int64_t quoteVolume(const QString& text);
};
