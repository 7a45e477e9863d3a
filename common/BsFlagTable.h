#pragma once
#include "lumotrade_global.h"

#include <QMap>
#include <QString>

// The order-type display texts of a bsflag.txt file: one entry per line,
// the code, one blank and the text. The file is read at the first lookup
// that finds it and never again, even when it held no entry.
class LUMO_EXPORT BsFlagTable
{
public:
    // map receives the entries; it must outlive the table.
    explicit BsFlagTable(QMap<QString, QString>& map);

    // The display text of code, or code itself. configDir is created when
    // missing; bsflag.txt is read from it until one read has succeeded.
    QString text(const QString& configDir, const QString& code);
    bool isLoaded() const { return m_loaded; }

    // Reads the entries of a file into map; false when it cannot be opened.
    static bool readFile(const QString& path, QMap<QString, QString>& map);

private:
    QMap<QString, QString>& m_map;
    bool m_loaded = false;
};
