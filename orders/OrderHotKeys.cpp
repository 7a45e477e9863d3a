/*
 * Maps a pressed key text to a tab and a cancel scope by walking a fixed table against the
 * settings' key list, and builds the translated labels that show those keys.
 */
#include "OrderHotKeys.h"

#include <QCoreApplication>

namespace {

QString label(const char* text, const QString& key)
{
    return QCoreApplication::translate("CWtWidget", text).arg(key);
}

} // namespace

bool OrderHotKeys::match(const QString& pressed, const QStringList& keys, Action* action)
{
    struct Entry { Key key; int tab; int scope; };
    // Scope -1 marks the entries that name a tab but no cancel. If OrdersTab and CancelAll share a
    // key, OrdersTab wins because it stands earlier.
    static const Entry entries[] = {
        {HoldTab, 0, -1}, {OrdersTab, 1, -1}, {TradesTab, 2, -1}, {CancelSelected, 1, 0},
        {CancelAll, 1, 1}, {CancelBuy, 1, 2}, {CancelSell, 1, 3},
    };
    if (pressed.isEmpty())
        return false;
    for (const Entry& e : entries) {
        // value() gives an empty string past the end of a short list, and the test below skips it.
        const QString key = keys.value(e.key);
        if (key.isEmpty() || key != pressed)
            continue;
        if (action)
            *action = {e.tab, e.scope};
        return true;
    }
    return false;
}

QString OrderHotKeys::holdTabLabel(const QString& key) { return label("持仓(%1)", key); }
QString OrderHotKeys::ordersTabLabel(const QString& key) { return label("委托(%1)", key); }
QString OrderHotKeys::tradesTabLabel(const QString& key) { return label("成交(%1)", key); }
QString OrderHotKeys::cancelAllLabel(const QString& key) { return label("全撤(%1)", key); }
QString OrderHotKeys::cancelBuyLabel(const QString& key) { return label("撤买(%1)", key); }
QString OrderHotKeys::cancelSellLabel(const QString& key) { return label("撤卖(%1)", key); }
