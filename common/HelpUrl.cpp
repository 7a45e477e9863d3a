/*
 * Builds help page addresses from a configured base and compares addresses by scheme, host and
 * port. From a web base only host and port are kept; a local base is joined with the path as text.
 */
#include "HelpUrl.h"

namespace HelpUrl {

namespace {

bool isLocal(const QString& base)
{
    return base.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
        || base.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive);
}

} // namespace

QUrl page(const QString& baseUrl, const QString& path)
{
    QString text = baseUrl.trimmed();
    if (isLocal(text)) {
        while (text.endsWith(QLatin1Char('/')))
            text.chop(1);
        const QUrl local(text + path, QUrl::StrictMode);
        return local.isValid() ? local : QUrl();
    }
    // Without a scheme in front, "help:8080" would parse with "help" as the scheme and no host.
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
    // port() is -1 when none is given, so an explicit :443 doesn't match an address without a
    // port.
    return page.isValid() && url.scheme() == page.scheme() && url.host() == page.host()
        && url.port() == page.port();
}

} // namespace HelpUrl
