#pragma once
// Address of a page of the help web server. The server is a setting: key
// "BaseUrl" (scheme and host) of group [Help] in config/lumotrade.ini.
#include "lumotrade_global.h"

#include <QString>
#include <QUrl>

namespace HelpUrl {

// The page at path on the host of baseUrl, always over https; an invalid
// URL when baseUrl names no host (no server configured). A local base
// (file: or qrc:, a folder of pages on this machine) gives path below it.
LUMO_EXPORT QUrl page(const QString& baseUrl, const QString& path);
// True when url lies on the host (and port) of the help page it came from.
LUMO_EXPORT bool sameSite(const QUrl& page, const QUrl& url);

} // namespace HelpUrl
