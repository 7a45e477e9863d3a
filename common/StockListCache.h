#pragma once
// The code-search list of a configuration folder's four stock-list files,
// read once per process and shared by every order form while the files keep
// their size and modification time; a changed, added or removed file is
// read again at the next call. GUI thread only.
#include "lumotrade_global.h"

#include <QString>
#include <QStringList>

#include <memory>

class StockSearch;

class LUMO_EXPORT StockListCache
{
public:
    // The entries of GetSkInfo(configDir), shared (a copy costs nothing).
    static QStringList entries(const QString& configDir);
    // The code search over those entries, built once per load; a holder
    // keeps its search intact when the files change.
    static std::shared_ptr<const StockSearch> search(const QString& configDir);
    // How often the files were read, for the tests.
    static int loads();
    static void clear();
};
