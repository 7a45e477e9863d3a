/*
 * Joins a base address and a path into a help page's address and returns it only when isAllowed
 * accepts the result.
 */
#include "HelpUrl.h"

namespace HelpUrl {

bool isAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("file") || scheme == QLatin1String("qrc");
}

QUrl pageUrl(const QString& base, const QString& path, QString* why)
{
    const QString trimmed = base.trimmed();
    QString reason;
    QUrl url;
    if (trimmed.isEmpty()) {
        reason = QStringLiteral("no help base address is set");
    } else {
        QString joined = trimmed;
        // The path must bring its own slash: "base//" with "/a" gives "base/a".
        while (joined.endsWith(QLatin1Char('/')))
            joined.chop(1);
        url = QUrl(joined + path, QUrl::TolerantMode);
        if (!isAllowed(url)) {
            reason = QStringLiteral("help base address refused (only https with a host, file: or qrc:): ") + trimmed;
            url = QUrl();
        }
    }
    // Written on success too, where the empty reason clears an older one.
    if (why)
        *why = reason;
    return url;
}

} // namespace HelpUrl
