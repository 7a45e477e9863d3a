/*
 * Fills the caller's map from a text file at the first lookup and answers codes from it; a code
 * with no text comes back unchanged.
 */
#include "BsFlagTable.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

BsFlagTable::BsFlagTable(QMap<QString, QString>& map)
    : m_map(map)
{
}

QString BsFlagTable::text(const QString& configDir, const QString& code)
{
    if (!m_loaded && m_map.isEmpty()) {
        QDir().mkpath(configDir);
        m_loaded = readFile(configDir + QStringLiteral("/bsflag.txt"), m_map);
    }
    const QString found = m_map.value(code);
    return found.isEmpty() ? code : found;
}

bool BsFlagTable::readFile(const QString& path, QMap<QString, QString>& map)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList pieces = line.split(QLatin1Char(' '));
        // Pieces past the second blank are dropped, and a repeated code keeps its last text.
        if (pieces.size() >= 2)
            map.insert(pieces.at(0), pieces.at(1));
    }
    return true;
}
