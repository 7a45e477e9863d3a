#pragma once
// Past records of the customers: orders and their trades of the last
// months with fees and the balances after each, and the allotment numbers
// and winning lots of past new-share subscriptions. Made once, repeatably,
// from the universe. Not locked; the world serialises access.
#include "SimMarket.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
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

// A money movement of the past that is no trade: interest, a tax paid
// later, a short covering. Listed with the trades and bank transfers in
// the delivery notes and the statement.
struct SimMoneyEntry
{
    qint64 sno = 0;
    QByteArray custid;
    QByteArray fundid;
    QByteArray date;
    int time = 0;
    QString digestname;
    QByteArray market;      // empty without a security
    QByteArray secuid;
    QByteArray stkcode;
    QString stkname;
    qint64 qty = 0;
    qint64 price = 0;       // thousandths
    qint64 amount = 0;      // thousandths, the value of a security moved
    qint64 fundeffect = 0;  // thousandths, signed
    QByteArray feeSxf;      // fee texts as the counter gives them
    QByteArray feeJsxf;
};

struct SimAllotment
{
    QByteArray custid;
    QByteArray date;
    QByteArray secuid;
    QByteArray stkcode;
    QString stkname;
    QByteArray mateno;      // first allotment number
    qint64 count = 0;       // numbers given
    qint64 won = 0;         // shares won, 0 when none
    qint64 price = 0;       // issue price, thousandths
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

    // The third customer has a busy month, the month before last: a dozen
    // orders more on each working day, so that its records fill pages.
    void seed(const QVector<Customer>& customers, const SimMarket& market);
    const QVector<SimPastOrder>& orders() const { return m_orders; }
    const QVector<SimMoneyEntry>& moneyEntries() const { return m_entries; }
    // The fund balance before the first past record.
    qint64 openingBalance(const QByteArray& custid) const { return m_opening.value(custid); }
    const QVector<SimAllotment>& allotments() const { return m_allotments; }

private:
    void seedEntries(const Customer& c, int n, const SimMarket& market, const QDate& today);

    QVector<SimPastOrder> m_orders;
    QVector<SimMoneyEntry> m_entries;
    QVector<SimAllotment> m_allotments;
    QHash<QByteArray, qint64> m_opening;
};
