#pragma once
// A web page for the help window: it stays on the help server's site and
// carries no web channel, so the page can reach nothing of the program.
#include "lumotrade_global.h"

#include <QUrl>
#include <QWebEnginePage>

class LUMO_EXPORT HelpWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    HelpWebPage(const QUrl& home, QObject* parent = nullptr);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    QUrl m_home;
};
