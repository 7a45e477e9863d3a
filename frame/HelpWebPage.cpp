/*
 * Limits a web page to addresses that HelpUrl::sameSite accepts against the home address given at
 * construction, logs each refused navigation and opens no further windows.
 */
#include "HelpWebPage.h"

#include "HelpUrl.h"

#include <QDebug>

HelpWebPage::HelpWebPage(const QUrl& home, QObject* parent)
    : QWebEnginePage(parent)
    , m_home(home)
{
}

bool HelpWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool)
{
    if (HelpUrl::sameSite(m_home, url))
        return true;
    qInfo().noquote() << "HelpWebPage: navigation off the help site refused:" << url.toDisplayString();
    return false;
}

QWebEnginePage* HelpWebPage::createWindow(WebWindowType)
{
    // Pop-ups stay closed.
    return nullptr;
}
