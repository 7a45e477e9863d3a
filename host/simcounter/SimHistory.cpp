/*
 * Builds a made-up past for each customer from fixed tables and counters, with no random numbers,
 * so a second run on the same day with the same customers and market gives the same records. The
 * customer's position in the list sets the opening balance and the number ranges. Orders are made
 * from the oldest day to the newest, each one moving the running cash and share counts that the
 * next starts from. Interest, tax and allotments follow separately and do not enter the balances
 * stored in the orders.
 */
#include "SimHistory.h"
#include "SimBook.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace {

// Market and code pairs. The first two serve the extra orders of a busy day, so their place in the
// list matters.
const char* const kTraded[][2] = {{"1", "600000"}, {"2", "000001"}, {"1", "601318"}, {"2", "000858"},
                                  {"2", "300750"}, {"1", "600519"}};

// Past subscriptions: Shanghai and Shenzhen in turn.
// Code, name and issue price.
const char* const kPastShares[][3] = {{"732347", "华虹申购", "52.00"}, {"301538", "骏鼎达", "58.45"},
                                      {"732359", "中巨申购", "18.80"}, {"301548", "崇德科技", "46.80"}};

// Fixed width with the year first, so comparing two such texts byte by byte gives date order.
QByteArray dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

// Needs price, matched, buy and market set beforehand. A sell of 200 at 10.00 in market 1 has
// amount 2000000, so commission is raised from 500 to the minimum 5000, handling is 97, stamp 1000
// and transfer 20; fractions are cut off.
void setFees(SimPastOrder* o)
{
    const qint64 amount = o->amount();
    // A cancelled order keeps zero fees; without this exit the minimum commission would still be
    // charged.
    if (amount == 0)
        return;
    o->commission = std::max<qint64>(5000, amount * 25 / 100000);
    o->handling = amount * 487 / 10000000;
    o->stamp = o->buy ? 0 : amount / 2000;
    o->transfer = o->market == "1" ? amount / 100000 : 0;
}

} // namespace

void SimHistory::seed(const QVector<Customer>& customers, const SimMarket& market)
{
    m_orders.clear();
    m_entries.clear();
    m_allotments.clear();
    m_opening.clear();
    const QDate today = QDate::currentDate();
    const QDate busy = today.addMonths(-2);
    qint64 ordersno = 10001;
    int n = 0;
    for (const Customer& c : customers) {
        ++n;
        qint64 fundbal = SimBook::milli(800000.0 * n);
        m_opening.insert(c.custid, fundbal);
        QHash<QByteArray, qint64> shares;
        int k = 0;
        // Oldest day first, because fundbal and shares carry over from one order to the next.
        for (int back = 150; back >= 1; --back) {
            const QDate day = today.addDays(-back);
            if (day.dayOfWeek() > 5)
                continue;
            const bool busyDay = n == 3 && day.year() == busy.year() && day.month() == busy.month();
            const int count = busyDay ? 14 : 1;
            for (int e = 0; e < count; ++e) {
                // The busy day's extra orders trade the cheaper stocks.
                const auto& traded = e == 0 ? kTraded[k % 6] : kTraded[k % 2];
                const SimSecurity* s = market.find(traded[0], traded[1]);
                // Counted even when the security is not found, so the pattern of the later orders
                // does not shift.
                ++k;
                if (!s)
                    continue;
                SimPastOrder o;
                o.ordersno = ordersno++;
                o.custid = c.custid;
                o.fundid = c.fundid;
                o.date = dateText(day);
                // Orders fall between 9:30 and 10:21, before the 15:30 given to the other money
                // entries.
                o.time = SimBook::counterTime(QTime(9, 30).addSecs(60 * (k % 50) + 7 * e));
                o.market = s->market;
                o.secuid = s->market == "1" ? c.shSecuid : c.szSecuid;
                o.stkcode = s->code;
                o.stkname = s->name;
                o.moneytype = s->moneytype;
                qint64& held = shares[s->code];
                // A sell needs at least 300 shares held and sells at most 200, so a holding never
                // goes negative.
                o.buy = held < 300 || k % 3 != 0;
                // Moves the previous close by -5 to +5 percent: k = 1 gives 7 - 5 = +2, k = 11
                // gives 0 - 5 = -5.
                o.price = SimBook::milli(s->round(s->preClose * (1.0 + ((k * 7) % 11 - 5) / 100.0)));
                o.qty = o.buy ? 100 * (1 + k % 3) : std::min<qint64>(held, 100 * (1 + k % 2));
                o.matched = k % 5 == 4 ? 0 : o.qty;   // every fifth order is cancelled
                setFees(&o);
                // Fees must be set by now, since fundeffect includes them.
                fundbal += o.fundeffect();
                held += o.buy ? o.matched : -o.matched;
                o.fundbal = fundbal;
                o.stkbal = held;
                m_orders.append(o);
            }
        }
        seedEntries(c, n, market, today);
        for (int i = 0; i < 4; ++i) {
            SimAllotment a;
            a.custid = c.custid;
            a.date = dateText(today.addDays(-7 - 14 * i));
            a.secuid = i % 2 ? c.szSecuid : c.shSecuid;
            a.stkcode = kPastShares[i][0];
            a.stkname = QString::fromUtf8(kPastShares[i][1]);
            a.price = SimBook::milli(QByteArray(kPastShares[i][2]).toDouble());
            // Each subscription has a block of 10000 numbers, far more than the 10 to 16 given: n
            // = 2 with i = 3 starts at 102030000.
            a.mateno = QByteArray::number(100000000LL + n * 1000000 + i * 10000);
            a.count = 10 + i * 2;
            a.won = i == 1 ? 500 : 0;
            m_allotments.append(a);
        }
    }
}

// Interest credited on the 21st of each month, a dividend tax paid later
// and one short covering, whose fee total the delivery notes show as 0.00.
void SimHistory::seedEntries(const Customer& c, int n, const SimMarket& market, const QDate& today)
{
    // Customer 1 starts at 901001 and customer 2 at 902001, so the numbers stay apart while a
    // customer has fewer than 1000 entries.
    qint64 sno = 900001 + n * 1000;
    const auto entry = [&](const QDate& day, const char* digest, qint64 fundeffect) {
        SimMoneyEntry e;
        e.sno = sno++;
        e.custid = c.custid;
        e.fundid = c.fundid;
        e.date = dateText(day);
        e.time = SimBook::counterTime(QTime(15, 30));
        e.digestname = QString::fromUtf8(digest);
        e.fundeffect = fundeffect;
        return e;
    };
    for (int back = 5; back >= 0; --back) {
        const QDate month = today.addMonths(-back);
        const QDate day(month.year(), month.month(), 21);
        // Keeps interest to the same 150 days as the orders and leaves out a 21st that is today or
        // still to come.
        if (day < today && day >= today.addDays(-150))
            m_entries.append(entry(day, "利息归本", SimBook::milli(12.34 * n + back)));
    }
    SimMoneyEntry tax = entry(today.addDays(-60), "股息红利税补缴", -SimBook::milli(8.5 * n));
    m_entries.append(tax);
    if (const SimSecurity* s = market.find("1", "600000")) {
        // The effect is filled in below, once price and amount are known. At a close of 10.00 the
        // amount is 1000000, commission 5000 and interest 8000, so the effect is -1013000.
        SimMoneyEntry cover = entry(today.addDays(-40), "融券购回", 0);
        cover.market = s->market;
        cover.secuid = c.shSecuid;
        cover.stkcode = s->code;
        cover.stkname = s->name;
        cover.qty = 100;
        cover.price = SimBook::milli(s->preClose);
        cover.amount = cover.price * cover.qty;
        const qint64 commission = std::max<qint64>(5000, cover.amount * 25 / 100000);
        const qint64 interest = cover.amount * 8 / 1000;
        cover.fundeffect = -(cover.amount + commission + interest);
        cover.feeSxf = SimBook::moneyText(commission);
        cover.feeJsxf = "-1";   // no split of the commission
        m_entries.append(cover);
    }
}
