#pragma once
// The fields, in order, of the orders queries and of the cancel request.
#include "lumotrade_global.h"

#include <QByteArray>
#include <QList>
#include <QPair>

class LUMO_EXPORT OrderRequests
{
public:
    using Fields = QList<QPair<QByteArray, QByteArray>>;

    // "410503" holdings.
    static Fields holdings(const QByteArray& fundid, const QByteArray& poststr);
    // "410510" today's orders and "410512" today's trades.
    static Fields todayOrders(const QByteArray& fundid, const QByteArray& poststr);
    static Fields todayTrades(const QByteArray& fundid, const QByteArray& poststr);
    // "410415" cancellable orders; the orders panel sends an empty fund id.
    static Fields cancellable(const QByteArray& fundid, const QByteArray& poststr);
    // "410413" one cancel.
    static Fields cancel(const QByteArray& custid, const QByteArray& fundid, const QByteArray& orderdate,
                         const QByteArray& ordersno);
};
