// The helpers that work on the application home's configuration folder.
#include "Func.h"
#include "BsFlagTable.h"

#include "NuqTrade.h"

namespace {

QString configDir()
{
    const char* home = ApplicationHomePath();
    return QString::fromUtf8(home ? home : "") + QStringLiteral("/config");
}

} // namespace

QString getBsflag(QString code)
{
    // Built once, on the first call, over the global map; the folder is worked out anew on each
    // call.
    static BsFlagTable table(g_mapBsFlag);
    return table.text(configDir(), code);
}

QStringList GetSkInfo()
{
    // The folder argument selects the other overload, so this call does not recurse.
    return GetSkInfo(configDir());
}

QHash<QString, QString> ReadIniFile(QString fileName, QString group, QStringList keys)
{
    return ReadIniFile(configDir(), fileName, group, keys);
}

void WriteIniFile(QString fileName, QString group, QHash<QString, QString> values)
{
    WriteIniFile(configDir(), fileName, group, values);
}
