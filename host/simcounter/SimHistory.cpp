#include "SimHistory.h"
#include "SimBook.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace {

const char* const kTraded[][2] = {{"1", "600000"}, {"2", "000001"}, {"1", "601318"}, {"2", "000858"},
                                  {"2", "300750"}, {"1", "600519"}};

// Past subscriptions: Shanghai and Shenzhen in turn.
// Code, name and subscription price of past new shares.
const char* const kPastShares[][3] = {{"732347", "华虹申购", "52.00"}, {"301538", "骏鼎达", ".50"},
                                      {"732359", "中巨申购", "18.88"}, {"301548", "崇德科技", "47.32"}};

QByteArray dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

void setFees(SimPastOrder* o)
{
    const qint64 amount = o->amount();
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
    m_allotments.clear();
    const QDate today = QDate::currentDate();
    qint64 ordersno = 10001;
    int n = 0;
    for (const Customer& c : customers) {
        ++n;
        qint64 fundbal = SimBook::milli(800000.0 * n);
        QHash<QByteArray, qint64> shares;
        int k = 0;
        for (int back = 150; back >= 1; --back) {
            const QDate day = today.addDays(-back);
            if (day.dayOfWeek() > 5)
                continue;
            const auto& traded = kTraded[k % 6];
            const SimSecurity* s = market.find(traded[0], traded[1]);
            ++k;
            if (!s)
                continue;
            SimPastOrder o;
            o.ordersno = ordersno++;
            o.custid = c.custid;
            o.fundid = c.fundid;
            o.date = dateText(day);
            o.time = SimBook::counterTime(QTime(9, 30).addSecs(60 * (k % 50)));
            o.market = s->market;
            o.secuid = s->market == "1" ? c.shSecuid : c.szSecuid;
            o.stkcode = s->code;
            o.stkname = s->name;
            o.moneytype = s->moneytype;
            qint64& held = shares[s->code];
            o.buy = held < 300 || k % 3 != 0;
            o.price = SimBook::milli(s->round(s->preClose * (1.0 + ((k * 7) % 11 - 5) / 100.0)));
            o.qty = o.buy ? 100 * (1 + k % 3) : std::min<qint64>(held, 100 * (1 + k % 2));
            o.matched = k % 5 == 4 ? 0 : o.qty;   // every fifth order is cancelled
            setFees(&o);
            fundbal += o.fundeffect();
            held += o.buy ? o.matched : -o.matched;
            o.fundbal = fundbal;
            o.stkbal = held;
            m_orders.append(o);
        }
        for (int i = 0; i < 4; ++i) {
            SimAllotment a;
            a.custid = c.custid;
            a.date = dateText(today.addDays(-7 - 14 * i));
            a.secuid = i % 2 ? c.szSecuid : c.shSecuid;
            a.stkcode = kPastShares[i][0];
            a.stkname = QString::fromUtf8(kPastShares[i][1]);
            a.price = kPastShares[i][2];
            a.mateno = QByteArray::number(100000000LL + n * 1000000 + i * 10000);
            a.count = 10 + i * 2;
            a.won = i == 1 ? 500 : 0;
            m_allotments.append(a);
        }
    }
}
