#pragma once
// Which orders a cancellation takes and what it says: the scopes of the
// cancel buttons and hot keys, the texts of an empty choice and of the
// confirmation, the double-click question and the progress box's lines.
#include "lumotrade_global.h"

#include <QPair>
#include <QString>
#include <QVector>

class LUMO_EXPORT CancelChoice
{
public:
    enum Scope { NoScope = -1, CheckedOrders = 0, AllOrders = 1, BuyOrders = 2, SellOrders = 3 };
    // The buttons test the rows the grid presents for 买 or 卖 and a check
    // value of 0 or more; the hot keys test every row of the model for the
    // words 买入 or 卖出 and a check value other than -1.
    enum Road { Buttons, HotKeys };
    // The two pages word their progress lines apart.
    enum Page { OrdersPanel, CancelPage };

    struct Row
    {
        int check = -1;       // -1 not cancellable, 0 cancellable, 1 checked
        QString ordersno;
        QString bsText;       // the 买卖 text
        QString orderdate;
    };
    // Order number and order date of one order to cancel.
    using Order = QPair<QString, QString>;

    static bool isScope(int scope) { return scope >= CheckedOrders && scope <= SellOrders; }
    static bool takes(int scope, Road road, const Row& row);
    // The orders of a scope in the order of the rows, each order number once.
    static QVector<Order> choose(int scope, Road road, const QVector<Row>& rows);

    static QString emptyChoiceText(int scope);
    static QString confirmText(int scope);
    // The question of a double-clicked order.
    static QString singleOrderQuestion(const QString& ordersno, const QString& stkname, const QString& orderqty);
    // One progress line of a successful answer row.
    static QString resultLine(Page page, const QString& msgok, const QString& ordersno);
};
