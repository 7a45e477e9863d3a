#include "SimHistoryFunctions.h"
#include "SimRows.h"
#include "SimWorld.h"

namespace {

bool inWindow(const QByteArray& date, const SimCall& call)
{
    const QByteArray from = call.field("strdate");
    const QByteArray to = call.field("enddate");
    return (from.isEmpty() || date >= from) && (to.isEmpty() || date <= to);
}

QByteArray money(qint64 milli)
{
    return SimBook::moneyText(milli);
}

// The past orders of the request's customer in its window, one row each.
template <typename RowOf>
SimAnswer pastOrders(SimWorld& w, const SimCall& call, bool tradesOnly, RowOf rowOf)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    QList<SimRow> all;
    for (const SimPastOrder& o : w.history.orders()) {
        if (o.custid != c->custid || !inWindow(o.date, call) || (tradesOnly && o.matched == 0)
            || !SimRows::matches(call.field("market"), o.market)
            || !SimRows::matches(call.field("stkcode"), o.stkcode)
            || !SimRows::matches(call.field("moneytype"), o.moneytype))
            continue;
        SimRow r = rowOf(o);
        SimRows::add(r, "poststr", SimRows::number(o.ordersno));
        all.append(r);
    }
    return SimRows::paged(all, call);
}

QByteArray digest(const SimPastOrder& o)
{
    return SimRows::local(o.buy ? QStringLiteral("证券买入") : QStringLiteral("证券卖出"));
}

void addTrade(SimRow& r, const SimPastOrder& o)
{
    SimRows::add(r, "bizdate", o.date);
    SimRows::add(r, "orderid", SimRows::number(o.ordersno));
    SimRows::add(r, "fundid", o.fundid);
    SimRows::add(r, "secuid", o.secuid);
    SimRows::add(r, "market", o.market);
    SimRows::add(r, "stkcode", o.stkcode);
    SimRows::add(r, "stkname", SimRows::local(o.stkname));
    SimRows::add(r, "digestname", digest(o));
    SimRows::add(r, "bsflag", o.buy ? "0B" : "0S");
    SimRows::add(r, "matchprice", money(o.price));
    SimRows::add(r, "matchqty", SimRows::number(o.buy ? o.matched : -o.matched));
    SimRows::add(r, "matchamt", money(o.amount()));
    SimRows::add(r, "stkbal", SimRows::number(o.stkbal));
    SimRows::add(r, "fundeffect", money(o.fundeffect()));
    SimRows::add(r, "fundbal", money(o.fundbal));
    SimRows::add(r, "moneytype", o.moneytype);
}

SimAnswer pastAllotments(SimWorld& w, const SimCall& call, bool wonOnly)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    QList<SimRow> all;
    int position = 0;
    for (const SimAllotment& al : w.history.allotments()) {
        ++position;
        if (al.custid != c->custid || !inWindow(al.date, call) || (wonOnly && al.won == 0)
            || !SimRows::matches(call.field("stkcode"), al.stkcode)
            || !SimRows::matches(call.field("secuid"), al.secuid))
            continue;
        SimRow r;
        SimRows::add(r, "bizdate", al.date);
        SimRows::add(r, "secuid", al.secuid);
        SimRows::add(r, "stkcode", al.stkcode);
        SimRows::add(r, "stkname", SimRows::local(al.stkname));
        if (!wonOnly)
            SimRows::add(r, "mateno", al.mateno);
        SimRows::add(r, "matchqty", SimRows::number(wonOnly ? al.won : al.count));
        if (wonOnly)
            SimRows::add(r, "matchprice", al.price);
        SimRows::add(r, "poststr", SimRows::number(position));
        all.append(r);
    }
    return SimRows::paged(all, call);
}

} // namespace

SimAnswer SimHistoryFunctions::orders(SimWorld& w, const SimCall& call)
{
    return pastOrders(w, call, false, [](const SimPastOrder& o) {
        SimRow r;
        SimRows::add(r, "orderdate", o.date);
        SimRows::add(r, "opertime", SimRows::number(o.time));
        SimRows::add(r, "ordersno", SimRows::number(o.ordersno));
        SimRows::add(r, "market", o.market);
        SimRows::add(r, "secuid", o.secuid);
        SimRows::add(r, "bsflag", o.buy ? "0B" : "0S");
        SimRows::add(r, "bsflag2", "");
        SimRows::add(r, "cancelflag", "F");
        SimRows::add(r, "stkcode", o.stkcode);
        SimRows::add(r, "stkname", SimRows::local(o.stkname));
        SimRows::add(r, "orderprice", money(o.price));
        SimRows::add(r, "orderqty", SimRows::number(o.qty));
        SimRows::add(r, "orderfrzamt", money(o.buy ? o.price * o.qty : 0));
        SimRows::add(r, "matchqty", SimRows::number(o.matched));
        SimRows::add(r, "matchamt", money(o.amount()));
        SimRows::add(r, "cancelqty", SimRows::number(o.qty - o.matched));
        SimRows::add(r, "orderstatus", o.matched ? "8" : "6");
        return r;
    });
}

SimAnswer SimHistoryFunctions::trades(SimWorld& w, const SimCall& call)
{
    return pastOrders(w, call, true, [](const SimPastOrder& o) {
        SimRow r;
        addTrade(r, o);
        SimRows::add(r, "matchtime", SimRows::number(o.time + 100));
        return r;
    });
}

SimAnswer SimHistoryFunctions::allotments(SimWorld& w, const SimCall& call)
{
    return pastAllotments(w, call, false);
}

SimAnswer SimHistoryFunctions::winnings(SimWorld& w, const SimCall& call)
{
    return pastAllotments(w, call, true);
}

SimAnswer SimHistoryFunctions::delivery(SimWorld& w, const SimCall& call)
{
    return pastOrders(w, call, true, [](const SimPastOrder& o) {
        SimRow r;
        addTrade(r, o);
        SimRows::add(r, "fee_sxf", money(o.commission + o.handling));
        SimRows::add(r, "fee_jsxf", money(o.commission));
        SimRows::add(r, "fee_yhs", money(o.stamp));
        SimRows::add(r, "fee_ghf", money(o.transfer));
        SimRows::add(r, "fee_jsf", money(o.handling));
        SimRows::add(r, "fee_qsf", money(0));
        SimRows::add(r, "feefront", money(0));
        SimRows::add(r, "fee_jygf", money(0));
        SimRows::add(r, "fee_zgf", money(0));
        return r;
    });
}

SimAnswer SimHistoryFunctions::statement(SimWorld& w, const SimCall& call)
{
    return pastOrders(w, call, true, [](const SimPastOrder& o) {
        SimRow r;
        addTrade(r, o);
        return r;
    });
}
