#pragma once
// Past records of the customers: orders and their trades of the last
// months with fees and the balances after each, and the allotment numbers
// and winning lots of past new-share subscriptions. Made once, repeatably,
// from the universe. Not locked; the world serialises access.
#include "SimMarket.h"

#include <QByteArray>
#include <QString>
#include <QVector>

struct SimPastOrder
{
    qint64 ordersno = 0;
    QByteArray custid;
    QByteArray fundid;
    QByteArray date;        // yyyyMMdd
    int time = 0;           // as the counter writes it, SimBook::counterTime
    QByteArray market;
    QByteArray secuid;
    QByteArray stkcode;
    QString stkname;
    QByteArray moneytype;
    bool buy = true;
    qint64 price = 0;       // thousandths
    qint64 qty = 0;
    qint64 matched = 0;     // all or nothing: cancelled orders match nothing
    qint64 commission = 0;  // thousandths
    qint64 handling = 0;    // exchange handling fee
    qint64 stamp = 0;       // stamp tax, on sells
    qint64 transfer = 0;    // transfer fee, Shanghai
    qint64 fundbal = 0;     // after the trade
    qint64 stkbal = 0;      // after the trade

    qint64 amount() const { return price * matched; }
    qint64 fees() const { return commission + handling + stamp + transfer; }
    qint64 fundeffect() const { return buy ? -(amount() + fees()) : amount() - fees(); }
};

struct SimAllotment
{
    QByteArray custid;
    QByteArray date;
    QByteArray secuid;
    QByteArray stkcode;
    QString stkname;
    QByteArray price;       // subscription price
    QByteArray mateno;      // first allotment number
    qint64 count = 0;       // numbers given
    qint64 won = 0;         // shares won, 0 when none
};

class SimHistory
{
public:
    struct Customer
    {
        QByteArray custid;
        QByteArray fundid;
        QByteArray shSecuid;
        QByteArray szSecuid;
    };

    void seed(const QVector<Customer>& customers, const SimMarket& market);
    const QVector<SimPastOrder>& orders() const { return m_orders; }
    const QVector<SimAllotment>& allotments() const { return m_allotments; }

private:
    QVector<SimPastOrder> m_orders;
    QVector<SimAllotment> m_allotments;
};
