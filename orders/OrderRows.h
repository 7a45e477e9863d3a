#pragma once
// How one answer row of the holdings, today's orders, today's trades and
// cancellable-orders queries becomes the cell texts of a grid row, with the
// grids' headers and value kinds.
#include "lumotrade_global.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class LUMO_EXPORT OrderRows
{
public:
    // Value kinds of the grid columns, as the grid kit numbers them.
    enum Kind { Integer = 1, Decimal = 2, Text = 3 };
    // One field of the answer row as text, "" when the row lacks it.
    using Field = std::function<QString(const char* name)>;
    // The display text of an order-type code.
    using BsText = std::function<QString(const QString& code)>;

    // The orders panel lists all of today's orders or only the cancellable
    // ones; their rows differ in the order-type text.
    enum OrdersView { AllOrders, CancellableOrders };

    // Check column values of the order grids.
    static constexpr int NotCancellable = -1;
    static constexpr int Unchecked = 0;
    static constexpr int Checked = 1;

    // Model columns the row actions read.
    enum HoldColumn { HoldCode = 0, HoldName = 1, HoldMarketName = 11 };
    enum OrderColumn {
        OrderCheck = 0, OrderNo = 1, OrderCode = 2, OrderName = 3, OrderBs = 4, OrderQty = 6,
        OrderDate = 11, OrderAvgPrice = 12, OrderMatchAmount = 13
    };
    enum CancelColumn { CancelCheck = 0, CancelNo = 1, CancelName = 2, CancelCode = 3, CancelBs = 4,
                        CancelQty = 6, CancelDate = 11 };

    static QStringList holdingHeaders();
    static QList<int> holdingKinds();
    static QStringList holding(const Field& field);

    static QStringList orderHeaders();
    static QList<int> orderKinds();
    static QStringList order(const Field& field, const BsText& bsText, OrdersView view);

    static QStringList tradeHeaders();
    static QList<int> tradeKinds();
    static QStringList trade(const Field& field, const BsText& bsText);

    // The cancel-order page's own table: every listed order is cancellable.
    static QStringList cancelHeaders();
    static QList<int> cancelKinds();
    static QStringList cancelRow(const Field& field, const BsText& bsText);

    // The order-type code of a row: "bsflag2", else "bsflag".
    static QString orderTypeCode(const Field& field);
    // 成交均价: the amount over the quantity, 2 decimals; "0.00" without one.
    static QString averagePrice(const QString& matchqty, const QString& matchamt);
    // 盈亏比例(%): the rate times 100, 2 decimals.
    static QString percent(const QString& rate);
    // 成交类型 and 成交状态 of a trade by its "matchtype".
    static QString matchKind(const QString& matchtype);
    static QString matchState(const QString& matchtype);
    // The host market number of a holding by its 交易市场 name: 沪A 1,
    // 深A 0, any other -1.
    static int setcodeOfMarketName(const QString& marketName);
};
