#include "SimBank.h"

#include <QDate>
#include <QRegularExpression>

namespace {

struct BankSeed
{
    const char* code;
    const char* name;
};

// The RMB bank of each customer (by the customer's bank code) and the bank
// of the foreign currencies.
const BankSeed kBanks[] = {{"1001", "工商银行"}, {"1002", "建设银行"}, {"1003", "招商银行"}};
const BankSeed kForeignBank = {"1004", "中国银行"};

QString bankName(const QByteArray& code)
{
    for (const BankSeed& b : kBanks) {
        if (code == b.code)
            return QString::fromUtf8(b.name);
    }
    return QString::fromUtf8(kForeignBank.name);
}

QByteArray dateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

} // namespace

SimBank::SimBank(SimBook* book) : m_book(book) {}

void SimBank::seed()
{
    m_accounts.clear();
    m_transfers.clear();
    m_plans.clear();
    const QDate today = QDate::currentDate();
    int n = 0;
    for (const SimCustomer& c : m_book->customers()) {
        ++n;
        for (const SimFunds& f : c.funds) {
            SimBankAccount a;
            a.custid = c.custid;
            a.fundid = c.fundid;
            a.moneytype = f.moneytype;
            a.bankcode = f.moneytype == "0" ? c.bankcode : QByteArray(kForeignBank.code);
            a.bankname = bankName(a.bankcode);
            a.balance = SimBook::milli(f.moneytype == "0" ? 500000.0 : 20000.0);
            m_accounts.append(a);
        }
        // Past transfers: two a week for the last 100 days, alternating.
        for (int day = 100; day > 0; day -= 3) {
            SimTransfer t;
            t.sno = m_nextSno++;
            t.custid = c.custid;
            t.fundid = c.fundid;
            t.bankcode = c.bankcode;
            t.banktranid = (day / 3) % 2 ? "1" : "2";
            t.moneytype = "0";
            t.amount = SimBook::milli(1000.0 * (1 + day % 7) * n);
            t.operdate = dateText(today.addDays(-day));
            t.opertime = SimBook::counterTime(QTime(9, 30).addSecs(day * 7));
            t.errormsg = QStringLiteral("交易成功");
            m_transfers.append(t);
        }
        for (int k = 0; k < 3; ++k) {
            SimTransferPlan p;
            p.sno = 700000 + n * 10 + k;
            p.custid = c.custid;
            p.fundid = c.fundid;
            p.moneytype = "0";
            p.banktranid = k % 2 ? "2" : "1";
            p.bankname = bankName(c.bankcode);
            p.amount = SimBook::milli(5000.0 * (k + 1));
            p.sysdate = dateText(today.addDays(-20 - k));
            p.plandate = dateText(today.addDays(-10 + k * 10));
            p.status = k == 0 ? "2" : "1";
            p.dodate = k == 0 ? p.plandate : QByteArray();
            p.dosno = k == 0 ? QByteArray::number(m_nextSno - 1) : QByteArray();
            p.retinfo = k == 0 ? QStringLiteral("执行成功") : QString();
            m_plans.append(p);
        }
    }
}

const SimBankAccount* SimBank::account(const QByteArray& custid, const QByteArray& moneytype) const
{
    for (const SimBankAccount& a : m_accounts) {
        if (a.custid == custid && a.moneytype == moneytype)
            return &a;
    }
    return nullptr;
}

qint64 SimBank::parseAmount(const QByteArray& text)
{
    static const QRegularExpression amount(QStringLiteral("^\\d{1,10}(\\.\\d{1,2})?$"));
    if (!amount.match(QString::fromLatin1(text)).hasMatch())
        return -1;
    const qint64 milli = SimBook::milli(text.toDouble());
    return milli > 0 ? milli : -1;
}

QString SimBank::transfer(SimCustomer* c, const SimTransferInput& in, qint64* sno)
{
    if (in.direction != "1" && in.direction != "2")
        return QStringLiteral("转账类型错误");
    SimFunds* funds = m_book->funds(c, in.moneytype);
    if (!funds)
        return QStringLiteral("币种错误");
    SimBankAccount* bank = nullptr;
    for (SimBankAccount& a : m_accounts) {
        if (a.custid == c->custid && a.moneytype == in.moneytype && a.bankcode == in.bankcode)
            bank = &a;
    }
    if (!bank)
        return QStringLiteral("银行账户不存在");
    const qint64 amount = parseAmount(in.amount);
    if (amount < 0)
        return QStringLiteral("转账金额错误");
    if (in.direction == "2" && !in.hasPassword)
        return QStringLiteral("资金密码错误");
    if (in.direction == "1" && bank->balance < amount)
        return QStringLiteral("银行余额不足");
    if (in.direction == "2" && funds->available < amount)
        return QStringLiteral("可取资金不足");
    const qint64 sign = in.direction == "1" ? 1 : -1;
    funds->balance += sign * amount;
    funds->available += sign * amount;
    bank->balance -= sign * amount;
    SimTransfer t;
    t.sno = m_nextSno++;
    t.custid = c->custid;
    t.fundid = c->fundid;
    t.bankcode = bank->bankcode;
    t.banktranid = in.direction;
    t.moneytype = in.moneytype;
    t.amount = amount;
    t.operdate = dateText(QDate::currentDate());
    t.opertime = SimBook::nowCounterTime();
    t.errormsg = QStringLiteral("交易成功");
    m_transfers.append(t);
    *sno = t.sno;
    return QString();
}
