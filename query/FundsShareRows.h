#pragma once
// Cell texts of the funds-and-shares page and its three table dialogs, built
// from one answer row of the counter: the holdings with their profit ratio
// and position share, the money strip, the total assets per fund account,
// the unexpired repurchases and the holdings summary.
#include "lumotrade_global.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class LUMO_EXPORT FundsShareRows
{
public:
    // The text of a field of the answer row; "" when the field is missing.
    using FieldValue = std::function<QString(const char* field)>;
    // The display text of an order-type code (the code itself when unknown).
    using OrderTypeText = std::function<QString(const QString& code)>;

    // A column: its header and its value kind in the grid model (1 whole
    // number, 2 decimal, 3 text).
    struct Column
    {
        const char* header;
        int kind;
    };

    // An answer text as a number: 0 when it is not a finite number.
    static double number(const QString& text);

    // Floating profit over the holding's cost (mktval - proincome), signed as
    // the profit: "" while the profit price is 0, "0.00" at no cost.
    static QString profitRatio(const QString& proincome, const QString& mktval, const QString& profitprice);
    // The holding's market value over the total assets: "0.00" without a
    // positive total.
    static QString positionShare(const QString& mktval, double totalAssets);

    // Holdings grid: 21 columns; the position share from totalAssets.
    static const QList<Column>& holdingColumns();
    static QStringList holdingRow(const FieldValue& value, double totalAssets);
    static constexpr int HoldingMarketValueColumn = 8;
    static constexpr int HoldingProfitColumn = 10;
    static constexpr int HoldingPositionColumn = 18;

    // Money strip of "410530": 市值, 可用, 可取, 余额 and Virelle, each with
    // thousands separators; failedMoneyTexts() puts "-" in all five.
    static QStringList moneyTexts(const FieldValue& value);
    static QStringList failedMoneyTexts();

    // Total-asset dialog: 16 columns, one row per fund account and currency.
    static const QList<Column>& totalAssetColumns();
    static QStringList totalAssetRow(const FieldValue& value);

    // Repurchase dialog: 12 columns.
    static const QList<Column>& repurchaseColumns();
    static QStringList repurchaseRow(const FieldValue& value, const OrderTypeText& orderType);
    // "bsflag2" when set, else "bsflag", as display text; "撤单" appended
    // when "cancelflag" is T (either case).
    static QString repurchaseOrderType(const QString& bsflag2, const QString& bsflag, const QString& cancelflag,
                                       const OrderTypeText& orderType);

    // Holdings summary: 11 columns, rows numbered from 1 (index 0).
    static const QList<Column>& summaryColumns();
    static QStringList summaryRow(const FieldValue& value, int index);
    static constexpr int SummaryProfitColumn = 8;

    static QStringList headers(const QList<Column>& columns);
    static QList<int> kinds(const QList<Column>& columns);

    // The params text with "custid" set to custid (the other keys kept), so
    // that a dialog speaks for the page's current customer; unchanged when
    // custid is empty.
    static QString paramsForCustomer(const QString& params, const QString& custid);
};
