#pragma once
// What the multi-account page reads from a stock-information answer beyond
// the order form's board rules: the markets to choose from, the row of the
// chosen market and the quote record's numbers. Pure functions.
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
        QString tag;          // "[UK]", "[科]", "[科CDR]", "[R]", "[300]", "[R300]" or empty
        QString submkttype;   // the board code, "1KSH" stored as "0KSH"
    };
    // The board of an answer row: the STAR and UK boards by their codes; on
    // any other board (ChiNext included) the margin and index flags.
    static Board boardOf(const QString& submkttype, const QString& stkrzrqflag, const QString& stk300flag);

    // A price text x 10,000 truncated; not a number, not finite or beyond 32
    // bits gives 0.
    static int32_t quotePrice(const QString& text);
    // A volume text of base-10 digits in 32 bits, else 0.
    static int64_t quoteVolume(const QString& text);
};
