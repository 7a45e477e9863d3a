#pragma once
#include "NuqTrade.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <atomic>
#include <functional>

// One logged-in customer of the simulated counter. Its requests belong to
// the counter (the request owner given here) and take their ids from the
// counter's id source, so ids are unique over all sessions.
class SimSession : public NuqTrade::ILoginSession
{
public:
    SimSession(const AccountInfo& info, const QMap<QByteArray, QStringList>& secuids,
               QObject* requestOwner, std::atomic<quint64>* ids,
               std::function<bool(const QByteArray& funcid)> zeroId = {});

    QStringList GetSecuidList(const char* market) override;
    NuqTrade::IRequest* CreateRequest(const char* funcid, int flag = 1) override;
    const AccountInfo* GetAccountInfo() override;

    // Reports an empty fund account (as if no account were logged in).
    void setEmptyFundAccount(bool empty);
    // Customer and branch names carry markup (SimCounter::withMarkup).
    void setMarkup(bool on);
    // Lists no shareholder codes in the market (as if the customer had none there).
    void setNoSecuids(const QByteArray& market, bool none);

private:
    AccountInfo m_info;
    AccountInfo m_plainInfo;   // the names without markup
    std::string m_fundid;
    QMap<QByteArray, QStringList> m_secuids;
    QMap<QByteArray, QStringList> m_hiddenSecuids;
    QObject* m_requestOwner;
    std::atomic<quint64>* m_ids;
    std::function<bool(const QByteArray&)> m_zeroId;   // true: make this request with id 0
};
