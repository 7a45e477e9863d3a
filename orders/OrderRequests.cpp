/*
 * Builds the name and value pairs of the queries and of the cancel as ordered lists. Each query
 * carries the page size from PagedChain and the caller's cursor in "poststr", while the cancel has
 * no paging.
 */
#include "OrderRequests.h"

#include "PagedChain.h"

OrderRequests::Fields OrderRequests::holdings(const QByteArray& fundid, const QByteArray& poststr)
{
    return {{"market", ""}, {"fundid", fundid}, {"stkcode", ""}, {"qryflag", "1"},
            {"count", PagedChain::count()}, {"poststr", poststr}, {"secuid", ""}};
}

OrderRequests::Fields OrderRequests::todayOrders(const QByteArray& fundid, const QByteArray& poststr)
{
    return {{"market", ""}, {"fundid", fundid}, {"stkcode", ""}, {"qryflag", "0"},
            {"count", PagedChain::count()}, {"poststr", poststr}, {"secuid", ""}, {"ordersno", ""},
            {"bankcode", ""}};
}

// Trades share the field list of today's orders, so a change to todayOrders changes this query
// too.
OrderRequests::Fields OrderRequests::todayTrades(const QByteArray& fundid, const QByteArray& poststr)
{
    return todayOrders(fundid, poststr);
}

OrderRequests::Fields OrderRequests::cancellable(const QByteArray& fundid, const QByteArray& poststr)
{
    return {{"moneytype", "0"}, {"fundid", fundid}, {"orderdate", ""}, {"secuid", ""}, {"stkcode", ""},
            {"ordersno", ""}, {"qryflag", "0"}, {"count", PagedChain::count()}, {"poststr", poststr}};
}

// The order is named by date and number together, so both must come from the same row, as
// OrderGrid::cancelRows reads them.
OrderRequests::Fields OrderRequests::cancel(const QByteArray& custid, const QByteArray& fundid,
                                            const QByteArray& orderdate, const QByteArray& ordersno)
{
    return {{"custid", custid}, {"moneytype", "0"}, {"fundid", fundid}, {"orderdate", orderdate},
            {"ordersno", ordersno}, {"bankpwd", ""}};
}
