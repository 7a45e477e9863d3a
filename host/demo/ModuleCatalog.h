#pragma once
// The library's module ids, in the order of its table, with their Chinese names.
#include <QList>
#include <QString>

struct ModuleInfo
{
    QString id;
    QString name;
};

class ModuleCatalog
{
public:
    static const QList<ModuleInfo>& modules();
    // The name of an id, or the id itself when unknown.
    static QString nameOf(const QString& id);
    // "ptmr", "ptmc", "plmr" and "plmc": the pages that take hot keys.
    static bool isOrdinaryOrderPage(const QString& id);
};
