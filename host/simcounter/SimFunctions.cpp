#include "SimFunctions.h"
#include "SimWorld.h"

#include <QDate>
#include <QTextCodec>
#include <QTime>

#include <cmath>

namespace {

QByteArray local(const QString& text)
{
    return QTextCodec::codecForLocale()->fromUnicode(text);
}

void add(SimRow& row, const char* name, const QByteArray& value)
{
    row.append({QByteArray(name), value});
}

SimAnswer failure(const QString& text, int code = -1)
{
    return SimAnswer::failure(local(text), code);
}

SimAnswer single(const SimRow& row)
{
    SimAnswer a;
    a.rows.append(row);
    return a;
}

SimAnswer rowsOf(const QList<SimRow>& all, const SimCall& call)
{
    SimAnswer a;
    a.rows = SimFunctions::page(all, call);
    return a;
}

QByteArray today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

QByteArray number(qint64 n)
{
    return QByteArray::number(n);
}

// The customer of the session; a fund account given with the request must
// be the customer's own.
SimCustomer* customerOf(SimWorld& w, const SimCall& call, SimAnswer* error)
{
    SimCustomer* c = w.book.customer(call.custid);
    if (!c) {
        *error = failure(QStringLiteral("客户不存在"));
        return nullptr;
    }
    const QByteArray fundid = call.field("fundid");
    if (!fundid.isEmpty() && fundid != c->fundid) {
        *error = failure(QStringLiteral("资金账号不正确"));
        return nullptr;
    }
    return c;
}

void addQuote(SimRow& r, const SimSecurity& s)
{
    add(r, "last_price", s.text(s.last));
    add(r, "open_price", s.text(s.open));
    add(r, "close_price", s.text(s.preClose));
    add(r, "high_price", s.text(s.high));
    add(r, "low_price", s.text(s.low));
    for (int level = 1; level <= 5; ++level) {
        const QByteArray n = QByteArray::number(level);
        r.append({"buy_price" + n, s.text(s.bidPrice(level))});
        r.append({"buy_amount" + n, number(s.levelVolume(level, false))});
    }
    for (int level = 1; level <= 5; ++level) {
        const QByteArray n = QByteArray::number(level);
        r.append({"sale_price" + n, s.text(s.askPrice(level))});
        r.append({"sale_amount" + n, number(s.levelVolume(level, true))});
    }
}

int phytime()
{
    const QTime t = QTime::currentTime();
    return t.hour() * 1000000 + t.minute() * 10000 + t.second() * 100;
}

SimAnswer funds(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = customerOf(w, call, &a);
    if (!c)
        return a;
    const QByteArray moneytype = call.field("moneytype");
    for (const SimFunds& f : c->funds) {
        if (!moneytype.isEmpty() && f.moneytype != moneytype)
            continue;
        qint64 stock = 0;
        for (const SimHolding& h : c->holdings) {
            const SimSecurity* s = w.market.find(h.market, h.stkcode);
            if (s && s->moneytype == f.moneytype)
                stock += SimBook::milli(s->last) * h.balance;
        }
        SimRow r;
        add(r, "custid", c->custid);
        add(r, "fundid", c->fundid);
        add(r, "moneytype", f.moneytype);
        add(r, "fundbal", SimBook::moneyText(f.balance));
        add(r, "fundavl", SimBook::moneyText(f.available));
        add(r, "fundfrz", SimBook::moneyText(f.frozen));
        add(r, "stkvalue", SimBook::moneyText(stock));
        add(r, "marketvalue", SimBook::moneyText(f.balance + stock));
        a.rows.append(r);
    }
    return a;
}

SimAnswer stockInfo(SimWorld& w, const SimCall& call)
{
    const QList<const SimSecurity*> found = w.market.findCode(call.field("stkcode"));
    if (found.isEmpty())
        return failure(QStringLiteral("证券代码不存在"));
    SimAnswer a;
    for (const SimSecurity* s : found) {
        SimRow r;
        add(r, "market", s->market);
        add(r, "stkcode", s->code);
        add(r, "stkname", local(s->name));
        add(r, "submkttype", s->submkttype);
        add(r, "phytime", number(phytime()));
        add(r, "moneytype", s->moneytype);
        add(r, "stkrzrqflag", s->marginable ? "1" : "0");
        add(r, "stk300flag", s->index300 ? "1" : "0");
        add(r, "cxcyflag", s->submkttype == "0003" ? "00" : "");
        add(r, "stktype", s->stktype);
        add(r, "bondintr", s->isBond() ? QByteArray::number(s->bondintr, 'f', 4) : "0");
        add(r, "phmatchqty", "0");
        add(r, "phmatchamt", "0.00");
        add(r, "maxriserate", number(s->limitPercent));
        add(r, "upprice", s->text(s->upPrice()));
        add(r, "downprice", s->text(s->downPrice()));
        add(r, "lastprice", s->text(s->last));
        addQuote(r, *s);
        a.rows.append(r);
    }
    return a;
}

SimOrderInput orderInput(const SimCall& call)
{
    SimOrderInput in;
    in.market = call.field("market");
    in.stkcode = call.field("stkcode");
    in.secuid = call.field("secuid");
    in.bsflag = call.field("bsflag");
    // A price that is no plain positive number counts as none.
    bool ok = false;
    const double price = call.field("price").toDouble(&ok);
    in.price = ok && std::isfinite(price) && price > 0 && price < 1e7 ? price : 0;
    return in;
}

SimAnswer maxQty(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = customerOf(w, call, &a);
    if (!c)
        return a;
    qint64 qty = 0;
    const QString error = w.book.maxQty(c, orderInput(call), &qty);
    if (!error.isEmpty())
        return failure(error);
    SimRow r;
    add(r, "maxstkqty", number(qty));
    add(r, "maxunlimitstkqty", number(qty));
    add(r, "sgmaxstkqty", number(qty));
    return single(r);
}

SimAnswer order(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = customerOf(w, call, &a);
    if (!c)
        return a;
    SimOrderInput in = orderInput(call);
    bool ok = false;
    in.qty = call.field("qty").toLongLong(&ok);
    if (!ok || in.qty <= 0 || in.qty > 1000000000)
        return failure(QStringLiteral("委托数量错误"));
    qint64 ordersno = 0;
    const QString error = w.book.placeOrder(c, in, &ordersno);
    if (!error.isEmpty())
        return failure(error);
    SimRow r;
    add(r, "ordersno", number(ordersno));
    add(r, "msgok", local(QStringLiteral("委托已受理")));
    return single(r);
}

SimAnswer resetCost(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = customerOf(w, call, &a);
    if (!c)
        return a;
    const QString error = w.book.resetCost(c, call.field("market"), call.field("stkcode"),
                                           call.field("costprice"), call.field("profitcostprice"));
    if (!error.isEmpty())
        return failure(error);
    SimRow r;
    add(r, "msgok", local(QStringLiteral("重置成本成功")));
    return single(r);
}

SimAnswer counterQuote(SimWorld& w, const SimCall& call)
{
    const SimSecurity* s = w.market.find(call.field("exchange_type"), call.field("stock_code"));
    if (!s || call.field("stock_code").isEmpty())
        return failure(QStringLiteral("证券代码不存在"));
    SimRow r;
    add(r, "exchange_type", s->market);
    add(r, "stock_code", s->code);
    add(r, "stock_name", local(s->name));
    addQuote(r, *s);
    return single(r);
}

bool matches(const QByteArray& wanted, const QByteArray& value)
{
    return wanted.isEmpty() || wanted == value;
}

SimAnswer holdings(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = customerOf(w, call, &a);
    if (!c)
        return a;
    QList<SimRow> all;
    int position = 0;
    for (const SimHolding& h : c->holdings) {
        ++position;
        const SimSecurity* s = w.market.find(h.market, h.stkcode);
        if (!s || !matches(call.field("market"), h.market) || !matches(call.field("stkcode"), h.stkcode)
            || !matches(call.field("secuid"), h.secuid))
            continue;
        const double value = s->last * h.balance;
        const double income = (s->last - h.profitCost) * h.balance;
        const double rate = h.profitCost > 0 ? (s->last - h.profitCost) / h.profitCost : 0;
        SimRow r;
        add(r, "market", h.market);
        add(r, "secuid", h.secuid);
        add(r, "stkcode", h.stkcode);
        add(r, "stkname", local(s->name));
        add(r, "stkbal", number(h.balance));
        add(r, "stkqty", number(h.balance));
        add(r, "stkavl", number(h.available));
        add(r, "lastprice", s->text(s->last));
        add(r, "costprice", QByteArray::number(h.costPrice, 'f', 3));
        add(r, "profitprice", QByteArray::number(h.profitCost, 'f', 3));
        add(r, "mktval", QByteArray::number(value, 'f', 2));
        add(r, "proincome", QByteArray::number(income, 'f', 2));
        add(r, "profitrate", QByteArray::number(rate, 'f', 6));
        add(r, "moneytype", s->moneytype);
        add(r, "poststr", number(position));
        all.append(r);
    }
    return rowsOf(all, call);
}

SimRow orderRow(const SimWorld& w, const SimOrder& o)
{
    const SimSecurity* s = w.market.find(o.market, o.stkcode);
    SimRow r;
    add(r, "ordersno", number(o.ordersno));
    add(r, "orderdate", today());
    add(r, "opertime", number(o.opertime));
    add(r, "market", o.market);
    add(r, "secuid", o.secuid);
    add(r, "stkcode", o.stkcode);
    add(r, "stkname", s ? local(s->name) : QByteArray());
    add(r, "bsflag", o.bsflag);
    add(r, "bsflag2", "");
    add(r, "cancelflag", "F");
    add(r, "orderstatus", o.status);
    add(r, "orderqty", number(o.qty));
    add(r, "orderprice", SimBook::moneyText(o.price));
    add(r, "matchqty", number(o.matched));
    add(r, "matchamt", SimBook::moneyText(o.matchAmount));
    add(r, "cancelqty", number(o.cancelled));
    add(r, "poststr", number(o.ordersno));
    return r;
}

SimAnswer ordersOf(SimWorld& w, const SimCall& call, bool cancellableOnly)
{
    SimAnswer a;
    SimCustomer* c = customerOf(w, call, &a);
    if (!c)
        return a;
    QList<SimRow> all;
    for (const SimOrder& o : w.book.orders()) {
        if (o.custid != c->custid || (cancellableOnly && !o.cancellable())
            || !matches(call.field("stkcode"), o.stkcode) || !matches(call.field("market"), o.market)
            || !matches(call.field("secuid"), o.secuid)
            || !matches(call.field("ordersno"), number(o.ordersno)))
            continue;
        all.append(orderRow(w, o));
    }
    return rowsOf(all, call);
}

SimAnswer todayOrders(SimWorld& w, const SimCall& call)
{
    return ordersOf(w, call, false);
}

SimAnswer cancellableOrders(SimWorld& w, const SimCall& call)
{
    return ordersOf(w, call, true);
}

SimAnswer todayTrades(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = customerOf(w, call, &a);
    if (!c)
        return a;
    QList<SimRow> all;
    for (const SimTrade& t : w.book.trades()) {
        if (t.custid != c->custid || !matches(call.field("stkcode"), t.stkcode)
            || !matches(call.field("market"), t.market)
            || !matches(call.field("ordersno"), number(t.ordersno)))
            continue;
        const SimSecurity* s = w.market.find(t.market, t.stkcode);
        qint64 orderQty = 0;
        qint64 orderPrice = 0;
        for (const SimOrder& o : w.book.orders()) {
            if (o.ordersno == t.ordersno) {
                orderQty = o.qty;
                orderPrice = o.price;
            }
        }
        SimRow r;
        add(r, "ordersno", number(t.ordersno));
        add(r, "matchcode", number(t.serial));
        add(r, "market", t.market);
        add(r, "secuid", t.secuid);
        add(r, "stkcode", t.stkcode);
        add(r, "stkname", s ? local(s->name) : QByteArray());
        add(r, "bsflag", t.bsflag);
        add(r, "bsflag2", "");
        add(r, "matchtype", "0");
        add(r, "matchqty", number(t.qty));
        add(r, "matchprice", SimBook::moneyText(t.price));
        add(r, "matchamt", SimBook::moneyText(t.price * t.qty));
        add(r, "matchtime", number(t.matchtime));
        add(r, "orderqty", number(orderQty));
        add(r, "orderprice", SimBook::moneyText(orderPrice));
        add(r, "poststr", number(t.serial));
        all.append(r);
    }
    return rowsOf(all, call);
}

SimAnswer cancelOrder(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = customerOf(w, call, &a);
    if (!c)
        return a;
    bool ok = false;
    const qint64 ordersno = call.field("ordersno").toLongLong(&ok);
    const QByteArray date = call.field("orderdate");
    if (!ok || (!date.isEmpty() && date != today()))
        return failure(QStringLiteral("委托不存在"));
    const QString error = w.book.cancel(c, ordersno);
    if (!error.isEmpty())
        return failure(error);
    SimRow r;
    add(r, "ordersno", number(ordersno));
    add(r, "msgok", local(QStringLiteral("撤单成功")));
    return single(r);
}

} // namespace

const QHash<QByteArray, SimFunctions::Handler>& SimFunctions::table()
{
    static const QHash<QByteArray, Handler> handlers = {
        {"410530", &funds},         {"410421", &stockInfo},        {"410410", &maxQty},
        {"410411", &order},         {"410452", &resetCost},        {"400400", &counterQuote},
        {"410503", &holdings},      {"410510", &todayOrders},      {"410512", &todayTrades},
        {"410415", &cancellableOrders}, {"410413", &cancelOrder},
    };
    return handlers;
}

bool SimFunctions::knows(const QByteArray& funcid)
{
    return table().contains(funcid);
}

SimAnswer SimFunctions::answer(SimWorld& world, const SimCall& call)
{
    const Handler handler = table().value(call.funcid, nullptr);
    if (!handler)
        return failure(QStringLiteral("功能号不支持: ") + QString::fromLatin1(call.funcid));
    QMutexLocker lock(&world.mutex);
    return handler(world, call);
}

QList<SimRow> SimFunctions::page(const QList<SimRow>& rows, const SimCall& call)
{
    bool ok = false;
    int count = call.field("count").toInt(&ok);
    if (!ok || count <= 0)
        count = 200;
    const QByteArray after = call.field("poststr");
    int start = 0;
    if (!after.isEmpty()) {
        start = rows.size();
        for (int i = 0; i < rows.size(); ++i) {
            for (const SimField& f : rows.at(i)) {
                if (f.first == "poststr" && f.second == after)
                    start = i + 1;
            }
        }
    }
    return rows.mid(start, count);
}
