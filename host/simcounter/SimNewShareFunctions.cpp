/*
 * Answers the counter calls about new shares: the day's list, the quotas, the largest quantity and
 * the subscription itself. Each handler first resolves the customer and returns the prepared
 * failure if there is none. Quotas and earlier subscriptions come from the world's new share
 * store, while an accepted subscription is also entered in its order book, which supplies the
 * order number.
 */
#include "SimNewShareFunctions.h"
#include "SimRows.h"
#include "SimWorld.h"

SimAnswer SimNewShareFunctions::today(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    for (const SimNewShare& s : w.newShares.shares()) {
        // An empty market or code in the call lets every share through on that point.
        if (!SimRows::matches(call.field("market"), s.market)
            || !SimRows::matches(call.field("stkcode"), s.stkcode))
            continue;
        SimRow r;
        SimRows::add(r, "market", s.market);
        SimRows::add(r, "stkcode", s.stkcode);
        SimRows::add(r, "stkname", SimRows::local(s.stkname));
        SimRows::add(r, "fixprice", s.fixprice);
        SimRows::add(r, "newmaxqty", SimRows::number(s.newmaxqty));
        SimRows::add(r, "newminqty", SimRows::number(s.newminqty));
        SimRows::add(r, "substktype", s.substktype);
        SimRows::add(r, "gaintype", s.gaintype);
        SimRows::add(r, "voterighttype", s.voterighttype);
        SimRows::add(r, "vieflag", s.vieflag);
        SimRows::add(r, "zczflag", s.zczflag);
        SimRows::add(r, "sbstatus", w.newShares.subscribed(c->custid, s.stkcode) ? "1" : "0");
        a.rows.append(r);
    }
    return a;
}

SimAnswer SimNewShareFunctions::quotas(SimWorld& w, const SimCall& call)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    // A customer without a seeded quota gets zeros here, not a failure; the answer still has its
    // two rows.
    const SimQuota q = w.newShares.quota(c->custid);
    SimRow sh;
    SimRows::add(sh, "market", "1");
    SimRows::add(sh, "maxqty", SimRows::number(q.shanghai));
    SimRows::add(sh, "maxqty1", SimRows::number(q.star));
    SimRow sz;
    SimRows::add(sz, "market", "2");
    SimRows::add(sz, "maxqty", SimRows::number(q.shenzhen));
    SimRows::add(sz, "maxqty1", "0");
    a.rows = {sh, sz};
    return a;
}

SimAnswer SimNewShareFunctions::maxQty(SimWorld& w, const SimCall& call, const SimNewShare& share)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    // Reports 0 once the customer has subscribed, in line with subscribe, which refuses a second
    // attempt on the same code.
    const qint64 most = w.newShares.subscribed(c->custid, share.stkcode) ? 0 : w.newShares.maxQty(c->custid, share);
    SimRow r;
    SimRows::add(r, "maxstkqty", SimRows::number(most));
    SimRows::add(r, "maxunlimitstkqty", SimRows::number(most));
    SimRows::add(r, "sgmaxstkqty", SimRows::number(most));
    return SimRows::single(r);
}

SimAnswer SimNewShareFunctions::subscribe(SimWorld& w, const SimCall& call, const SimNewShare& share)
{
    SimAnswer a;
    SimCustomer* c = SimRows::customerOf(w, call, &a);
    if (!c)
        return a;
    if (call.field("bsflag") != "0B")
        return SimRows::failure(QStringLiteral("委托类别错误"));
    // Compares numbers, not text, so "80.8" is accepted for a share priced "80.80". Text that is
    // no number reads as 0 and is refused for a share with a price above 0.
    if (call.field("price").toDouble() != share.fixprice.toDouble())
        return SimRows::failure(QStringLiteral("申购价格错误"));
    const QStringList codes = c->secuids.value(share.market);
    const QByteArray secuid = call.field("secuid");
    // The customer needs a holder code in the share's market even when the call names none; a code
    // that is named must be among them.
    if (codes.isEmpty() || (!secuid.isEmpty() && !codes.contains(QString::fromLatin1(secuid))))
        return SimRows::failure(QStringLiteral("股东代码不存在"));
    bool ok = false;
    const qint64 qty = call.field("qty").toLongLong(&ok);
    // This call records the subscription and so blocks a repeat, which is why it comes after the
    // other checks. It also precedes the order book entry, so a refused quantity never gets an
    // order number.
    const QString error = ok ? w.newShares.subscribe(c->custid, share, qty) : QStringLiteral("申购数量错误");
    if (!error.isEmpty())
        return SimRows::failure(error);
    SimOrderInput in;
    in.market = share.market;
    in.stkcode = share.stkcode;
    in.secuid = secuid;
    in.bsflag = "0B";
    in.price = share.fixprice.toDouble();
    in.qty = qty;
    SimRow r;
    SimRows::add(r, "ordersno", SimRows::number(w.book.recordSubscription(c, in)));
    SimRows::add(r, "msgok", SimRows::local(QStringLiteral("申购委托已受理")));
    return SimRows::single(r);
}
