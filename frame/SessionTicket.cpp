/*
 * Remembers a trade service, a session pointer and copies of the account's two ids, then later
 * compares them with what the service and page report. The check methods add a log line to the
 * plain tests.
 */
#include "SessionTicket.h"

#include "CLumoTradePage.h"

#include <NuqTrade.h>

#include <QDebug>

SessionTicket::SessionTicket(NuqTrade::ITrade* trade, NuqTrade::ILoginSession* session)
{
    // An early return leaves the members null, which makes loggedIn false.
    if (!trade || !session)
        return;
    const AccountInfo* account = session->GetAccountInfo();
    if (!account || account->fundid.empty())
        return;
    m_trade = trade;
    m_session = session;
    m_custid = QByteArray::fromStdString(account->custid);
    m_fundid = QByteArray::fromStdString(account->fundid);
}

SessionTicket SessionTicket::ofPage(const CLumoTradePage* page)
{
    return page ? SessionTicket(page->tradeService(), page->loginSession()) : SessionTicket();
}

bool SessionTicket::loggedIn() const
{
    // Looks the session up by the copied customer id and compares pointers only, so m_session is
    // never dereferenced here.
    return m_session && m_trade && m_trade->GetLoginSession(m_custid.constData()) == m_session;
}

bool SessionTicket::holdsFor(const CLumoTradePage* page) const
{
    // A null ticket can equal a page without service and session; loggedIn still refuses it.
    return page && page->tradeService() == m_trade && page->loginSession() == m_session && loggedIn();
}

bool SessionTicket::check(const CLumoTradePage* page, const char* what) const
{
    if (holdsFor(page))
        return true;
    logDropped(what);
    return false;
}

bool SessionTicket::checkLoggedIn(const char* what) const
{
    if (loggedIn())
        return true;
    logDropped(what);
    return false;
}

void SessionTicket::logDropped(const char* what) const
{
    qInfo().noquote() << what << "not sent: the account" << QString::fromLatin1(m_fundid)
                      << "it was confirmed for is no longer the current one or has logged out";
}
