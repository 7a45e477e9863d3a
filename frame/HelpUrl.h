#pragma once
// Where the help pages come from. Their base address (scheme and host) is a
// setting; only https pages with a host and local pages (file:, qrc:) are
// shown, so no one on the way can put script into a help window.
#include "lumotrade_global.h"

#include <QString>
#include <QUrl>

namespace HelpUrl {

// Settings file, group and key of the base address.
inline QString settingsFile() { return QStringLiteral("lumotrade.ini"); }
inline QString settingsGroup() { return QStringLiteral("Help"); }
inline QString baseKey() { return QStringLiteral("BaseUrl"); }

// True for an https address with a host, and for file: and qrc: addresses.
LUMO_EXPORT bool isAllowed(const QUrl& url);
// The page address of base + path (tolerant parsing). An empty base, an
// unreadable one or one of another scheme gives an invalid address and, in
// *why, the reason.
LUMO_EXPORT QUrl pageUrl(const QString& base, const QString& path, QString* why = nullptr);

} // namespace HelpUrl
