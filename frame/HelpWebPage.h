#pragma once
// The web page of the help windows: it follows only addresses HelpUrl
// allows and opens no new windows.
#include "lumotrade_global.h"

#include <QUrl>
#include <QWebEnginePage>

class LUMO_EXPORT HelpWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit HelpWebPage(QObject* parent = nullptr);

signals:
    // A navigation that was not followed.
    void navigationRefused(const QUrl& url);
    // A script or link asked for a new window.
    void newWindowRefused();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
};
