#pragma once
// Today's new shares, the customers' subscription quotas and their
// subscriptions (one per customer and share; paid only when allotted, so a
// subscription freezes nothing). Not locked; the world serialises access.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

struct SimNewShare
{
    QByteArray market;
    QByteArray stkcode;
    QString stkname;
    QByteArray fixprice;
    qint64 newmaxqty = 0;
    qint64 newminqty = 0;
    QByteArray substktype;
    QByteArray gaintype;
    QByteArray voterighttype;
    QByteArray vieflag;
    QByteArray zczflag;
    bool star = false;
};

struct SimQuota
{
    qint64 shanghai = 0;
    qint64 star = 0;
    qint64 shenzhen = 0;
};

class SimNewShares
{
public:
    void seed(const QList<QByteArray>& custids);
    const QVector<SimNewShare>& shares() const { return m_shares; }
    const SimNewShare* find(const QByteArray& market, const QByteArray& code) const;
    SimQuota quota(const QByteArray& custid) const { return m_quotas.value(custid); }
    bool subscribed(const QByteArray& custid, const QByteArray& code) const;
    // The most the customer may subscribe: the share's limit within the
    // quota of its board, in whole units.
    qint64 maxQty(const QByteArray& custid, const SimNewShare& share) const;
    QString subscribe(const QByteArray& custid, const SimNewShare& share, qint64 qty);

private:
    QVector<SimNewShare> m_shares;
    QHash<QByteArray, SimQuota> m_quotas;
    QSet<QByteArray> m_subscriptions;   // custid + "/" + code
};
