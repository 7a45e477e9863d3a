#pragma once
// The account a confirmed order or cancel is for. It is taken when the
// ticket is built, before the question, and checked after the question and
// again before each queued send: a request of it goes out only on the
// session it was confirmed for, and only while that session is logged in.
// Checking never calls the session: a trading service may free a session
// when its customer logs out.
#include "lumotrade_global.h"

#include <QByteArray>

class CLumoTradePage;
namespace NuqTrade { class ITrade; class ILoginSession; }

class LUMO_EXPORT SessionTicket
{
public:
    SessionTicket() = default;
    // The session of trade's, for the customer its account names (read now,
    // while the session is current). Null when the session has no fund id.
    SessionTicket(NuqTrade::ITrade* trade, NuqTrade::ILoginSession* session);
    // The page's current session.
    static SessionTicket ofPage(const CLumoTradePage* page);

    bool isNull() const { return !m_session; }
    NuqTrade::ITrade* trade() const { return m_trade; }
    NuqTrade::ILoginSession* session() const { return m_session; }
    QByteArray custid() const { return m_custid; }
    QByteArray fundid() const { return m_fundid; }

    // The trading service still gives this session for its customer.
    bool loggedIn() const;
    // Logged in, and still the page's current session.
    bool holdsFor(const CLumoTradePage* page) const;
    // holdsFor, with a log line naming what is not sent when it fails.
    bool check(const CLumoTradePage* page, const char* what) const;
    // loggedIn, with the same log line when it fails.
    bool checkLoggedIn(const char* what) const;

private:
    void logDropped(const char* what) const;

    NuqTrade::ITrade* m_trade = nullptr;
    NuqTrade::ILoginSession* m_session = nullptr;
    QByteArray m_custid;
    QByteArray m_fundid;
};
