#pragma once
// The texts and splits of a multi-account order run: the type line and
// price text of the confirmation, the confirmation itself, the detail of a
// batch order cut at the per-order limit, and the result lines of order and
// cancel answers for the progress box. Pure functions.
#include "lumotrade_global.h"

#include <QList>
#include <QString>

class LUMO_EXPORT MultiOrderRules
{
public:
    // More full pieces than this stop the run before the confirmation.
    static const int kMaxFullPieces = 15;

    struct PriceLine
    {
        QString typeLine;    // "委托价格：..." or "委托方式：..." (+ protection price)
        QString priceText;   // P, sent as "price" and in every piece
    };
    // buttonText: the order button's text; a market order has "市价买入" or
    // "市价卖出". priceEnabled: the price input takes a protection price.
    static PriceLine priceLine(const QString& buttonText, const QString& typeText,
                               const QString& priceText, bool priceEnabled);
    static bool isMarketButton(const QString& buttonText);

    // The question's text, with the after-hours tip of the side.
    static QString confirmText(const QString& buttonText, const QString& code, const QString& name,
                               const QString& total, const QString& unit, const QString& typeLine,
                               bool buying);

    // The number of full pieces of quantity at the limit (limit at least 1).
    static qint64 fullPieces(qint64 quantity, qint64 limit);
    static QString tooManyPiecesText(qint64 fullPieces);

    struct Detail
    {
        QString text;        // "market,code,secuid,price,qty;" per piece, the rest first
        int pieces = 0;
    };
    // The batch detail of a quantity above the limit (limit at least 1,
    // at most kMaxFullPieces + 1 pieces as the piece check allows).
    static Detail batchDetail(const QString& market, const QString& code, const QString& secuid,
                              const QString& price, qint64 quantity, qint64 limit);

    // One answer row of an order: the fields the result line reads.
    struct OrderAnswerRow
    {
        QString ordersno, ordergroup, orderedcnt, failedcnt, errdetail;
    };
    // The result line of an order answer. previous is the record's text,
    // kept by a success without rows.
    static QString orderResultLine(const QString& fundId, bool batch, bool success,
                                   const QString& errorMsg, const QList<OrderAnswerRow>& rows,
                                   const QString& previous);
    static QString unmatchedOrderLine();

    // The line of a cancel answer, with its line feed.
    static QString cancelResultLine(const QString& orderNo, bool success, const QString& errorMsg);
    static QString unmatchedCancelLine();
};
