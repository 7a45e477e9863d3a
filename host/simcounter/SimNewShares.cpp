#include "SimNewShares.h"

#include <algorithm>

namespace {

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
};

const ShareSeed kShares[] = {
    {"1", "732296", "华勤申购", "80.80", 14000, 1000, "", false},
    {"1", "787702", "国科申购", "31.20", 9500, 500, "5", true},
    {"2", "301589", "诺瓦星云", "126.89", 6000, 500, "7", false},
    {"2", "001379", "腾达科技", "16.98", 10500, 500, "", false},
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
        share.gaintype = "0";
        share.voterighttype = "0";
        share.vieflag = "0";
        share.zczflag = "1";
        share.star = s.star;
        m_shares.append(share);
    }
    int n = 0;
    for (const QByteArray& custid : custids) {
        ++n;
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
    return share.newminqty > 0 ? most / share.newminqty * share.newminqty : 0;
}

QString SimNewShares::subscribe(const QByteArray& custid, const SimNewShare& share, qint64 qty)
{
    if (subscribed(custid, share.stkcode))
        return QStringLiteral("不允许重复申购");
    const qint64 most = maxQty(custid, share);
    if (most <= 0)
        return QStringLiteral("申购额度不足");
    if (qty <= 0 || qty > most || qty % share.newminqty != 0)
        return QStringLiteral("申购数量错误");
    m_subscriptions.insert(custid + '/' + share.stkcode);
    return QString();
}
