// The stock search list: "code   name,INITIALS" per record of the four
// stock-list files of the configuration folder.
#include "Func.h"
#include "Hanz2Piny.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

void appendRecord(QStringList& list, const QString& record)
{
    const int comma = record.indexOf(QLatin1Char(','));
    const QStringRef code = comma < 0 ? QStringRef(&record) : record.leftRef(comma);
    QString name;
    if (comma >= 0) {
        const int end = record.indexOf(QLatin1Char(','), comma + 1);
        // The name ends at the second comma and later fields are dropped; without a second comma,
        // -1 takes the rest of the record.
        name = record.mid(comma + 1, end < 0 ? -1 : end - comma - 1);
    }
    const QString initials = Hanz2Piny::firstLetters(name);
    // A record whose name yields no initials is logged and left out of the list.
    if (initials.isEmpty()) {
        qInfo().noquote() << "hanzi2piny returns 0 length when temp :" << record;
        return;
    }
    QString entry;
    // Room for code, name, about as many initials, three spaces and the comma.
    entry.reserve(code.size() + name.size() * 2 + 4);
    entry.append(code).append(QLatin1String("   ")).append(name).append(QLatin1Char(','))
        .append(LastYxToYh(initials.toUpper()));
    list.append(entry);
}

} // namespace

void ReadStkFile(QStringList& list, QString path)
{
    QFile file(path);
    // A missing or unreadable file adds nothing, so GetSkInfo goes on with the next one.
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        if (line.isEmpty())
            continue;
        // One line may hold several records; empty ones between semicolons are dropped.
        const QStringList records = line.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& record : records)
            appendRecord(list, record);
    }
}

QStringList GetSkInfo(const QString& configDir)
{
    QDir().mkpath(configDir);
    // This order is also the order of the entries in the result.
    static const char* const files[] = {"sz_stkinfo.txt", "sh_stkinfo.txt", "sz_stkother.txt", "sh_stkother.txt"};
    QStringList list;
    for (const char* name : files)
        ReadStkFile(list, configDir + QLatin1Char('/') + QLatin1String(name));
    return list;
}

QString LastYxToYh(QString initials)
{
    // The match is case-sensitive, which is why appendRecord converts to upper case first. ZGYX
    // becomes ZGYH, while YXAB stays as it is.
    if (initials.endsWith(QLatin1String("YX")))
        initials.replace(QLatin1String("YX"), QLatin1String("YH"));
    return initials;
}
