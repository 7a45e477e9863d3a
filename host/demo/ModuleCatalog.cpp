/*
 * Holds one fixed table of module ids and answers lookups from it. nameOf scans what modules
 * returns, while isOrdinaryOrderPage compares against its own four ids and does not read the
 * table, so a renamed order page has to be changed in both places.
 */
#include "ModuleCatalog.h"

const QList<ModuleInfo>& ModuleCatalog::modules()
{
    // Built on the first call and kept for the rest of the run, so callers may hold on to the
    // returned reference.
    static const QList<ModuleInfo> list = {
        {"ptmr", QStringLiteral("普通买入")},
        {"ptmc", QStringLiteral("普通卖出")},
        {"plmr", QStringLiteral("批量买入")},
        {"plmc", QStringLiteral("批量卖出")},
        {"jrxg", QStringLiteral("今日新股")},
        {"zjgp", QStringLiteral("资金股份")},
        {"drkcwt", QStringLiteral("当日可撤委托")},
        {"drwt", QStringLiteral("当日委托")},
        {"drcj", QStringLiteral("当日成交")},
        {"cd", QStringLiteral("撤单")},
        {"lswt", QStringLiteral("历史委托")},
        {"lscj", QStringLiteral("历史成交")},
        {"jgd", QStringLiteral("交割单")},
        {"dzd", QStringLiteral("对账单")},
        {"phcx", QStringLiteral("配号查询")},
        {"zqcx", QStringLiteral("中签查询")},
        {"yzzz", QStringLiteral("银证转账")},
        {"sdmr", QStringLiteral("闪电买入")},
        {"sdmc", QStringLiteral("闪电卖出")},
        {"md_wtpk_b", QStringLiteral("委托盘口买")},
        {"md_wtpk_s", QStringLiteral("委托盘口卖")},
        {"sdcd", QStringLiteral("闪电撤单")},
        {"md_cczj", QStringLiteral("持仓（组件）")},
        {"md_drwt", QStringLiteral("当日委托（组件）")},
        {"md_drcj", QStringLiteral("当日成交（组件）")},
        {"md_sdmr", QStringLiteral("买入（组件）")},
        {"md_sdmc", QStringLiteral("卖出（组件）")},
        {"md_zjzj", QStringLiteral("资金（组件）")},
        {"md_cd", QStringLiteral("撤单（组件）")},
        {"md_xgsg", QStringLiteral("新股申购（组件）")},
        {"md_dzhbuy", QStringLiteral("多账户买入")},
        {"md_dzhsell", QStringLiteral("多账户卖出")},
    };
    return list;
}

// A linear scan where the first match wins and case counts: "ptmr" gives 普通买入, while "PTMR" comes
// back unchanged.
QString ModuleCatalog::nameOf(const QString& id)
{
    for (const ModuleInfo& m : modules()) {
        if (m.id == id)
            return m.name;
    }
    return id;
}

bool ModuleCatalog::isOrdinaryOrderPage(const QString& id)
{
    return id == QLatin1String("ptmr") || id == QLatin1String("ptmc") || id == QLatin1String("plmr")
        || id == QLatin1String("plmc");
}
