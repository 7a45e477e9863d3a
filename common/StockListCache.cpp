/*
 * Caches the stock list of a config directory together with a search object built from it. Each
 * request stamps the source files and reloads the list when the directory or a stamp has changed;
 * the search object is built on demand. A single cache serves the whole process and holds one
 * directory, so alternating between two reloads on each switch. It takes no lock, so calls must
 * not overlap across threads.
 */
#include "StockListCache.h"

#include "Func.h"
#include "StockSearch.h"

#include <QDateTime>
#include <QFileInfo>
#include <QVector>

namespace {

struct FileStamp
{
    // Lets a file that appears or vanishes count as a change; a missing one keeps size and time at
    // 0.
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0;
    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && size == o.size && modified == o.modified;
    }
};

struct Cache
{
    QString configDir;
    QVector<FileStamp> stamps;
    QStringList entries;
    std::shared_ptr<const StockSearch> search;
    bool filled = false;
    int loads = 0;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

QVector<FileStamp> stampsOf(const QString& configDir)
{
    static const char* const files[] = {"sz_stkinfo.txt", "sh_stkinfo.txt", "sz_stkother.txt", "sh_stkother.txt"};
    QVector<FileStamp> stamps;
    for (const char* name : files) {
        const QFileInfo info(configDir + QLatin1Char('/') + QLatin1String(name));
        FileStamp stamp;
        stamp.exists = info.exists();
        if (stamp.exists) {
            stamp.size = info.size();
            stamp.modified = info.lastModified().toMSecsSinceEpoch();
        }
        stamps.append(stamp);
    }
    return stamps;
}

} // namespace

QStringList StockListCache::entries(const QString& configDir)
{
    Cache& c = cache();
    // Stamped before loading, so a file rewritten during the load differs at the next call and is
    // read again.
    const QVector<FileStamp> stamps = stampsOf(configDir);
    if (!c.filled || c.configDir != configDir || c.stamps != stamps) {
        c.entries = GetSkInfo(configDir);
        // The old search object belongs to the old list. Callers still holding it keep it alive
        // through their shared pointer.
        c.search.reset();
        c.configDir = configDir;
        c.stamps = stamps;
        c.filled = true;
        ++c.loads;
    }
    return c.entries;
}

std::shared_ptr<const StockSearch> StockListCache::search(const QString& configDir)
{
    // Has to run before c.search is tested, because a reload in it drops an outdated search
    // object.
    const QStringList list = entries(configDir);
    Cache& c = cache();
    if (!c.search)
        c.search = std::make_shared<const StockSearch>(list);
    return c.search;
}

int StockListCache::loads()
{
    return cache().loads;
}

void StockListCache::clear()
{
    Cache& c = cache();
    c.entries.clear();
    c.search.reset();
    c.stamps.clear();
    // Forces a reload at the next request even if directory and stamps would match; the load count
    // carries on.
    c.filled = false;
}
