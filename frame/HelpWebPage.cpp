#include "HelpWebPage.h"

#include "HelpUrl.h"

#include <QDebug>

HelpWebPage::HelpWebPage(QObject* parent) : QWebEnginePage(parent)
{
}

bool HelpWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (HelpUrl::isAllowed(url))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    qWarning().noquote() << "help page: navigation refused to" << url.toString();
    emit navigationRefused(url);
    return false;
}

QWebEnginePage* HelpWebPage::createWindow(WebWindowType type)
{
    qWarning().noquote() << "help page: new window refused";
    emit newWindowRefused();
    return nullptr;
}
