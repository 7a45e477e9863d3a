#include "HelpUrl.h"

namespace HelpUrl {

QUrl page(const QString& baseUrl, const QString& path)
{
    QString text = baseUrl.trimmed();
    if (!text.isEmpty() && !text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    const QUrl base(text, QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(base.host());
    if (base.port() > 0)
        url.setPort(base.port());
    url.setPath(path);
    return url;
}

bool sameSite(const QUrl& page, const QUrl& url)
{
    return page.isValid() && url.scheme() == page.scheme() && url.host() == page.host()
        && url.port() == page.port();
}

} // namespace HelpUrl
