/*
 * Holds a fixed set of new shares, the quota of each seeded customer and the subscriptions made so
 * far. Seeding must come first, since it fills the shares and quotas and drops earlier
 * subscriptions. A subscription is then checked against the same maximum that callers can query,
 * and is remembered by customer and code.
 */
#include "SimNewShares.h"

#include <algorithm>

namespace {

// The rows of kShares fill these members by position, so a change of order here must be made there
// too.
struct ShareSeed
{
    const char* market;
    const char* code;
    const char* name;
    const char* price;
    qint64 maxQty;
    qint64 minQty;
    const char* substktype;
    bool star;
    const char* gaintype;
    const char* voterighttype;
    const char* vieflag;
    const char* zczflag;
};

const ShareSeed kShares[] = {
    {"1", "732296", "华勤申购", "80.80", 14000, 1000, "", false, "0", "0", "0", "1"},
    {"1", "787702", "国科申购", "31.20", 9500, 500, "5", true, "0", "0", "0", "1"},
    {"2", "301589", "诺瓦星云", "126.89", 6000, 500, "7", false, "0", "0", "0", "1"},
    {"2", "001379", "腾达科技", "16.98", 10500, 500, "", false, "0", "0", "0", "1"},
    // A Shenzhen CDR, a STAR CDR and a ChiNext company not yet profitable.
    {"2", "001512", "华源存托", "8.56", 8000, 500, "1", false, "1", "0", "1", "1"},
    {"1", "787710", "九号存托", "42.10", 5000, 500, "6", true, "1", "1", "1", "1"},
    {"2", "301630", "同宇新材", "58.70", 4500, 500, "9", false, "1", "1", "0", "1"},
};

} // namespace

void SimNewShares::seed(const QList<QByteArray>& custids)
{
    m_shares.clear();
    m_quotas.clear();
    m_subscriptions.clear();
    for (const ShareSeed& s : kShares) {
        SimNewShare share;
        share.market = s.market;
        share.stkcode = s.code;
        share.stkname = QString::fromUtf8(s.name);
        share.fixprice = s.price;
        share.newmaxqty = s.maxQty;
        share.newminqty = s.minQty;
        share.substktype = s.substktype;
        share.gaintype = s.gaintype;
        share.voterighttype = s.voterighttype;
        share.vieflag = s.vieflag;
        share.zczflag = s.zczflag;
        share.star = s.star;
        m_shares.append(share);
    }
    int n = 0;
    for (const QByteArray& custid : custids) {
        ++n;
        // Quotas grow with the customer's place in the list, in the order Shanghai, STAR,
        // Shenzhen: the first gets 5000, 4000 and 6000, the second 10000, 8000 and 12000. If an id
        // occurs twice, its later place counts.
        m_quotas.insert(custid, {5000LL * n, 4000LL * n, 6000LL * n});
    }
}

const SimNewShare* SimNewShares::find(const QByteArray& market, const QByteArray& code) const
{
    for (const SimNewShare& s : m_shares) {
        if (s.stkcode == code && (market.isEmpty() || s.market == market))
            return &s;
    }
    return nullptr;
}

bool SimNewShares::subscribed(const QByteArray& custid, const QByteArray& code) const
{
    return m_subscriptions.contains(custid + '/' + code);
}

qint64 SimNewShares::maxQty(const QByteArray& custid, const SimNewShare& share) const
{
    const SimQuota q = quota(custid);
    const qint64 board = share.market == "2" ? q.shenzhen : (share.star ? q.star : q.shanghai);
    const qint64 most = std::min(board, share.newmaxqty);
    // Divides before multiplying to round down to whole units: a limit of 4300 with a unit of 500
    // gives 8 units, 4000. A unit of 0 yields 0 and avoids a division by zero.
    return share.newminqty > 0 ? most / share.newminqty * share.newminqty : 0;
}

// Returns a null string on success and the error text otherwise. Quotas are not reduced, so each
// share is measured against the full quota of its board.
QString SimNewShares::subscribe(const QByteArray& custid, const SimNewShare& share, qint64 qty)
{
    if (subscribed(custid, share.stkcode))
        return QStringLiteral("不允许重复申购");
    const qint64 most = maxQty(custid, share);
    if (most <= 0)
        return QStringLiteral("申购额度不足");
    // The remainder cannot divide by zero, because a positive maximum implies a positive unit.
    if (qty <= 0 || qty > most || qty % share.newminqty != 0)
        return QStringLiteral("申购数量错误");
    m_subscriptions.insert(custid + '/' + share.stkcode);
    return QString();
}
