/*
 * Answers queries about a customer's past orders, trades, allotments and money movements. Each
 * public function picks a shared routine and a flag or row builder; the routine finds the
 * customer, filters the records, builds rows and leaves paging to the end. Orders and trades are
 * listed straight from the stored history with the balances recorded there. Delivery notes and
 * statements instead merge trades, other money entries and bank transfers into one ledger and work
 * out the balance anew on each request.
 */
#include "SimHistoryFunctions.h"
#include "SimRows.h"
#include "SimWorld.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace {

// Both ends are included, and an empty end leaves that side open. Plain byte comparison is enough
// because dates are yyyyMMdd: 20240131 sorts before 20240201.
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
    // Without a customer the answer handed to customerOf is returned as it stands.
    if (!c)
        return a;
    QList<SimRow> all;
    for (const SimPastOrder& o : w.history.orders()) {
        // With tradesOnly, cancelled orders drop out, as they have nothing matched.
        if (o.custid != c->custid || !inWindow(o.date, call) || (tradesOnly && o.matched == 0)
            || !SimRows::matches(call.field("market"), o.market)
            || !SimRows::matches(call.field("stkcode"), o.stkcode)
            || !SimRows::matches(call.field("moneytype"), o.moneytype))
            continue;
        SimRow r = rowOf(o);
        // Order numbers run on across all customers, so each row's poststr is unique and stays the
        // same whatever the filters.
        SimRows::add(r, "poststr", SimRows::number(o.ordersno));
        all.append(r);
    }
    // Paging comes after filtering, so pages are cut from matching rows only.
    return SimRows::paged(all, call);
}

QByteArray digest(const SimPastOrder& o)
{
    return SimRows::local(o.buy ? QStringLiteral("证券买入") : QStringLiteral("证券卖出"));
}

// The fund balance is a parameter because callers differ: trades passes the one stored in the
// order, the ledger its own running balance, which also counts interest and transfers. The
// quantity is signed, negative for a sell, while the amount stays positive.
void addTrade(SimRow& r, const SimPastOrder& o, qint64 fundbal)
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
    SimRows::add(r, "fundbal", money(fundbal));
    SimRows::add(r, "moneytype", o.moneytype);
}

// fee_sxf already contains the parts shown again as fee_jsxf and fee_jsf. With commission 5000 and
// handling 97 it is 5097, so the total cost is fee_sxf plus fee_yhs plus fee_ghf; adding the parts
// as well would count them twice.
void addFees(SimRow& r, const SimPastOrder& o)
{
    SimRows::add(r, "fee_sxf", money(o.commission + o.handling));
    SimRows::add(r, "fee_jsxf", money(o.commission));
    SimRows::add(r, "fee_yhs", money(o.stamp));
    SimRows::add(r, "fee_ghf", money(o.transfer));
    SimRows::add(r, "fee_jsf", money(o.handling));
    SimRows::add(r, "fee_qsf", money(0));
    SimRows::add(r, "feefront", money(0));
    SimRows::add(r, "fee_jygf", money(0));
    SimRows::add(r, "fee_zgf", money(0));
}

// One money movement of the fund account, before its balance is known.
struct LedgerItem
{
    // The item builders below fill these fields by position, so their order must not change
    // without changing those too. The row is a function because the balance it shows is known only
    // after all items are sorted and summed.
    QByteArray date;
    int time = 0;
    QByteArray moneytype;
    QByteArray market;
    QByteArray stkcode;
    qint64 fundeffect = 0;
    QByteArray poststr;
    std::function<SimRow(qint64 fundbal)> row;
};

// The letter in front of the number keeps the keys of the three sources apart: O for orders, E for
// money entries, T for transfers.
LedgerItem tradeItem(const SimPastOrder& o, bool withFees)
{
    LedgerItem item{o.date, o.time, o.moneytype, o.market, o.stkcode, o.fundeffect(),
                    "O" + SimRows::number(o.ordersno), {}};
    // The order is captured by value, so the item can be sorted and called later without depending
    // on the loop's reference.
    item.row = [o, withFees](qint64 fundbal) {
        SimRow r;
        addTrade(r, o, fundbal);
        if (withFees)
            addFees(r, o);
        return r;
    };
    return item;
}

// These entries are always booked in currency 0, both for the running balance and in the row.
LedgerItem entryItem(const SimMoneyEntry& e)
{
    LedgerItem item{e.date, e.time, "0", e.market, e.stkcode, e.fundeffect, "E" + SimRows::number(e.sno), {}};
    item.row = [e](qint64 fundbal) {
        SimRow r;
        SimRows::add(r, "bizdate", e.date);
        SimRows::add(r, "orderid", SimRows::number(e.sno));
        SimRows::add(r, "fundid", e.fundid);
        SimRows::add(r, "secuid", e.secuid);
        SimRows::add(r, "market", e.market);
        SimRows::add(r, "stkcode", e.stkcode);
        SimRows::add(r, "stkname", SimRows::local(e.stkname));
        SimRows::add(r, "digestname", SimRows::local(e.digestname));
        SimRows::add(r, "matchprice", money(e.price));
        SimRows::add(r, "matchqty", SimRows::number(e.qty));
        SimRows::add(r, "matchamt", money(e.amount));
        SimRows::add(r, "stkbal", "0");
        SimRows::add(r, "fundeffect", money(e.fundeffect));
        SimRows::add(r, "fundbal", money(fundbal));
        SimRows::add(r, "moneytype", "0");
        // Added whether or not the ledger was asked for fees, so statements carry them too. They
        // are empty except for the short covering.
        SimRows::add(r, "fee_sxf", e.feeSxf);
        SimRows::add(r, "fee_jsxf", e.feeJsxf);
        return r;
    };
    return item;
}

// Transaction 1 brings money into the account and counts as positive; anything else counts as
// money going out. Market and stock code stay empty, and those empty values are what the request's
// filters are compared with.
LedgerItem transferItem(const SimTransfer& t)
{
    const bool in = t.banktranid == "1";
    LedgerItem item{t.operdate, t.opertime, t.moneytype, {}, {}, in ? t.amount : -t.amount,
                    "T" + SimRows::number(t.sno), {}};
    item.row = [t, in](qint64 fundbal) {
        SimRow r;
        SimRows::add(r, "bizdate", t.operdate);
        SimRows::add(r, "orderid", SimRows::number(t.sno));
        SimRows::add(r, "fundid", t.fundid);
        SimRows::add(r, "digestname", SimRows::local(in ? QStringLiteral("银行转证券") : QStringLiteral("证券转银行")));
        SimRows::add(r, "matchprice", money(0));
        SimRows::add(r, "matchqty", "0");
        SimRows::add(r, "matchamt", money(0));
        SimRows::add(r, "fundeffect", money(in ? t.amount : -t.amount));
        SimRows::add(r, "fundbal", money(fundbal));
        SimRows::add(r, "moneytype", t.moneytype);
        return r;
    };
    return item;
}

// Trades, bank transfers and the other money entries of the request's
// customer in time order, each with the fund balance after it (per
// currency), then cut to the request's window, filters and page.
SimAnswer ledger(SimWorld& w, const SimCall& call, bool withFees)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    QVector<LedgerItem> items;
    for (const SimPastOrder& o : w.history.orders()) {
        // Cancelled orders move no money and are left out.
        if (o.custid == c->custid && o.matched != 0)
            items.append(tradeItem(o, withFees));
    }
    for (const SimMoneyEntry& e : w.history.moneyEntries()) {
        if (e.custid == c->custid)
            items.append(entryItem(e));
    }
    for (const SimTransfer& t : w.bank.transfers()) {
        // Transfers in any status other than 2 do not count towards the balance.
        if (t.custid == c->custid && t.status == 2)
            items.append(transferItem(t));
    }
    // The sources arrive one after the other and must be in time order before balances are summed.
    // The stable sort keeps items with equal date and time in the order they were added: trades,
    // then entries, then transfers.
    std::stable_sort(items.begin(), items.end(), [](const LedgerItem& x, const LedgerItem& y) {
        return x.date != y.date ? x.date < y.date : x.time < y.time;
    });
    // Only currency 0 has an opening balance; any other currency starts at 0 when its first item
    // is reached.
    QHash<QByteArray, qint64> balance{{"0", w.history.openingBalance(c->custid)}};
    QList<SimRow> all;
    for (const LedgerItem& item : items) {
        // The balance must move before the filters skip an item, or rows inside the window would
        // ignore what happened earlier. From an opening 800000000, a buy with effect -2005117
        // leaves 797994883, and a window starting the next day continues from there.
        const qint64 fundbal = balance[item.moneytype] += item.fundeffect;
        if (!inWindow(item.date, call) || !SimRows::matches(call.field("market"), item.market)
            || !SimRows::matches(call.field("stkcode"), item.stkcode)
            || !SimRows::matches(call.field("moneytype"), item.moneytype))
            continue;
        SimRow r = item.row(fundbal);
        SimRows::add(r, "poststr", item.poststr);
        all.append(r);
    }
    return SimRows::paged(all, call);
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
        // Counts every allotment, including other customers' and filtered ones, so a record keeps
        // its poststr whatever the request asks for. With four per customer, the second customer's
        // first one is 5.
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
        // A winnings row shows the issue price and shares won, an allotment row the first number
        // and how many numbers were given.
        if (!wonOnly)
            SimRows::add(r, "mateno", al.mateno);
        else
            SimRows::add(r, "matchprice", money(al.price));
        SimRows::add(r, "matchqty", SimRows::number(wonOnly ? al.won : al.count));
        SimRows::add(r, "poststr", SimRows::number(position));
        all.append(r);
    }
    return SimRows::paged(all, call);
}

} // namespace

// Lists cancelled orders as well as matched ones. An order matches in full or not at all, so
// cancelqty is either 0 or the whole quantity, and the status is 8 when matched and 6 when
// cancelled.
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
        // The frozen amount is price times ordered quantity without fees, even for a cancelled
        // buy: 300 at 10.00 gives 3000.00. Sells freeze no money.
        SimRows::add(r, "orderfrzamt", money(o.buy ? o.price * o.qty : 0));
        SimRows::add(r, "matchqty", SimRows::number(o.matched));
        SimRows::add(r, "matchamt", money(o.amount()));
        SimRows::add(r, "cancelqty", SimRows::number(o.qty - o.matched));
        SimRows::add(r, "orderstatus", o.matched ? "8" : "6");
        return r;
    });
}

// Shows the balance stored with the order, which counts orders only. The match time is the order
// time plus 100 in the counter's own time format.
SimAnswer SimHistoryFunctions::trades(SimWorld& w, const SimCall& call)
{
    return pastOrders(w, call, true, [](const SimPastOrder& o) {
        SimRow r;
        addTrade(r, o, o.fundbal);
        SimRows::add(r, "matchtime", SimRows::number(o.time + 100));
        return r;
    });
}

SimAnswer SimHistoryFunctions::allotments(SimWorld& w, const SimCall& call)
{
    return pastAllotments(w, call, false);
}

// Same records as allotments, less those that won nothing.
SimAnswer SimHistoryFunctions::winnings(SimWorld& w, const SimCall& call)
{
    return pastAllotments(w, call, true);
}

// Differs from the statement only in the fee columns of the trade rows; balances, order and
// filters are the same.
SimAnswer SimHistoryFunctions::delivery(SimWorld& w, const SimCall& call)
{
    return ledger(w, call, true);
}

SimAnswer SimHistoryFunctions::statement(SimWorld& w, const SimCall& call)
{
    return ledger(w, call, false);
}
