#pragma once
// The hot keys of the ordinary order page: the eight key texts of the
// trading settings (Qt's portable key-sequence text), what a matching key
// press does, and the tab and button labels that show them.
#include "lumotrade_global.h"

#include <QString>
#include <QStringList>

class LUMO_EXPORT OrderHotKeys
{
public:
    // The settings' key fields in their order.
    enum Key { HoldTab, OrdersTab, TradesTab, CancelSelected, Reserved, CancelAll, CancelBuy, CancelSell, KeyCount };

    struct Action
    {
        int tab = -1;     // 0 holdings, 1 today's orders, 2 today's trades
        int scope = -1;   // the cancel scope, with tab 1
    };

    // The first key that equals the pressed text exactly, in the order of
    // the fields, the reserved one skipped. An empty key or text never
    // matches. False when nothing matches.
    static bool match(const QString& pressed, const QStringList& keys, Action* action);

    // "持仓(%1)" and the others, with the key text in the brackets.
    static QString holdTabLabel(const QString& key);
    static QString ordersTabLabel(const QString& key);
    static QString tradesTabLabel(const QString& key);
    static QString cancelAllLabel(const QString& key);
    static QString cancelBuyLabel(const QString& key);
    static QString cancelSellLabel(const QString& key);
};
