#pragma once
// Loads the screens library by absolute path from the host's folder and
// resolves its entry.
#include "ModuleEntry.h"

#include <QLibrary>
#include <QString>

class ModuleLoader
{
public:
    // True when the library loaded and CreateModuleWidget resolved.
    bool load(const QString& folder);
    CreateModuleWidgetFn entry() const { return m_entry; }
    QString errorString() const { return m_error; }

private:
    QLibrary m_library;
    CreateModuleWidgetFn m_entry = nullptr;
    QString m_error;
};
