/*
 * Serves one customer's session from stored data: shareholder codes by market, the account record
 * and new requests. The switches change that data in place and keep what they replace, so each can
 * be turned back.
 */
#include "SimSession.h"

#include "SimCounter.h"
#include "SimRequest.h"

SimSession::SimSession(const AccountInfo& info, const QMap<QByteArray, QStringList>& secuids,
                       QObject* requestOwner, std::atomic<quint64>* ids,
                       std::function<bool(const QByteArray&)> zeroId)
    : m_info(info), m_plainInfo(info), m_fundid(info.fundid), m_secuids(secuids), m_requestOwner(requestOwner),
      m_ids(ids), m_zeroId(std::move(zeroId))
{
}

QStringList SimSession::GetSecuidList(const char* market)
{
    if (!market)
        return {};
    return m_secuids.value(QByteArray(market));
}

NuqTrade::IRequest* SimSession::CreateRequest(const char* funcid, int)
{
    const QByteArray id(funcid ? funcid : "");
    // A function picked by m_zeroId gets id 0 and uses up no number of the shared source.
    const quint64 number = m_zeroId && m_zeroId(id) ? 0 : ++*m_ids;
    return new SimRequest(id, QByteArray::fromStdString(m_info.custid), number, m_requestOwner);
}

const AccountInfo* SimSession::GetAccountInfo()
{
    // Points at the member, so a caller that keeps it sees later switches.
    return &m_info;
}

void SimSession::setNoSecuids(const QByteArray& market, bool none)
{
    // Without the contains check a second hide would overwrite the kept codes with an empty list.
    if (none && m_secuids.contains(market))
        m_hiddenSecuids.insert(market, m_secuids.take(market));
    else if (!none && m_hiddenSecuids.contains(market))
        m_secuids.insert(market, m_hiddenSecuids.take(market));
}

void SimSession::setEmptyFundAccount(bool empty)
{
    m_info.fundid = empty ? std::string() : m_fundid;
}

void SimSession::setMarkup(bool on)
{
    const auto marked = [on](const std::string& plain) {
        return on ? SimCounter::withMarkup(QByteArray::fromStdString(plain)).toStdString() : plain;
    };
    // Starts from the plain names, so repeated calls never mark twice.
    m_info.custname = marked(m_plainInfo.custname);
    m_info.orgname = marked(m_plainInfo.orgname);
}
