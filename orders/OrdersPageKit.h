#pragma once
// What the orders panel and the cancel-order page wire alike: the four
// cancel buttons with their scopes, the "RefreshTableData" command from
// either end point, and the size of the element information.
#include "lumotrade_global.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CLumoTradePage;
class QAbstractButton;
class QWidget;

class LUMO_EXPORT OrdersPageKit
{
public:
    // 撤单, 全撤, 撤买 and 撤卖, each calling cancel with its scope.
    static void connectCancelButtons(CLumoTradePage* page, QAbstractButton* checked, QAbstractButton* all,
                                     QAbstractButton* buys, QAbstractButton* sells,
                                     const std::function<void(int scope)>& cancel);
    // Calls refresh for a "RefreshTableData" command, in any letter case and
    // whatever the topic, on the page's own end point and on the global one.
    // The log line names the page.
    static void onRefreshTableData(CLumoTradePage* page, const char* logPrefix, const std::function<void()>& refresh);
    static bool isRefreshTableData(const QByteArray& payload);
    // Resizes the widget to the "width" and "height" of the element
    // information when it is JSON and both are non-zero.
    static void resizeFromElementInfo(QWidget* widget, const QString& info);
};
