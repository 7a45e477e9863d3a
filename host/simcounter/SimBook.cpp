/*
 * Keeps the simulated customers with their money and shares, and runs orders through their life:
 * checked, frozen, filled in steps or cancelled. seed() has to run before anything that looks up a
 * customer, and seedDemoOrders() builds on the holdings it creates. placeOrder() and maxQty()
 * share the checks in checkOrder(); cancel() and fill() later undo or consume exactly what
 * placeOrder() froze, using the freeze price stored in the order. Amounts are whole thousandths,
 * so price times quantity stays exact, while cost prices remain doubles in currency units. Finding
 * a customer, funds or a holding yields a pointer into the vectors, valid only until those are
 * rebuilt or grow.
 */
#include "SimBook.h"

#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

struct Seed
{
    const char* custid;
    const char* fundid;
    const char* bankcode;
    const char* orgid;
    const char* name;
    const char* org;
    int shSecuids;   // number of Shanghai shareholder codes
    const char* fundpwd;
};

const Seed kSeeds[] = {
    {"10000001", "80000001", "1001", "0101", "张伟", "上海浦东南路营业部", 1, "147258"},
    {"10000002", "80000002", "1002", "0102", "李娜", "深圳福田营业部", 2, "258369"},
    {"10000003", "80000003", "1003", "0103", "王芳", "北京金融街营业部", 1, "369147"},
};

struct SeedHolding
{
    const char* market;
    const char* code;
    qint64 qty;
};

// Base quantities for the first customer; seed() multiplies them by the customer's number, so the
// second one starts with 10000 shares of 600000 instead of 5000.
const SeedHolding kHoldings[] = {
    {"1", "600000", 5000}, {"1", "600519", 100}, {"2", "000001", 3000},
    {"2", "300750", 400},  {"1", "688981", 600}, {"1", "510300", 10000},
    {"2", "000858", 500},  {"1", "601318", 1200}, {"D", "900901", 2000},
    {"H", "200002", 1500},
};

// The last digit is the index, which leaves room for ten codes per customer and prefix. Customer 2
// with index 1 gives 21, padded to "A00000021" for the prefix "A".
QByteArray secuid(const char* prefix, int customer, int index)
{
    return QByteArray(prefix) + QByteArray::number(customer * 10 + index).rightJustified(8, '0');
}

} // namespace

SimBook::SimBook(SimMarket* market) : m_market(market) {}

// Rounds to the nearest thousandth instead of truncating, because a decimal price is often stored
// slightly too low as a double. Prices are compared in this form, never as doubles.
qint64 SimBook::milli(double value)
{
    return std::llround(value * 1000.0);
}

// The sign is taken off first because the whole part alone would lose it: -5 / 1000 is 0, yet the
// text must be "-0.005".
QByteArray SimBook::moneyText(qint64 milli)
{
    const QByteArray sign = milli < 0 ? "-" : "";
    const qint64 a = std::llabs(milli);
    return sign + QByteArray::number(a / 1000) + '.' + QByteArray::number(a % 1000).rightJustified(3, '0');
}

int SimBook::counterTime(const QTime& t)
{
    return t.hour() * 1000000 + t.minute() * 10000 + t.second() * 100 + t.msec() / 10;
}

int SimBook::nowCounterTime()
{
    return counterTime(QTime::currentTime());
}

// A count below 1 still creates one customer. Numbers past the sample table get generated ids, so
// customer 4 becomes "10000004" with fund account "80000004".
void SimBook::seed(int count)
{
    m_customers.clear();
    const int seeds = int(sizeof(kSeeds) / sizeof(kSeeds[0]));
    for (int n = 1; n <= qMax(count, 1); ++n) {
        const Seed* s = n <= seeds ? &kSeeds[n - 1] : nullptr;
        const Seed extra = {"", "", "1001", "0101", "客户", "上海浦东南路营业部", 1, "147258"};
        SimCustomer c;
        // The ids are set before s is pointed at the fallback record, since that record's ids are
        // empty and a null s is what marks a generated customer.
        c.custid = s ? QByteArray(s->custid) : QByteArray::number(10000000 + n);
        c.fundid = s ? QByteArray(s->fundid) : QByteArray::number(80000000 + n);
        if (!s)
            s = &extra;
        c.bankcode = s->bankcode;
        c.custorgid = s->orgid;
        c.fundpwd = s->fundpwd;
        c.custname = QString::fromUtf8(s->name) + (n > seeds ? QString::number(n) : QString());
        c.orgname = QString::fromUtf8(s->org);
        for (int i = 0; i < s->shSecuids; ++i)
            c.secuids["1"].append(QString::fromLatin1(secuid("A", n, i)));
        c.secuids["2"].append(QString::fromLatin1(secuid("00", n, 0)));
        c.secuids["D"].append(QString::fromLatin1(secuid("C9", n, 0)));
        c.secuids["H"].append(QString::fromLatin1(secuid("20", n, 0)));
        // The lines below address these entries by index, so the order "0", "1", "2" must stay as
        // it is.
        c.funds = {{"0", 0, 0, 0}, {"1", 0, 0, 0}, {"2", 0, 0, 0}};
        const qint64 rmb = milli(1000000.0 * n);
        c.funds[0].balance = c.funds[0].available = rmb;
        c.funds[1].balance = c.funds[1].available = milli(50000.0);
        c.funds[2].balance = c.funds[2].available = milli(200000.0);
        for (const SeedHolding& h : kHoldings) {
            const SimSecurity* sec = m_market->find(h.market, h.code);
            // A security the market does not list is left out, so a customer may start with fewer
            // holdings than the table has.
            if (!sec)
                continue;
            SimHolding row;
            row.market = h.market;
            row.secuid = c.secuids.value(h.market).value(0).toLatin1();
            row.stkcode = h.code;
            row.balance = row.available = h.qty * n;
            // Starting five percent below the previous close gives the holdings a cost that
            // differs from the market price.
            row.costPrice = row.profitCost = sec->round(sec->preClose * 0.95);
            c.holdings.append(row);
        }
        // The second customer keeps a further fund account for US dollars
        // (with a little RMB left on it).
        if (n == 2) {
            SimSubAccount sub;
            sub.fundid = "80000012";
            sub.funds = {{"0", milli(8000.0), milli(8000.0), 0}, {"1", milli(30000.0), milli(30000.0), 0}};
            c.subAccounts.append(sub);
        }
        m_customers.append(c);
    }
}

// Returns null for an unknown id. The pointer leads into m_customers, so it must not be kept
// across another seed().
SimCustomer* SimBook::customer(const QByteArray& custid)
{
    for (SimCustomer& c : m_customers) {
        if (c.custid == custid)
            return &c;
    }
    return nullptr;
}

const SimCustomer* SimBook::customer(const QByteArray& custid) const
{
    return const_cast<SimBook*>(this)->customer(custid);
}

// Searches the main fund account only. Orders, fills and cancellations all go through this
// overload, so trading does not touch the money of the further accounts.
SimFunds* SimBook::funds(SimCustomer* c, const QByteArray& moneytype)
{
    for (SimFunds& f : c->funds) {
        if (f.moneytype == moneytype)
            return &f;
    }
    return nullptr;
}

// An unknown fund account or a currency it lacks yields null and does not fall back to the main
// account. For the second customer, "80000012" with "1" finds the 30000 dollars there, while an
// empty id finds the 50000 on the main account.
SimFunds* SimBook::funds(SimCustomer* c, const QByteArray& fundid, const QByteArray& moneytype)
{
    if (fundid.isEmpty() || fundid == c->fundid)
        return funds(c, moneytype);
    for (SimSubAccount& sub : c->subAccounts) {
        if (sub.fundid != fundid)
            continue;
        for (SimFunds& f : sub.funds) {
            if (f.moneytype == moneytype)
                return &f;
        }
    }
    return nullptr;
}

bool SimCustomer::ownsFundAccount(const QByteArray& id) const
{
    if (id == fundid)
        return true;
    for (const SimSubAccount& sub : subAccounts) {
        if (sub.fundid == id)
            return true;
    }
    return false;
}

// A holding sold down to zero keeps its row, so a result that is not null does not mean that
// shares are left.
SimHolding* SimBook::holding(SimCustomer* c, const QByteArray& market, const QByteArray& code)
{
    for (SimHolding& h : c->holdings) {
        if (h.market == market && h.stkcode == code)
            return &h;
    }
    return nullptr;
}

// For an unknown code *buy is left untouched, so callers must look at the return value or have
// ruled such codes out before.
bool SimBook::sideOf(const QByteArray& bsflag, bool* buy)
{
    static const QByteArray buys[] = {"0B", "0a", "0b", "0c", "0d", "0e", "0q", "1b"};
    static const QByteArray sells[] = {"0S", "0f", "0g", "0h", "0i", "0j", "0r", "1s"};
    for (const QByteArray& b : buys) {
        if (b == bsflag)
            return *buy = true;
    }
    for (const QByteArray& s : sells) {
        if (s == bsflag) {
            *buy = false;
            return true;
        }
    }
    return false;
}

bool SimBook::isLimitType(const QByteArray& bsflag)
{
    return bsflag == "0B" || bsflag == "0S" || bsflag == "1b" || bsflag == "1s";
}

// Checks everything except quantity and cover, and changes nothing. *security is set only when the
// returned text is empty. The order of the tests decides which error a request with several faults
// gets.
QString SimBook::checkOrder(SimCustomer* c, const SimOrderInput& in, const SimSecurity** security)
{
    const SimSecurity* s = m_market->find(in.market, in.stkcode);
    bool buy = true;
    if (!s)
        return QStringLiteral("证券代码不存在");
    if (s->index)
        return QStringLiteral("指数不能交易");
    if (!sideOf(in.bsflag, &buy))
        return QStringLiteral("委托类别错误");
    const QStringList codes = c->secuids.value(in.market);
    if (!in.secuid.isEmpty() && !codes.contains(QString::fromLatin1(in.secuid)))
        return QStringLiteral("股东代码不存在");
    if (codes.isEmpty())
        return QStringLiteral("股东代码不存在");
    if (isLimitType(in.bsflag)) {
        // Written as a negation so that NaN, which fails every comparison, is refused as well.
        if (!(in.price > 0))
            return QStringLiteral("委托价格错误");
        // Comparing thousandths lets a price exactly at a limit pass even if its double differs in
        // the last bits.
        if (milli(in.price) > milli(s->upPrice()) || milli(in.price) < milli(s->downPrice()))
            return QStringLiteral("委托价格超出涨跌停限制");
        // A price that rounding would move is not on the price grid. With a step of 0.01, 10.005
        // is 10005 thousandths, which no rounded price can equal.
        if (milli(s->round(in.price)) != milli(in.price))
            return QStringLiteral("委托价格不符合最小价位");
    }
    *security = s;
    return QString();
}

// Works out the limit without freezing anything. On an error, or when the funds for the currency
// are missing, *qty is 0.
QString SimBook::maxQty(SimCustomer* c, const SimOrderInput& in, qint64* qty)
{
    SimOrderInput probe = in;
    probe.qty = 1;
    const SimSecurity* s = nullptr;
    bool buy = true;
    sideOf(in.bsflag, &buy);
    if (!isLimitType(in.bsflag))
        probe.price = 0;
    const QString error = checkOrder(c, probe, &s);
    *qty = 0;
    if (!error.isEmpty())
        return error;
    if (!buy) {
        const SimHolding* h = holding(c, in.market, in.stkcode);
        *qty = h ? h->available : 0;
        return QString();
    }
    // A market order has no price of its own, so it is reckoned at the upper limit, the same price
    // placeOrder() freezes at.
    const qint64 price = isLimitType(in.bsflag) ? milli(in.price) : milli(s->upPrice());
    const SimFunds* f = funds(c, s->moneytype);
    if (!f || price <= 0)
        return QString();
    // Integer division rounds down twice. With 1000000.000 available at 10.50, 1000000000 / 10500
    // gives 95238 shares, and a step of 100 brings that to 95200. A result below the minimum
    // purchase becomes 0.
    const qint64 most = f->available / price;
    const qint64 step = s->buyQtyStep();
    const qint64 q = most / step * step;
    *qty = q >= s->minBuyQty() ? q : 0;
    return QString();
}

// All refusals come before their side's freeze, so a rejected order leaves funds, shares and the
// order number sequence unchanged.
QString SimBook::placeOrder(SimCustomer* c, const SimOrderInput& in, qint64* ordersno)
{
    const SimSecurity* s = nullptr;
    QString error = checkOrder(c, in, &s);
    if (!error.isEmpty())
        return error;
    bool buy = true;
    sideOf(in.bsflag, &buy);
    if (in.qty <= 0)
        return QStringLiteral("委托数量错误");
    SimOrder o;
    o.custid = c->custid;
    o.market = in.market;
    o.secuid = in.secuid.isEmpty() ? c->secuids.value(in.market).value(0).toLatin1() : in.secuid;
    o.stkcode = in.stkcode;
    o.bsflag = in.bsflag;
    o.buy = buy;
    o.limit = isLimitType(in.bsflag);
    o.price = o.limit ? milli(in.price) : 0;
    o.qty = in.qty;
    if (buy) {
        if (in.qty < s->minBuyQty() || in.qty % s->buyQtyStep() != 0)
            return QStringLiteral("委托数量不符合交易单位");
        SimFunds* f = funds(c, s->moneytype);
        // Kept in the order because later fills and a cancellation must release money at this same
        // price; the order price would not do, being 0 for market orders.
        o.freezePrice = o.limit ? o.price : milli(s->upPrice());
        // Thousandths times shares is again thousandths: 200 shares at 10.50 need 10500 * 200 =
        // 2100000, that is 2100.000.
        const qint64 need = o.freezePrice * in.qty;
        if (!f || f->available < need)
            return QStringLiteral("可用资金不足");
        f->available -= need;
        f->frozen += need;
    } else {
        SimHolding* h = holding(c, in.market, in.stkcode);
        if (!h || h->available < in.qty)
            return QStringLiteral("可用股份不足");
        const qint64 lot = s->isBond() ? 10 : 100;
        // An odd quantity may be sold only as everything that is available. With 250 shares
        // available, 200 and 250 are accepted but 50 is refused.
        if (in.qty % lot != 0 && in.qty != h->available)
            return QStringLiteral("委托数量不符合交易单位");
        // Only the available count drops here; the balance follows when the shares are really sold
        // in fill().
        h->available -= in.qty;
    }
    o.ordersno = m_nextOrder++;
    o.status = "2";
    o.opertime = nowCounterTime();
    m_orders.append(o);
    *ordersno = o.ordersno;
    return QString();
}

// Takes its number from the same sequence as ordinary orders but checks nothing and freezes
// nothing. The subscription flag makes cancellable() false, which keeps both fillStep() and
// cancel() away from it.
qint64 SimBook::recordSubscription(SimCustomer* c, const SimOrderInput& in)
{
    SimOrder o;
    o.ordersno = m_nextOrder++;
    o.custid = c->custid;
    o.market = in.market;
    o.secuid = in.secuid.isEmpty() ? c->secuids.value(in.market).value(0).toLatin1() : in.secuid;
    o.stkcode = in.stkcode;
    o.bsflag = in.bsflag;
    o.price = milli(in.price);
    o.qty = in.qty;
    o.status = "2";
    o.opertime = nowCounterTime();
    o.subscription = true;
    m_orders.append(o);
    return o.ordersno;
}

// A number belonging to another customer is reported as not existing, just like an unknown one.
QString SimBook::cancel(SimCustomer* c, qint64 ordersno)
{
    for (SimOrder& o : m_orders) {
        if (o.ordersno != ordersno || o.custid != c->custid)
            continue;
        if (!o.cancellable())
            return QStringLiteral("该委托状态不允许撤单");
        // Has to be read before cancelled is raised, because open() subtracts it. Of 1000 shares
        // with 400 matched, 600 are released; at a freeze price of 10.50 that moves 6300.000 from
        // frozen back to available.
        const qint64 rest = o.open();
        if (o.buy) {
            const SimSecurity* s = m_market->find(o.market, o.stkcode);
            SimFunds* f = funds(c, s ? s->moneytype : QByteArray("0"));
            f->frozen -= rest * o.freezePrice;
            f->available += rest * o.freezePrice;
        } else if (SimHolding* h = holding(c, o.market, o.stkcode)) {
            h->available += rest;
        }
        o.cancelled += rest;
        // "5" marks an order that was partly filled before the cancellation, "6" one that had no
        // fill at all.
        o.status = o.matched > 0 ? "5" : "6";
        return QString();
    }
    return QStringLiteral("委托不存在");
}

// An empty text leaves that cost as it is, while "0" sets it to zero; at least one of the two must
// be given. Both are checked before either is stored, so an error changes nothing.
QString SimBook::resetCost(SimCustomer* c, const QByteArray& market, const QByteArray& code,
                           const QByteArray& cost, const QByteArray& profitCost)
{
    SimHolding* h = holding(c, market, code);
    if (!h)
        return QStringLiteral("没有该证券的持仓");
    bool costOk = true;
    bool profitOk = true;
    const double costValue = cost.isEmpty() ? 0 : cost.toDouble(&costOk);
    const double profitValue = profitCost.isEmpty() ? 0 : profitCost.toDouble(&profitOk);
    if (!costOk || !profitOk || costValue < 0 || profitValue < 0 || !std::isfinite(costValue)
        || !std::isfinite(profitValue) || (cost.isEmpty() && profitCost.isEmpty()))
        return QStringLiteral("成本价格错误");
    if (!cost.isEmpty())
        h->costPrice = costValue;
    if (!profitCost.isEmpty())
        h->profitCost = profitValue;
    return QString();
}

// An order is filled over several calls, at the last price and not at its own. Looping over
// m_orders by reference works because fill() appends to trades and holdings but not to orders.
void SimBook::fillStep()
{
    for (SimOrder& o : m_orders) {
        if (!o.cancellable())
            continue;
        const SimSecurity* s = m_market->find(o.market, o.stkcode);
        if (!s)
            continue;
        const qint64 last = milli(s->last);
        // A buy limit below the last price, or a sell limit above it, stays open; an equal price
        // fills.
        if (o.limit && (o.buy ? o.price < last : o.price > last))
            continue;
        const qint64 lot = o.buy ? s->buyQtyStep() : (s->isBond() ? 10 : 100);
        const qint64 rest = o.open();
        // Half the rest, cut down to whole lots. An order for 1000 with a lot of 100 fills 500,
        // 200, 100, 100 and 100 in successive steps. A rest no larger than a lot goes at once, so
        // odd sells also finish.
        const qint64 half = rest / 2 / lot * lot;
        fill(o, rest <= lot ? rest : std::max(lot, half), last);
    }
}

// Uses up to three holdings per customer that are not bonds. Orders that are refused are simply
// left out.
void SimBook::seedDemoOrders()
{
    for (SimCustomer& c : m_customers) {
        const QVector<SimHolding> held = c.holdings;   // fills may add holdings
        int stocks = 0;
        bool cancelledOne = false;
        for (const SimHolding& h : held) {
            const SimSecurity* s = m_market->find(h.market, h.stkcode);
            if (!s || s->isBond() || stocks == 3)
                continue;
            ++stocks;
            qint64 no = 0;
            const qint64 lot = s->minBuyQty();
            placeOrder(&c, {h.market, h.stkcode, h.secuid, "0B", s->downPrice(), lot}, &no);
            // h comes from the copy, so this is the count before any demo order was placed.
            if (h.available >= 200)
                placeOrder(&c, {h.market, h.stkcode, h.secuid, "0S", s->upPrice(), 100}, &no);
            // The fill takes m_orders.last(), which is the right order only directly after a
            // successful placeOrder().
            if (placeOrder(&c, {h.market, h.stkcode, h.secuid, "0B", s->upPrice(), lot}, &no).isEmpty())
                fill(m_orders.last(), lot, milli(s->last));
            if (!cancelledOne && placeOrder(&c, {h.market, h.stkcode, h.secuid, "0B", s->downPrice(), lot}, &no).isEmpty())
                cancelledOne = cancel(&c, no).isEmpty();
        }
    }
}

// The caller must pass no more than the open quantity. Money, shares and the order are updated
// first, then the trade is recorded.
void SimBook::fill(SimOrder& o, qint64 qty, qint64 price)
{
    SimCustomer* c = customer(o.custid);
    const SimSecurity* s = m_market->find(o.market, o.stkcode);
    SimFunds* f = funds(c, s->moneytype);
    SimHolding* h = holding(c, o.market, o.stkcode);
    const qint64 amount = price * qty;
    if (o.buy) {
        // The freeze for these shares ends and the part not spent returns to available. For 100
        // shares frozen at 11.00 and filled at 10.50, frozen falls by 1100.000, available gains
        // 50.000 and balance loses 1050.000, so balance still equals available plus frozen.
        f->frozen -= o.freezePrice * qty;
        f->available += o.freezePrice * qty - amount;
        f->balance -= amount;
        if (!h) {
            c->holdings.append({o.market, o.secuid, o.stkcode, 0, 0, 0, 0});
            // The pointer is taken after the append, since growing the vector may move its
            // elements.
            h = &c->holdings.last();
        }
        const double total = h->balance + qty;
        // Average weighted by shares, so the old balance must still be in place here. 1000 shares
        // at 9.50 plus 100 at 10.60 give 10560 / 1100 = 9.60. Dividing by 1000.0 turns thousandths
        // into the currency units of the cost.
        h->costPrice = (h->costPrice * h->balance + price / 1000.0 * qty) / total;
        h->profitCost = (h->profitCost * h->balance + price / 1000.0 * qty) / total;
        h->balance += qty;
        // Other securities show the bought shares in the balance but do not offer them for sale.
        if (s->tradesSameDay())
            h->available += qty;
    } else {
        f->balance += amount;
        f->available += amount;
        // The available shares were already reduced when the order was placed; lowering them again
        // would count the sale twice.
        h->balance -= qty;
    }
    o.matched += qty;
    o.matchAmount += amount;
    // open() depends on matched, so the status can only be decided after that was raised.
    o.status = o.open() == 0 ? "8" : "7";
    SimTrade t;
    t.serial = m_nextTrade++;
    t.ordersno = o.ordersno;
    t.custid = o.custid;
    t.market = o.market;
    t.secuid = o.secuid;
    t.stkcode = o.stkcode;
    t.bsflag = o.bsflag;
    t.qty = qty;
    t.price = price;
    t.matchtime = nowCounterTime();
    m_trades.append(t);
}
