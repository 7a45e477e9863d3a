/*
 * Remembers one text per market, board and side in an INI file whose path is a single process-wide
 * string. Reads and writes build their key through keyFor, so both find the same entry.
 * setFilePath must come first: while the path is empty, reads return an empty string and writes
 * are dropped.
 */
#include "LastEntrustMode.h"

#include <QSettings>

namespace {

QString& storedPath()
{
    static QString path;
    return path;
}

QString keyFor(const QString& market, const QString& submkttype, bool sell)
{
    // QSettings keys may not hold '/' or '\\'; the counter's codes never do,
    // but an odd board code must not open a sub-group.
    QString board = submkttype.isEmpty() ? QStringLiteral("_") : submkttype;
    // Market SZ with no board on the buy side gives SZ___B.
    QString key = QStringLiteral("%1_%2_%3").arg(market, board, sell ? QStringLiteral("S") : QStringLiteral("B"));
    key.replace(QLatin1Char('/'), QLatin1Char('_'));
    key.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return key;
}

} // namespace

LastEntrustMode* LastEntrustMode::instance()
{
    static LastEntrustMode mode;
    return &mode;
}

void LastEntrustMode::setFilePath(const QString& filePath)
{
    storedPath() = filePath;
}

QString LastEntrustMode::filePath()
{
    return storedPath();
}

QString LastEntrustMode::getLastEntrustModeByMkt(const QString& market, const QString& submkttype, bool sell,
                                                 int, bool)
{
    if (storedPath().isEmpty())
        return QString();
    QSettings settings(storedPath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("LastEntrustMode/") + keyFor(market, submkttype, sell)).toString();
}

void LastEntrustMode::updateEntrustMode(const QString& market, const QString& submkttype, const QString& bsflag,
                                        int side, int, bool)
{
    if (storedPath().isEmpty())
        return;
    QSettings settings(storedPath(), QSettings::IniFormat);
    // A nonzero side is stored under S, the entry that a read with sell set to true looks up.
    settings.setValue(QStringLiteral("LastEntrustMode/") + keyFor(market, submkttype, side != 0), bsflag);
}
