/*
 * Loads liblumotrade.so from the given folder and resolves CreateModuleWidget; a failure in either
 * step returns false and leaves its text in m_error.
 */
#include "ModuleLoader.h"

#include <QDir>

bool ModuleLoader::load(const QString& folder)
{
    const QString path = QDir(folder).absoluteFilePath(QStringLiteral("liblumotrade.so"));
    m_library.setFileName(path);
    if (!m_library.load()) {
        m_error = m_library.errorString();
        return false;
    }
    m_entry = reinterpret_cast<CreateModuleWidgetFn>(m_library.resolve("CreateModuleWidget"));
    if (!m_entry) {
        m_error = m_library.errorString();
        return false;
    }
    return true;
}
