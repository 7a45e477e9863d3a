#pragma once
// Bank accounts bound to the customers' fund accounts, and the transfers
// between them: today's, the history of the past months and planned ones.
// A transfer moves money between the bank balance and the funds of the
// book. Not locked; the world that holds it serialises access.
#include "SimBook.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

struct SimBankAccount
{
    QByteArray custid;
    QByteArray fundid;
    QByteArray moneytype;
    QByteArray bankcode;
    QString bankname;
    qint64 balance = 0;   // thousandths
    QByteArray sourcetype = "0";   // "0" and "2" can transfer; "1" is listed only
};

struct SimTransfer
{
    qint64 sno = 0;
    QByteArray custid;
    QByteArray fundid;
    QByteArray bankcode;
    QByteArray banktranid;   // "1" bank to securities, "2" securities to bank
    QByteArray moneytype;
    qint64 amount = 0;       // thousandths
    QByteArray operdate;     // yyyyMMdd
    int opertime = 0;
    int status = 2;          // 2 done, 3 failed
    QString errormsg;
};

struct SimTransferPlan
{
    qint64 sno = 0;
    QByteArray custid;
    QByteArray fundid;
    QByteArray moneytype;
    QByteArray banktranid;
    QString bankname;
    qint64 amount = 0;
    QByteArray sysdate;
    QByteArray plandate;
    QByteArray dodate;
    QByteArray dosno;
    QByteArray status;       // "1" waiting, "2" done, "3" failed, "4" ended
    QString retinfo;
};

struct SimTransferInput
{
    QByteArray fundid;
    QByteArray moneytype;
    QByteArray bankcode;
    QByteArray direction;    // "1" or "2"
    QByteArray amount;       // as typed
    bool passwordMatches = false;   // the encoded password decoded to the customer's
};

class SimBank
{
public:
    explicit SimBank(SimBook* book);

    void seed();
    const QVector<SimBankAccount>& accounts() const { return m_accounts; }
    const QVector<SimTransfer>& transfers() const { return m_transfers; }
    const QVector<SimTransferPlan>& plans() const { return m_plans; }
    // The bank account of a fund account (the main one when fundid is empty)
    // in a currency.
    const SimBankAccount* account(const QByteArray& custid, const QByteArray& fundid,
                                  const QByteArray& moneytype) const;
    // An error text, or empty with *sno set.
    QString transfer(SimCustomer* c, const SimTransferInput& in, qint64* sno);

    // Amount text with at most two decimals, above 0; -1 when it is none.
    static qint64 parseAmount(const QByteArray& text);
    // True when encoded is in the encoder stand-in's form and decodes to
    // expected. Uses the encoder library of the application's folder; call
    // it on the thread that encodes (the GUI thread).
    static bool passwordMatches(const QByteArray& encoded, const QByteArray& expected);

private:
    static constexpr int kBusyMonthTransfers = 230;
    void seedBusyMonth(const SimCustomer& c, const QDate& today);

    SimBook* m_book;
    QVector<SimBankAccount> m_accounts;
    QVector<SimTransfer> m_transfers;
    QVector<SimTransferPlan> m_plans;
    qint64 m_nextSno = 300001;
};
