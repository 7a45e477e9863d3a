#pragma once
// The accounts of the simulated counter: customers with their shareholder
// codes, funds per currency, holdings, today's orders and trades. Every
// change keeps funds and shares consistent: a buy freezes money, a sell
// freezes shares, a fill moves them, a cancel releases the rest. Not locked;
// the world that holds it serialises access.
#include "SimMarket.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

struct SimFunds
{
    QByteArray moneytype;   // "0" RMB, "1" USD, "2" HKD
    // Money in thousandths of the currency unit, so that sums stay exact.
    qint64 balance = 0;
    qint64 available = 0;
    qint64 frozen = 0;
};

struct SimHolding
{
    QByteArray market;
    QByteArray secuid;
    QByteArray stkcode;
    qint64 balance = 0;     // shares held
    qint64 available = 0;   // shares that may be sold now
    double costPrice = 0;   // buying cost per share
    double profitCost = 0;  // profit-and-loss cost per share
};

struct SimOrder
{
    qint64 ordersno = 0;
    QByteArray custid;
    QByteArray market;
    QByteArray secuid;
    QByteArray stkcode;
    QByteArray bsflag;
    bool buy = true;
    bool limit = true;      // a price was given; market orders fill at the last price
    qint64 price = 0;       // order price in thousandths, 0 for market orders
    qint64 freezePrice = 0; // price at which money was frozen for a buy
    qint64 qty = 0;
    qint64 matched = 0;
    qint64 cancelled = 0;
    qint64 matchAmount = 0; // thousandths
    QByteArray status;      // "2" reported, "7" part filled, "8" filled, "5"/"6" cancelled
    int opertime = 0;
    bool subscription = false;   // a new-share subscription: never filled here, not cancellable

    qint64 open() const { return qty - matched - cancelled; }
    bool cancellable() const { return !subscription && (status == "2" || status == "7"); }
};

struct SimTrade
{
    qint64 serial = 0;
    qint64 ordersno = 0;
    QByteArray custid;
    QByteArray market;
    QByteArray secuid;
    QByteArray stkcode;
    QByteArray bsflag;
    qint64 qty = 0;
    qint64 price = 0;       // thousandths
    int matchtime = 0;
};

// A further fund account of a customer, with its own funds.
struct SimSubAccount
{
    QByteArray fundid;
    QVector<SimFunds> funds;
};

struct SimCustomer
{
    QByteArray custid;
    QByteArray fundid;
    QByteArray bankcode;
    QByteArray custorgid;
    QString custname;
    QString orgname;
    QMap<QByteArray, QStringList> secuids;   // by market
    QMap<QByteArray, QStringList> hiddenSecuids;   // taken away by a test
    QVector<SimFunds> funds;
    QVector<SimHolding> holdings;
    QVector<SimSubAccount> subAccounts;
    // The fund password the counter checks a withdrawal to the bank
    // against; it leaves the counter never.
    QByteArray fundpwd;

    // The main fund account or one of the further ones.
    bool ownsFundAccount(const QByteArray& id) const;
};

struct SimOrderInput
{
    QByteArray market;
    QByteArray stkcode;
    QByteArray secuid;
    QByteArray bsflag;
    double price = 0;
    qint64 qty = 0;
};

class SimBook
{
public:
    explicit SimBook(SimMarket* market);

    // The three sample customers, then synthetic ones up to count.
    void seed(int count = 3);
    const QVector<SimCustomer>& customers() const { return m_customers; }
    SimCustomer* customer(const QByteArray& custid);
    const SimCustomer* customer(const QByteArray& custid) const;
    SimFunds* funds(SimCustomer* c, const QByteArray& moneytype);
    // The funds of one fund account (the main one when fundid is empty).
    SimFunds* funds(SimCustomer* c, const QByteArray& fundid, const QByteArray& moneytype);
    SimHolding* holding(SimCustomer* c, const QByteArray& market, const QByteArray& code);
    const QVector<SimOrder>& orders() const { return m_orders; }
    const QVector<SimTrade>& trades() const { return m_trades; }

    // Order-type codes: true for a buy, false for a sell; unknown codes fail.
    static bool sideOf(const QByteArray& bsflag, bool* buy);
    static bool isLimitType(const QByteArray& bsflag);

    // The most that can be ordered; an error text on failure.
    QString maxQty(SimCustomer* c, const SimOrderInput& in, qint64* qty);
    // Accepts an order; an error text on failure, else *ordersno is set.
    QString placeOrder(SimCustomer* c, const SimOrderInput& in, qint64* ordersno);
    QString cancel(SimCustomer* c, qint64 ordersno);
    // Lists a new-share subscription among today's orders.
    qint64 recordSubscription(SimCustomer* c, const SimOrderInput& in);
    QString resetCost(SimCustomer* c, const QByteArray& market, const QByteArray& code,
                      const QByteArray& cost, const QByteArray& profitCost);
    // Every marketable open order fills half of its rest (at least a lot).
    void fillStep();
    // A few of today's orders per customer for the demo: buys at the lower
    // limit and sells at the upper one that stay open, filled ones and one
    // cancelled.
    void seedDemoOrders();

    // A time of day as the counter writes it: hours, minutes, seconds and
    // hundredths without separators or a leading zero (9301500 is 09:30:15.00).
    static int counterTime(const QTime& time);
    static int nowCounterTime();
    static qint64 milli(double value);
    static QByteArray moneyText(qint64 milli);   // "1234.560"

private:
    QString checkOrder(SimCustomer* c, const SimOrderInput& in, const SimSecurity** security);
    void fill(SimOrder& order, qint64 qty, qint64 price);

    SimMarket* m_market;
    QVector<SimCustomer> m_customers;
    QVector<SimOrder> m_orders;
    QVector<SimTrade> m_trades;
    qint64 m_nextOrder = 1001;
    qint64 m_nextTrade = 50001;
};
