/*
 * Simulates the bank side of the customers in a SimBook: bank accounts, past transfers and planned
 * transfers. seed rebuilds the three lists from the book's customers, so the book must be filled
 * first; account and transfer then search the account list. transfer is the one method that moves
 * money, changing the book's funds and the bank account together and appending a record. It takes
 * the password result ready-made from SimTransferInput and does not check the password itself.
 */
#include "SimBank.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLibrary>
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
// A bank account of the second customer that is listed but cannot transfer.
const BankSeed kListedOnly = {"1005", "交通银行"};

// Any code outside kBanks gets the foreign bank's name, 1005 included, so seed has to take that
// bank's name straight from kListedOnly.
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
    // The lists start empty on each call, but m_nextSno is not reset, so transfers seeded again
    // carry on with new numbers.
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
        for (const SimSubAccount& sub : c.subAccounts) {
            SimBankAccount a;
            a.custid = c.custid;
            a.fundid = sub.fundid;
            a.moneytype = "1";
            a.bankcode = kForeignBank.code;
            a.bankname = bankName(a.bankcode);
            a.balance = SimBook::milli(40000.0);
            // Only "1" shuts an entry out of account and transfer, so these sub-accounts can be
            // used.
            a.sourcetype = "2";
            m_accounts.append(a);
        }
        if (n == 2) {
            SimBankAccount a;
            a.custid = c.custid;
            a.fundid = c.fundid;
            a.moneytype = "0";
            a.bankcode = kListedOnly.code;
            a.bankname = QString::fromUtf8(kListedOnly.name);
            // This value makes account and transfer pass over the entry, although it carries the
            // customer's own custid and fundid.
            a.sourcetype = "1";
            m_accounts.append(a);
        }
        // Past transfers: two a week for the last 100 days, alternating.
        for (int day = 100; day > 0; day -= 3) {
            SimTransfer t;
            t.sno = m_nextSno++;
            t.custid = c.custid;
            t.fundid = c.fundid;
            t.bankcode = c.bankcode;
            // Each step of 3 days lowers day / 3 by one, which flips the direction: day 100 gives
            // 33 and "1", day 97 gives 32 and "2".
            t.banktranid = (day / 3) % 2 ? "1" : "2";
            t.moneytype = "0";
            t.amount = SimBook::milli(1000.0 * (1 + day % 7) * n);
            t.operdate = dateText(today.addDays(-day));
            t.opertime = SimBook::counterTime(QTime(9, 30).addSecs(day * 7));
            t.errormsg = QStringLiteral("交易成功");
            m_transfers.append(t);
        }
        // The third customer moves money often: more than 200 transfers
        // this month before today, so that a month's history pages.
        if (n == 3)
            seedBusyMonth(c, today);
        for (int k = 0; k < 3; ++k) {
            SimTransferPlan p;
            // k stays below 10, so the numbers do not clash between customers: the second
            // customer's plans are 700020 to 700022.
            p.sno = 700000 + n * 10 + k;
            p.custid = c.custid;
            p.fundid = c.fundid;
            p.moneytype = "0";
            p.banktranid = k % 2 ? "2" : "1";
            p.bankname = bankName(c.bankcode);
            p.amount = SimBook::milli(5000.0 * (k + 1));
            p.sysdate = dateText(today.addDays(-20 - k));
            p.plandate = dateText(today.addDays(-10 + k * 10));
            // Plan 0 fell due ten days ago and is marked as carried out, with the three fields
            // below filled; plans 1 and 2 are due today and in ten days and leave them empty.
            p.status = k == 0 ? "2" : "1";
            p.dodate = k == 0 ? p.plandate : QByteArray();
            p.dosno = k == 0 ? QByteArray::number(m_nextSno - 1) : QByteArray();
            p.retinfo = k == 0 ? QStringLiteral("执行成功") : QString();
            m_plans.append(p);
        }
    }
}

void SimBank::seedBusyMonth(const SimCustomer& c, const QDate& today)
{
    const QDate first(today.year(), today.month(), 1);
    const int days = qMax(1, today.day() - 1);   // the days before today
    for (int i = 0; i < kBusyMonthTransfers; ++i) {
        SimTransfer t;
        t.sno = m_nextSno++;
        t.custid = c.custid;
        t.fundid = c.fundid;
        t.bankcode = c.bankcode;
        t.banktranid = i % 2 ? "2" : "1";
        t.moneytype = "0";
        t.amount = SimBook::milli(100.0 + 10.0 * (i % 17));
        // i stays below kBusyMonthTransfers, so the offset ends at days - 1 and never reaches
        // today: on the 11th the dates run from the 1st to the 10th. On the 1st there is no
        // earlier day, so all fall on today.
        t.operdate = dateText(today.day() > 1 ? first.addDays(i * days / kBusyMonthTransfers) : today);
        t.opertime = SimBook::counterTime(QTime(9, 0).addSecs(60 * (i % 400)));
        t.errormsg = QStringLiteral("交易成功");
        m_transfers.append(t);
    }
}

// An empty fundid matches any fund account of the customer, and the first hit wins. The pointer
// leads into m_accounts, so the next seed makes it invalid.
const SimBankAccount* SimBank::account(const QByteArray& custid, const QByteArray& fundid,
                                       const QByteArray& moneytype) const
{
    for (const SimBankAccount& a : m_accounts) {
        if (a.custid == custid && (fundid.isEmpty() || a.fundid == fundid) && a.moneytype == moneytype
            && a.sourcetype != "1")
            return &a;
    }
    return nullptr;
}

bool SimBank::passwordMatches(const QByteArray& encoded, const QByteArray& expected)
{
    if (!encoded.startsWith("MW1:") || expected.isEmpty())
        return false;
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("mothwax1")));
    if (!library.load())
        return false;
    using Decode = const char* (*)(const char*, int);
    using Clear = void (*)();
    const auto decode = reinterpret_cast<Decode>(library.resolve("vq_decode"));
    const auto clear = reinterpret_cast<Clear>(library.resolve("vq_clear"));
    if (!decode)
        return false;
    // The result is copied before vq_clear runs, so the comparison does not rest on the library's
    // buffer. The copy is overwritten with zeros once compared.
    QByteArray plain(decode(encoded.constData(), encoded.size()));
    if (clear)
        clear();
    const bool same = plain == expected;
    plain.fill('\0');
    return same;
}

// Gives -1 for unusable text: "12.5" fits the pattern, "1.234", ".5" and "-3" do not, and "0.00"
// fits but fails the test for more than zero.
qint64 SimBank::parseAmount(const QByteArray& text)
{
    static const QRegularExpression amount(QStringLiteral("^\\d{1,10}(\\.\\d{1,2})?$"));
    if (!amount.match(QString::fromLatin1(text)).hasMatch())
        return -1;
    const qint64 milli = SimBook::milli(text.toDouble());
    return milli > 0 ? milli : -1;
}

// Returns an empty string on success and the error text otherwise. The checks all come before the
// first change, so a refused transfer leaves both balances and *sno untouched.
QString SimBank::transfer(SimCustomer* c, const SimTransferInput& in, qint64* sno)
{
    if (in.direction != "1" && in.direction != "2")
        return QStringLiteral("转账类型错误");
    const QByteArray fundid = in.fundid.isEmpty() ? c->fundid : in.fundid;
    SimFunds* funds = m_book->funds(c, fundid, in.moneytype);
    if (!funds)
        return QStringLiteral("币种错误");
    SimBankAccount* bank = nullptr;
    for (SimBankAccount& a : m_accounts) {
        if (a.custid == c->custid && a.fundid == fundid && a.moneytype == in.moneytype && a.bankcode == in.bankcode
            && a.sourcetype != "1")
            bank = &a;
    }
    if (!bank)
        return QStringLiteral("银行账户不存在");
    const qint64 amount = parseAmount(in.amount);
    if (amount < 0)
        return QStringLiteral("转账金额错误");
    if (in.direction == "2" && !in.passwordMatches)
        return QStringLiteral("资金密码错误");
    if (in.direction == "1" && bank->balance < amount)
        return QStringLiteral("银行余额不足");
    if (in.direction == "2" && funds->available < amount)
        return QStringLiteral("可取资金不足");
    // Direction "1" brings money in from the bank and "2" sends it back: 100 in direction "2"
    // takes 100 off balance and available and adds 100 to the bank account.
    const qint64 sign = in.direction == "1" ? 1 : -1;
    funds->balance += sign * amount;
    funds->available += sign * amount;
    bank->balance -= sign * amount;
    SimTransfer t;
    t.sno = m_nextSno++;
    t.custid = c->custid;
    t.fundid = fundid;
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
