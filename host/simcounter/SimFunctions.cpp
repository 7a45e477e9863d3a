/*
 * Answers a request from the simulated world. SimFunctions::answer looks up the handler by
 * function id, locks the world and runs it; the handler reads the call's fields as text and gives
 * back rows of named texts or a failure. Handlers for one customer start with SimRows::customerOf,
 * which prepares the failure to return when it finds none, and list handlers filter their entries
 * and leave the paging to SimRows::paged. Orders, cancels and cost changes go through the book,
 * where an empty error text means success. Handlers here take no lock themselves and rely on
 * answer holding it. Money is counted in whole thousandths and turned into text by
 * SimBook::moneyText, while quotes are doubles.
 */
#include "SimFunctions.h"
#include "SimBankFunctions.h"
#include "SimHistoryFunctions.h"
#include "SimNewShareFunctions.h"
#include "SimRows.h"
#include "SimWorld.h"

#include <QDate>
#include <QTextCodec>
#include <QTime>

#include <cmath>

namespace {

// Five levels each side, volumes in shares (bonds in units), and the day's
// prices; the stock information and the counter quote give the same.
void addQuote(SimRow& r, const SimSecurity& s)
{
    SimRows::add(r, "last_price", s.text(s.last));
    SimRows::add(r, "open_price", s.text(s.open));
    SimRows::add(r, "close_price", s.text(s.preClose));
    SimRows::add(r, "high_price", s.text(s.high));
    SimRows::add(r, "low_price", s.text(s.low));
    for (int level = 1; level <= 5; ++level) {
        const QByteArray n = QByteArray::number(level);
        // The field names are built from the level: level 3 gives "buy_price3" and "buy_amount3".
        r.append({"buy_price" + n, s.text(s.bidPrice(level))});
        // The flag of levelVolume picks the side: false for the buy levels here, true for the sale
        // levels below.
        r.append({"buy_amount" + n, SimRows::number(s.levelVolume(level, false))});
    }
    for (int level = 1; level <= 5; ++level) {
        const QByteArray n = QByteArray::number(level);
        r.append({"sale_price" + n, s.text(s.askPrice(level))});
        r.append({"sale_amount" + n, SimRows::number(s.levelVolume(level, true))});
    }
}

// The time of day as one number, hours first and hundredths of a second last, which stay 00:
// 14:30:05 gives 14300500. There is no leading zero, so 9:05:07 gives 9050700.
int phytime()
{
    const QTime t = QTime::currentTime();
    return t.hour() * 1000000 + t.minute() * 10000 + t.second() * 100;
}

// One row of a further fund account: its money only, no holdings.
SimRow subAccountRow(SimWorld& w, const SimCustomer& c, const SimSubAccount& sub, const SimFunds& f)
{
    // Has the same fields in the same order as the main account's row in funds, so a change to one
    // belongs in the other too.
    SimRow r;
    SimRows::add(r, "custid", c.custid);
    SimRows::add(r, "fundid", sub.fundid);
    SimRows::add(r, "moneytype", f.moneytype);
    SimRows::add(r, "fundbal", SimBook::moneyText(f.balance));
    SimRows::add(r, "fundavl", SimBook::moneyText(f.available));
    SimRows::add(r, "fundfrz", SimBook::moneyText(f.frozen));
    SimRows::add(r, "stkvalue", SimBook::moneyText(0));
    // With no holdings the total is just the balance.
    SimRows::add(r, "marketvalue", SimBook::moneyText(f.balance));
    SimRows::add(r, "maxdraw", SimBook::moneyText(f.available));
    SimRows::add(r, "stkvalue_nonofcash", SimBook::moneyText(0));
    SimRows::add(r, "ofcash", SimBook::moneyText(0));
    const SimBankAccount* bank = w.bank.account(c.custid, sub.fundid, f.moneytype);
    SimRows::add(r, "bankname", bank ? SimRows::local(bank->bankname) : QByteArray());
    return r;
}

// Funds per currency of the main fund account; with withSubAccounts also of
// the further fund accounts when the request names none or one of them.
SimAnswer funds(SimWorld& w, const SimCall& call, bool withSubAccounts)
{
    SimAnswer a;
    // On failure customerOf has already filled the answer, so it is returned as it stands. The
    // other customer handlers do the same.
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    const QByteArray moneytype = call.field("moneytype");
    const QByteArray fundid = call.field("fundid");
    if (withSubAccounts) {
        for (const SimSubAccount& sub : c->subAccounts) {
            if (!SimRows::matches(fundid, sub.fundid))
                continue;
            for (const SimFunds& f : sub.funds) {
                if (SimRows::matches(moneytype, f.moneytype))
                    a.rows.append(subAccountRow(w, *c, sub, f));
            }
        }
        // The request names another account than the main one, so the main rows are left out. An
        // account that is neither main nor sub-account gives no rows, not a failure.
        if (!fundid.isEmpty() && fundid != c->fundid)
            return a;
    }
    // Kept apart because the sub-account rows are already in the answer, while the main account
    // has to come first.
    QList<SimRow> main;
    for (const SimFunds& f : c->funds) {
        if (!moneytype.isEmpty() && f.moneytype != moneytype)
            continue;
        qint64 stock = 0;
        for (const SimHolding& h : c->holdings) {
            // Stocks count towards the currency they trade in, and a holding the market doesn't
            // list counts nowhere.
            const SimSecurity* s = w.market.find(h.market, h.stkcode);
            // Thousandths times shares stays in thousandths: 200 shares at 10.50 give 10500 * 200
            // = 2100000, which is 2100 yuan.
            if (s && s->moneytype == f.moneytype)
                stock += SimBook::milli(s->last) * h.balance;
        }
        SimRow r;
        SimRows::add(r, "custid", c->custid);
        SimRows::add(r, "fundid", c->fundid);
        SimRows::add(r, "moneytype", f.moneytype);
        SimRows::add(r, "fundbal", SimBook::moneyText(f.balance));
        SimRows::add(r, "fundavl", SimBook::moneyText(f.available));
        SimRows::add(r, "fundfrz", SimBook::moneyText(f.frozen));
        SimRows::add(r, "stkvalue", SimBook::moneyText(stock));
        SimRows::add(r, "marketvalue", SimBook::moneyText(f.balance + stock));
        SimRows::add(r, "maxdraw", SimBook::moneyText(f.available));
        SimRows::add(r, "stkvalue_nonofcash", SimBook::moneyText(stock));
        SimRows::add(r, "ofcash", SimBook::moneyText(0));
        const SimBankAccount* bank = w.bank.account(c->custid, c->fundid, f.moneytype);
        SimRows::add(r, "bankname", bank ? SimRows::local(bank->bankname) : QByteArray());
        main.append(r);
    }
    // Puts the main account's rows ahead of those of the sub-accounts.
    a.rows = main + a.rows;
    return a;
}

// Gives funds the two-parameter form that the table needs, with the sub-accounts switched on.
SimAnswer fundsOfAccounts(SimWorld& w, const SimCall& call)
{
    return funds(w, call, true);
}

// Used for listed securities and, through newShareSecurity, for new shares, so both answer with
// the same fields.
SimRow infoRow(const SimSecurity& s)
{
    SimRow r;
    SimRows::add(r, "market", s.market);
    SimRows::add(r, "stkcode", s.code);
    SimRows::add(r, "stkname", SimRows::local(s.name));
    SimRows::add(r, "submkttype", s.submkttype);
    SimRows::add(r, "phytime", SimRows::number(phytime()));
    SimRows::add(r, "moneytype", s.moneytype);
    SimRows::add(r, "stkrzrqflag", s.marginable ? "1" : "0");
    SimRows::add(r, "stk300flag", s.index300 ? "1" : "0");
    SimRows::add(r, "cxcyflag", s.submkttype == "0003" ? "00" : "");
    SimRows::add(r, "stktype", s.stktype);
    // Accrued interest with four decimals for bonds, a plain "0" for anything else.
    SimRows::add(r, "bondintr", s.isBond() ? QByteArray::number(s.bondintr, 'f', 4) : "0");
    SimRows::add(r, "phmatchqty", "0");
    SimRows::add(r, "phmatchamt", "0.00");
    SimRows::add(r, "maxriserate", SimRows::number(s.limitPercent));
    SimRows::add(r, "upprice", s.text(s.upPrice()));
    SimRows::add(r, "downprice", s.text(s.downPrice()));
    SimRows::add(r, "lastprice", s.text(s.last));
    addQuote(r, s);
    return r;
}

// Today's new share of a subscription code, as a security at its fixed
// price (so that it can be subscribed from an order form too).
SimSecurity newShareSecurity(const SimNewShare& share)
{
    SimSecurity s;
    s.code = share.stkcode;
    s.name = share.stkname;
    s.market = share.market;
    s.submkttype = "0000";
    s.stktype = "0";
    s.moneytype = "0";
    s.limitPercent = 0;
    // One price stands for the whole day, as a new share has no trading yet. A price text that is
    // no number gives 0.
    s.preClose = s.open = s.last = s.high = s.low = share.fixprice.toDouble();
    return s;
}

SimAnswer stockInfo(SimWorld& w, const SimCall& call)
{
    const QByteArray code = call.field("stkcode");
    SimAnswer a;
    // One row per market that lists the code, so the same code in two markets gives two rows.
    for (const SimSecurity* s : w.market.findCode(code))
        a.rows.append(infoRow(*s));
    // New shares are searched when the market knows no such code; a listed security takes
    // precedence.
    if (a.rows.isEmpty()) {
        for (const SimNewShare& share : w.newShares.shares()) {
            if (share.stkcode == code)
                a.rows.append(infoRow(newShareSecurity(share)));
        }
    }
    return a.rows.isEmpty() ? SimRows::failure(QStringLiteral("证券代码不存在")) : a;
}

SimOrderInput orderInput(const SimCall& call)
{
    // The quantity is left out, since maxQty has none to give; order reads and checks it itself.
    SimOrderInput in;
    in.market = call.field("market");
    in.stkcode = call.field("stkcode");
    in.secuid = call.field("secuid");
    in.bsflag = call.field("bsflag");
    // A price that is no plain positive number counts as none.
    bool ok = false;
    const double price = call.field("price").toDouble(&ok);
    // "abc", "-1", "nan" and "10000000" all become 0, so the book gets either 0 or a finite price
    // below ten million.
    in.price = ok && std::isfinite(price) && price > 0 && price < 1e7 ? price : 0;
    return in;
}

SimAnswer maxQty(SimWorld& w, const SimCall& call)
{
    // New shares go their own way before the customer is looked up; the new-share function
    // receives the whole call and answers alone.
    if (const SimNewShare* share = w.newShares.find(call.field("market"), call.field("stkcode")))
        return SimNewShareFunctions::maxQty(w, call, *share);
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    qint64 qty = 0;
    // The result comes back through qty; the returned text is empty on success and is the error to
    // show otherwise.
    const QString error = w.book.maxQty(c, orderInput(call), &qty);
    if (!error.isEmpty())
        return SimRows::failure(error);
    SimRow r;
    SimRows::add(r, "maxstkqty", SimRows::number(qty));
    SimRows::add(r, "maxunlimitstkqty", SimRows::number(qty));
    SimRows::add(r, "sgmaxstkqty", SimRows::number(qty));
    return SimRows::single(r);
}

SimAnswer order(SimWorld& w, const SimCall& call)
{
    // The same branch as in maxQty, so a code that got its maximum there as a new share is also
    // subscribed here and not placed in the book as a normal order.
    if (const SimNewShare* share = w.newShares.find(call.field("market"), call.field("stkcode")))
        return SimNewShareFunctions::subscribe(w, call, *share);
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    SimOrderInput in = orderInput(call);
    bool ok = false;
    in.qty = call.field("qty").toLongLong(&ok);
    // toLongLong rejects an empty text and "100.0", and what it accepts must lie between 1 and
    // 1,000,000,000. The bound also keeps later products of price and quantity small: below 1e7
    // yuan, or 1e10 thousandths, times 1e9 gives less than 1e19.
    if (!ok || in.qty <= 0 || in.qty > 1000000000)
        return SimRows::failure(QStringLiteral("委托数量错误"));
    qint64 ordersno = 0;
    const QString error = w.book.placeOrder(c, in, &ordersno);
    if (!error.isEmpty())
        return SimRows::failure(error);
    SimRow r;
    SimRows::add(r, "ordersno", SimRows::number(ordersno));
    SimRows::add(r, "msgok", SimRows::local(QStringLiteral("委托已受理")));
    return SimRows::single(r);
}

// A batch order: the "detail" holds one "market,stkcode,secuid,price,qty;"
// entry per order, each placed as a single order (new shares subscribed) with
// the batch's order type. Refused orders are counted, the last one's error
// is reported; the batch number is that of its first accepted order.
SimAnswer batchOrder(SimWorld& w, const SimCall& call)
{
    // The customer is looked up once here for the fund account, and again by order for each entry.
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    // Entries end with a semicolon, so "a;b;" splits into three parts and the empty last one is
    // dropped. An empty detail leaves no entries and ends in the failure after the loop.
    QList<QByteArray> entries = call.field("detail").split(';');
    if (!entries.isEmpty() && entries.last().isEmpty())
        entries.removeLast();
    // The count must match the entries, and each entry names its market and code.
    if (!entries.isEmpty() && call.field("num").toLongLong() != entries.size())
        return SimRows::failure(QStringLiteral("委托明细错误"));
    // Checks all entries before the first is placed, so that a malformed batch is refused whole
    // and changes nothing in the book.
    for (const QByteArray& entry : entries) {
        const QList<QByteArray> v = entry.split(',');
        if (v.value(0).isEmpty() || v.value(1).isEmpty())
            return SimRows::failure(QStringLiteral("委托明细错误"));
    }
    qint64 ordered = 0;
    qint64 failed = 0;
    QByteArray group;
    QByteArray lastError;
    for (const QByteArray& entry : entries) {
        if (entry.isEmpty())
            continue;
        const QList<QByteArray> v = entry.split(',');
        // Starts as a failure, so an entry without exactly five parts is counted as refused while
        // the rest of the batch goes on.
        SimAnswer one = SimRows::failure(QStringLiteral("委托明细错误"));
        if (v.size() == 5) {
            // Builds the call a single order would have made. Passing it to order gives batch
            // entries the same checks and the same new-share branch.
            SimCall single;
            single.funcid = "410411";
            single.custid = call.custid;
            single.fields = {{"fundid", c->fundid}, {"market", v.at(0)}, {"stkcode", v.at(1)},
                             {"secuid", v.at(2)}, {"price", v.at(3)}, {"qty", v.at(4)},
                             {"bsflag", call.field("bsflag")}};
            one = order(w, single);
        }
        if (!one.success) {
            ++failed;
            lastError = one.errorMsg;
            continue;
        }
        ++ordered;
        // Takes the number of the first accepted order and keeps it for the rest of the batch.
        if (group.isEmpty() && !one.rows.isEmpty())
            group = SimRows::value(one.rows.first(), "ordersno");
    }
    // Once entries have been tried the answer is a success, even if all were refused: with three
    // entries and one refused, orderedcnt is 2 and failedcnt 1.
    if (ordered + failed == 0)
        return SimRows::failure(QStringLiteral("委托明细为空"));
    SimRow r;
    // "0" when no entry was accepted, so the field is not empty.
    SimRows::add(r, "ordergroup", group.isEmpty() ? QByteArray("0") : group);
    SimRows::add(r, "orderedcnt", SimRows::number(ordered));
    SimRows::add(r, "failedcnt", SimRows::number(failed));
    SimRows::add(r, "errdetail", lastError);
    return SimRows::single(r);
}

SimAnswer resetCost(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    if (call.field("fundid").isEmpty())
        return SimRows::failure(QStringLiteral("资金账号不能为空"));
    if (call.field("secuid").isEmpty())
        return SimRows::failure(QStringLiteral("股东代码不能为空"));
    // The cost prices go to the book as the texts they came in; whether they are acceptable shows
    // in the error it returns.
    const QString error = w.book.resetCost(c, call.field("market"), call.field("stkcode"),
                                           call.field("costprice"), call.field("profitcostprice"));
    if (!error.isEmpty())
        return SimRows::failure(error);
    SimRow r;
    SimRows::add(r, "msgok", SimRows::local(QStringLiteral("重置成本成功")));
    return SimRows::single(r);
}

// Needs no customer. The request names market and code as "exchange_type" and "stock_code", and
// the row uses these names as well.
SimAnswer counterQuote(SimWorld& w, const SimCall& call)
{
    const SimSecurity* s = w.market.find(call.field("exchange_type"), call.field("stock_code"));
    if (!s || call.field("stock_code").isEmpty())
        return SimRows::failure(QStringLiteral("证券代码不存在"));
    SimRow r;
    SimRows::add(r, "exchange_type", s->market);
    SimRows::add(r, "stock_code", s->code);
    SimRows::add(r, "stock_name", SimRows::local(s->name));
    addQuote(r, *s);
    return SimRows::single(r);
}

// Shares frozen by the holding's open sell orders.
qint64 selling(const SimWorld& w, const QByteArray& custid, const SimHolding& h)
{
    // Added up from the order list at every request, so there is no counter to keep in step when
    // orders fill or are cancelled.
    qint64 n = 0;
    for (const SimOrder& o : w.book.orders()) {
        if (o.custid == custid && !o.buy && o.market == h.market && o.stkcode == h.stkcode
            && o.cancellable())
            n += o.open();
    }
    return n;
}

// Total assets of the customer's fund account, one row per currency: every
// currency when the request names none. Money, stocks and the total come
// from the funds; the customer holds no other kind of asset here.
SimAnswer totalAssets(SimWorld& w, const SimCall& call)
{
    // Leaves out the sub-accounts, so the rows are those of the main account, one per currency.
    SimAnswer a = funds(w, call, false);
    if (!a.success)
        return a;
    // Kinds of assets the customer doesn't have; they are sent as zero amounts so that the row
    // still carries their fields.
    static const char* const kNone[] = {"fundassetof", "fundassetbond", "fundassetrzgh", "fundassetrqgh",
                                        "fundassetstkzy", "fundassetbjhg", "fundassetszbjhg",
                                        "fundassetrzcs", "fundassetrqcs", "fundassetstkxyzy"};
    for (SimRow& r : a.rows) {
        const auto value = [&r](const char* name) { return SimRows::value(r, name); };
        SimRow t;
        SimRows::add(t, "fundid", value("fundid"));
        SimRows::add(t, "status", "0");
        SimRows::add(t, "moneytype", value("moneytype"));
        // The total is money plus stocks: 5000 in cash and stocks worth 2100 give 7100.
        SimRows::add(t, "fundassettotal", value("marketvalue"));
        SimRows::add(t, "fundasset", value("fundbal"));
        SimRows::add(t, "fundassetstk", value("stkvalue"));
        for (const char* name : kNone)
            SimRows::add(t, name, SimBook::moneyText(0));
        // The new row is built beside the old one and replaces it last, because value reads from r
        // until then.
        r = t;
    }
    return a;
}

SimAnswer holdings(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    QList<SimRow> all;
    int position = 0;
    for (const SimHolding& h : c->holdings) {
        // Counted before the filters, so poststr gives a holding the same position in a filtered
        // list as in the full one: the third holding keeps 3 when it is the only match.
        ++position;
        const SimSecurity* s = w.market.find(h.market, h.stkcode);
        if (!s || !SimRows::matches(call.field("market"), h.market) || !SimRows::matches(call.field("stkcode"), h.stkcode)
            || !SimRows::matches(call.field("secuid"), h.secuid))
            continue;
        // With a last price of 12, a profit cost of 10 and 500 shares, the value is 6000, the
        // income 1000 and the rate 0.2, a fraction and not a percentage.
        const double value = s->last * h.balance;
        const double income = (s->last - h.profitCost) * h.balance;
        // A profit cost can be zero or negative; the rate is then 0, which avoids dividing by it.
        const double rate = h.profitCost > 0 ? (s->last - h.profitCost) / h.profitCost : 0;
        SimRow r;
        SimRows::add(r, "fundid", c->fundid);
        SimRows::add(r, "market", h.market);
        SimRows::add(r, "secuid", h.secuid);
        SimRows::add(r, "stkcode", h.stkcode);
        SimRows::add(r, "stkname", SimRows::local(s->name));
        SimRows::add(r, "stkbal", SimRows::number(h.balance));
        SimRows::add(r, "stkqty", SimRows::number(h.balance));
        SimRows::add(r, "rembal", SimRows::number(h.balance));
        SimRows::add(r, "stkavl", SimRows::number(h.available));
        SimRows::add(r, "stksale", SimRows::number(selling(w, c->custid, h)));
        SimRows::add(r, "stkbuy", "0");
        SimRows::add(r, "stkuncomebuy", "0");
        SimRows::add(r, "stkuncomesale", "0");
        // buycost and profitcost are amounts for the whole holding, while costprice and
        // profitprice below are the same costs per share.
        SimRows::add(r, "buycost", QByteArray::number(h.costPrice * h.balance, 'f', 2));
        SimRows::add(r, "profitcost", QByteArray::number(h.profitCost * h.balance, 'f', 2));
        SimRows::add(r, "lastprice", s->text(s->last));
        SimRows::add(r, "costprice", QByteArray::number(h.costPrice, 'f', 3));
        SimRows::add(r, "profitprice", QByteArray::number(h.profitCost, 'f', 3));
        SimRows::add(r, "mktval", QByteArray::number(value, 'f', 2));
        SimRows::add(r, "proincome", QByteArray::number(income, 'f', 2));
        SimRows::add(r, "profitrate", QByteArray::number(rate, 'f', 6));
        SimRows::add(r, "moneytype", s->moneytype);
        SimRows::add(r, "poststr", SimRows::number(position));
        all.append(r);
    }
    return SimRows::paged(all, call);
}

// The holdings summary: the holdings with their floating profit also as
// "income".
SimAnswer holdingsSummary(SimWorld& w, const SimCall& call)
{
    SimAnswer a = holdings(w, call);
    // Copies a value that holdings has computed already, so the two fields can't differ. A failed
    // answer without rows passes through unchanged.
    for (SimRow& r : a.rows)
        SimRows::add(r, "income", SimRows::value(r, "proincome"));
    return a;
}

// Unexpired repurchases: the last customer (the one a caption bar picks at
// start) lent money overnight and for a week through reverse repurchases, outside the traded universe; the others
// hold none. Dates and times are fixed, the matching date is the trade date.
struct SimRepurchase
{
    // Serves as the row's number and also as its poststr, so it must differ from row to row.
    const char* sno;
    const char* date;
    const char* time;
    const char* market;
    const char* stkcode;
    const char* stkname;
    const char* price;   // the repurchase rate in percent
    qint64 qty;          // in units of 100 yuan
};

const SimRepurchase kRepurchases[] = {
    {"7001", "20261224", "14500312", "1", "204001", "GC001", "1.850", 1000},
    {"7002", "20261224", "14510845", "2", "131810", "R-001", "1.905", 500},
    {"7003", "20261223", "10150077", "1", "204007", "GC007", "1.720", 2000},
};

SimAnswer repurchases(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    QList<SimRow> all;
    // Customers other than the last get an empty list as a success.
    if (c->custid == w.book.customers().last().custid) {
        for (const SimRepurchase& p : kRepurchases) {
            // The customer may have no code in the market, for instance after setNoSecuids; the
            // field is then empty and the row still appears.
            const QStringList secuids = c->secuids.value(p.market);
            SimRow r;
            SimRows::add(r, "fundid", c->fundid);
            SimRows::add(r, "sno", p.sno);
            SimRows::add(r, "orderdate", p.date);
            SimRows::add(r, "ordertime", p.time);
            SimRows::add(r, "market", p.market);
            SimRows::add(r, "secuid", secuids.isEmpty() ? QByteArray() : secuids.first().toLatin1());
            SimRows::add(r, "stkcode", p.stkcode);
            SimRows::add(r, "stkname", SimRows::local(QString::fromLatin1(p.stkname)));
            SimRows::add(r, "bsflag", "0S");
            SimRows::add(r, "bsflag2", "");
            SimRows::add(r, "cancelflag", "F");
            SimRows::add(r, "orderprice", p.price);
            SimRows::add(r, "orderqty", SimRows::number(p.qty));
            // From units of 100 yuan to yuan, then to thousandths: 1000 units give 1000 * 100 *
            // 1000 = 100000000, which is 100,000 yuan.
            SimRows::add(r, "matchamt", SimBook::moneyText(p.qty * 100 * 1000));
            SimRows::add(r, "matchdate", p.date);
            SimRows::add(r, "poststr", p.sno);
            all.append(r);
        }
    }
    return SimRows::paged(all, call);
}

SimRow orderRow(const SimWorld& w, const SimOrder& o)
{
    const SimSecurity* s = w.market.find(o.market, o.stkcode);
    // A subscribed new share is not in the market, so its name comes from the new shares; if
    // neither knows the code, the name is empty.
    const SimNewShare* share = s ? nullptr : w.newShares.find(o.market, o.stkcode);
    const QString name = s ? s->name : (share ? share->stkname : QString());
    SimRow r;
    SimRows::add(r, "ordersno", SimRows::number(o.ordersno));
    SimRows::add(r, "orderdate", SimRows::today());
    SimRows::add(r, "opertime", SimRows::number(o.opertime));
    SimRows::add(r, "market", o.market);
    SimRows::add(r, "secuid", o.secuid);
    SimRows::add(r, "stkcode", o.stkcode);
    SimRows::add(r, "stkname", SimRows::local(name));
    SimRows::add(r, "bsflag", o.bsflag);
    SimRows::add(r, "bsflag2", "");
    SimRows::add(r, "cancelflag", "F");
    SimRows::add(r, "orderstatus", o.status);
    SimRows::add(r, "orderqty", SimRows::number(o.qty));
    SimRows::add(r, "orderprice", SimBook::moneyText(o.price));
    SimRows::add(r, "matchqty", SimRows::number(o.matched));
    SimRows::add(r, "matchamt", SimBook::moneyText(o.matchAmount));
    SimRows::add(r, "cancelqty", SimRows::number(o.cancelled));
    // The order number is unique to the row, so it serves as the cursor as well.
    SimRows::add(r, "poststr", SimRows::number(o.ordersno));
    return r;
}

SimAnswer ordersOf(SimWorld& w, const SimCall& call, bool cancellableOnly)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    QList<SimRow> all;
    for (const SimOrder& o : w.book.orders()) {
        // Orders of all customers share one list, so the owner is tested first; the remaining
        // tests apply the request's own filters.
        if (o.custid != c->custid || (cancellableOnly && !o.cancellable())
            || !SimRows::matches(call.field("stkcode"), o.stkcode) || !SimRows::matches(call.field("market"), o.market)
            || !SimRows::matches(call.field("secuid"), o.secuid)
            || !SimRows::matches(call.field("ordersno"), SimRows::number(o.ordersno)))
            continue;
        SimRow r = orderRow(w, o);
        // The order itself isn't asked for a fund account, so the customer's main one is added
        // here.
        SimRows::add(r, "fundid", c->fundid);
        all.append(r);
    }
    return SimRows::paged(all, call);
}

// This and cancellableOrders fix the flag of ordersOf, as the table's handlers have no third
// parameter.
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
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    QList<SimRow> all;
    for (const SimTrade& t : w.book.trades()) {
        if (t.custid != c->custid || !SimRows::matches(call.field("stkcode"), t.stkcode)
            || !SimRows::matches(call.field("market"), t.market)
            || !SimRows::matches(call.field("ordersno"), SimRows::number(t.ordersno)))
            continue;
        const SimSecurity* s = w.market.find(t.market, t.stkcode);
        // The order's own quantity and price are looked up by its number and stay 0 if the order
        // isn't found.
        qint64 orderQty = 0;
        qint64 orderPrice = 0;
        for (const SimOrder& o : w.book.orders()) {
            if (o.ordersno == t.ordersno) {
                orderQty = o.qty;
                orderPrice = o.price;
            }
        }
        SimRow r;
        SimRows::add(r, "ordersno", SimRows::number(t.ordersno));
        SimRows::add(r, "matchcode", SimRows::number(t.serial));
        SimRows::add(r, "market", t.market);
        SimRows::add(r, "secuid", t.secuid);
        SimRows::add(r, "stkcode", t.stkcode);
        SimRows::add(r, "stkname", s ? SimRows::local(s->name) : QByteArray());
        SimRows::add(r, "bsflag", t.bsflag);
        SimRows::add(r, "bsflag2", "");
        SimRows::add(r, "matchtype", "0");
        SimRows::add(r, "matchqty", SimRows::number(t.qty));
        SimRows::add(r, "matchprice", SimBook::moneyText(t.price));
        // Price in thousandths times shares: 10500 * 200 = 2100000, or 2100 yuan.
        SimRows::add(r, "matchamt", SimBook::moneyText(t.price * t.qty));
        SimRows::add(r, "matchtime", SimRows::number(t.matchtime));
        SimRows::add(r, "orderqty", SimRows::number(orderQty));
        SimRows::add(r, "orderprice", SimBook::moneyText(orderPrice));
        // The trade's serial and not the order number, because one order can fill in several
        // trades.
        SimRows::add(r, "poststr", SimRows::number(t.serial));
        all.append(r);
    }
    return SimRows::paged(all, call);
}

SimAnswer cancelOrder(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    bool ok = false;
    const qint64 ordersno = call.field("ordersno").toLongLong(&ok);
    const QByteArray date = call.field("orderdate");
    // The book holds today's orders, so another date can't match one; an empty date is taken as
    // today. A number that can't be read gets the same error.
    if (!ok || (!date.isEmpty() && date != SimRows::today()))
        return SimRows::failure(QStringLiteral("委托不存在"));
    const QString error = w.book.cancel(c, ordersno);
    if (!error.isEmpty())
        return SimRows::failure(error);
    SimRow r;
    SimRows::add(r, "ordersno", SimRows::number(ordersno));
    SimRows::add(r, "msgok", SimRows::local(QStringLiteral("撤单成功")));
    return SimRows::single(r);
}

} // namespace

// The one place that ties function ids to handlers; a new function needs an entry here and a
// handler taking the world and the call. The static table is built at the first call, which C++
// makes thread-safe, and is only read afterwards.
const QHash<QByteArray, SimFunctions::Handler>& SimFunctions::table()
{
    static const QHash<QByteArray, Handler> handlers = {
        {"410530", &fundsOfAccounts},             {"410558", &totalAssets},       {"410421", &stockInfo},
        {"410410", &maxQty},            {"410411", &order},             {"410338", &batchOrder},
        {"410452", &resetCost},         {"400400", &counterQuote},      {"410503", &holdings},
        {"410504", &holdingsSummary},   {"410560", &repurchases},       {"410510", &todayOrders},
        {"410512", &todayTrades},       {"410415", &cancellableOrders}, {"410413", &cancelOrder},
        {"410601", &SimBankFunctions::accounts}, {"410605", &SimBankFunctions::transfer},
        {"410608", &SimBankFunctions::today},    {"410609", &SimBankFunctions::history},
        {"410611", &SimBankFunctions::plans},    {"410225", &SimNewShareFunctions::today},
        {"410224", &SimNewShareFunctions::quotas},
        {"411511", &SimHistoryFunctions::orders},     {"411513", &SimHistoryFunctions::trades},
        {"411518", &SimHistoryFunctions::allotments}, {"411519", &SimHistoryFunctions::winnings},
        {"411520", &SimHistoryFunctions::delivery},   {"411525", &SimHistoryFunctions::statement},
    };
    return handlers;
}

// Reads just the constant table, so it needs no lock on the world.
bool SimFunctions::knows(const QByteArray& funcid)
{
    return table().contains(funcid);
}

SimAnswer SimFunctions::answer(SimWorld& world, const SimCall& call)
{
    // An unknown id gives a null handler and is answered with a failure before the lock is taken.
    const Handler handler = table().value(call.funcid, nullptr);
    if (!handler)
        return SimRows::failure(QStringLiteral("功能号不支持: ") + QString::fromLatin1(call.funcid));
    // Held for the whole handler, so the checks and changes of one request can't mix with a price
    // step or a read from the GUI thread. batchOrder calls order directly and not through here, so
    // the lock is taken once per request.
    QMutexLocker lock(&world.mutex);
    return handler(world, call);
}
