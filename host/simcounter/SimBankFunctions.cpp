/*
 * Answers the bank-transfer requests of the counter by turning the records of w.bank into rows of
 * named text fields. Each handler first resolves the customer of the call and returns early when
 * there is none, so the code after that check can rely on a valid pointer. The listing handlers
 * then walk the bank's vectors, which hold the records of all customers together, and keep those
 * that pass the customer check and the request's filters. Only the transfer handler changes state,
 * and it leaves the checking and booking to SimBank.
 */
#include "SimBankFunctions.h"
#include "SimRows.h"
#include "SimWorld.h"

namespace {

// Shared by today() and history(), so both lists carry the same columns in the same order. An
// amount of 1234560 thousandths goes out as "1234.560".
SimRow transferRow(const SimTransfer& t)
{
    SimRow r;
    SimRows::add(r, "sno", SimRows::number(t.sno));
    SimRows::add(r, "fundid", t.fundid);
    SimRows::add(r, "bankcode", t.bankcode);
    SimRows::add(r, "banktranid", t.banktranid);
    SimRows::add(r, "moneytype", t.moneytype);
    SimRows::add(r, "fundeffect", SimBook::moneyText(t.amount));
    SimRows::add(r, "operdate", t.operdate);
    SimRows::add(r, "opertime", SimRows::number(t.opertime));
    SimRows::add(r, "status", SimRows::number(t.status));
    SimRows::add(r, "errormsg", SimRows::local(t.errormsg));
    SimRows::add(r, "poststr", SimRows::number(t.sno));
    return r;
}

// Both ends are inclusive, and an empty bound leaves that side open. Comparing bytes gives
// calendar order only because the dates are yyyyMMdd text of fixed width; a format with separators
// or without leading zeros would sort wrongly.
bool inRange(const QByteArray& date, const QByteArray& from, const QByteArray& to)
{
    return (from.isEmpty() || date >= from) && (to.isEmpty() || date <= to);
}

} // namespace

SimAnswer SimBankFunctions::accounts(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    // The row leaves out the account's balance, so a caller of this list sees which accounts are
    // bound but not what they hold.
    for (const SimBankAccount& b : w.bank.accounts()) {
        if (b.custid != c->custid || !SimRows::matches(call.field("moneytype"), b.moneytype)
            || !SimRows::matches(call.field("bankcode"), b.bankcode))
            continue;
        SimRow r;
        SimRows::add(r, "fundid", b.fundid);
        SimRows::add(r, "moneytype", b.moneytype);
        SimRows::add(r, "bankcode", b.bankcode);
        SimRows::add(r, "bankname", SimRows::local(b.bankname));
        SimRows::add(r, "sourcetype", b.sourcetype);
        a.rows.append(r);
    }
    return a;
}

// The fund password was checked and forgotten by the counter's front; only
// whether it matched reaches here.
SimAnswer SimBankFunctions::transfer(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    SimTransferInput in;
    in.fundid = call.field("fundid");
    in.moneytype = call.field("moneytype");
    in.bankcode = call.field("bankcode");
    // The request calls the direction "banktrantype", while the rows sent back call it
    // "banktranid".
    in.direction = call.field("banktrantype");
    in.amount = call.field("tranamt");
    in.passwordMatches = call.fundpwdMatches;
    qint64 sno = 0;
    const QString error = w.bank.transfer(c, in, &sno);
    // The serial number means something only when the error text is empty, so this test has to
    // come before sno is used.
    if (!error.isEmpty())
        return SimRows::failure(error);
    SimRow r;
    SimRows::add(r, "sno", SimRows::number(sno));
    // On success "errmsg" carries the confirmation text with the serial number; a filled field is
    // therefore no sign of failure.
    SimRows::add(r, "errmsg", SimRows::local(QStringLiteral("转账成功，合同号:") + QString::number(sno)));
    return SimRows::single(r);
}

SimAnswer SimBankFunctions::today(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    // Read once before the loop, so that a list built around midnight compares every transfer with
    // the same day.
    const QByteArray today = SimRows::today();
    for (const SimTransfer& t : w.bank.transfers()) {
        if (t.custid == c->custid && t.operdate == today
            && SimRows::matches(call.field("moneytype"), t.moneytype)
            && SimRows::matches(call.field("sno"), SimRows::number(t.sno)))
            a.rows.append(transferRow(t));
    }
    return a;
}

SimAnswer SimBankFunctions::history(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    // Filtering comes first and paging last, so that pages are cut from the matching transfers
    // only. Today's transfers are not excluded; they appear whenever the requested range covers
    // them.
    QList<SimRow> all;
    for (const SimTransfer& t : w.bank.transfers()) {
        if (t.custid == c->custid && inRange(t.operdate, call.field("strdate"), call.field("enddate"))
            && SimRows::matches(call.field("moneytype"), t.moneytype))
            all.append(transferRow(t));
    }
    return SimRows::paged(all, call);
}

// The date range is tested against the planned day, not against the day the plan was entered
// (sysdate) or the dodate.
SimAnswer SimBankFunctions::plans(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    for (const SimTransferPlan& p : w.bank.plans()) {
        if (p.custid != c->custid
            || !inRange(p.plandate, call.field("planbegindate"), call.field("planenddate"))
            || !SimRows::matches(call.field("moneytype"), p.moneytype))
            continue;
        SimRow r;
        SimRows::add(r, "sno", SimRows::number(p.sno));
        SimRows::add(r, "sysdate", p.sysdate);
        SimRows::add(r, "fundid", p.fundid);
        SimRows::add(r, "bankname", SimRows::local(p.bankname));
        SimRows::add(r, "banktranid", p.banktranid);
        // Every direction other than "1" gets the securities-to-bank name.
        SimRows::add(r, "banktranidname", SimRows::local(p.banktranid == "1" ? QStringLiteral("银行转证券")
                                                                               : QStringLiteral("证券转银行")));
        SimRows::add(r, "moneytype", p.moneytype);
        SimRows::add(r, "fundeffect", SimBook::moneyText(p.amount));
        SimRows::add(r, "plandate", p.plandate);
        SimRows::add(r, "dodate", p.dodate);
        SimRows::add(r, "dosno", p.dosno);
        SimRows::add(r, "status", p.status);
        SimRows::add(r, "retinfo", SimRows::local(p.retinfo));
        a.rows.append(r);
    }
    return a;
}
