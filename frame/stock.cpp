// The library's entry: the module table that turns a module id into a page.
#include "ModuleEntry.h"

#include "AccountStatement.h"
#include "CBankTransfer.h"
#include "CLumoTradePage.h"
#include "CMoneyModule.h"
#include "CMultipleAccountTrade.h"
#include "CNewStock.h"
#include "CTranslator.h"
#include "CWt.h"
#include "CWtAndHqModule.h"
#include "CWtModule.h"
#include "CWtWidget.h"
#include "CancelOrder.h"
#include "CapitalStock.h"
#include "Delivery.h"
#include "HistoryEntrust.h"
#include "HistorySucceedTrade.h"
#include "PairNum.h"
#include "Winning.h"

#include <EndPoint.h>
#include <LastEntrustMode.h>
#include <NuqTrade.h>

#include <QCoreApplication>

extern "C" {
// Null also means "not set up yet": CreateModuleWidget tests it to decide whether setUpShared
// runs.
LUMO_EXPORT LocalCommunication::EndPoint* g_endpoint = nullptr;
}

namespace {

using Trade = NuqTrade::ITrade;
using Builder = CLumoTradePage* (*)(Trade*, const QString&);

// One row of the module table. build is a plain function pointer, so a lambda used for it must
// capture nothing.
struct Module
{
    const char* id;
    Builder build;
};

// For pages that need nothing after construction. Page must derive from CLumoTradePage and take
// the service, the params and a parent.
template <class Page>
CLumoTradePage* plain(Trade* trade, const QString& params)
{
    return new Page(trade, params, nullptr);
}

// Serves four ids: "ptmr" passes side 0 without batch, "plmc" side 1 with it. Without batch,
// SetWtsWidget is not called and the constructor's state stands.
CLumoTradePage* orderPage(Trade* trade, const QString& params, int side, bool batch)
{
    auto* page = new CWt(trade, params, side, nullptr);
    if (batch)
        page->SetWtsWidget(true);
    return page;
}

// show picks which CWtWidget view is displayed, so one class serves several ids: "drwt" passes
// OnlyDisplayEntrust and "drcj" OnlyDisplayTrade.
CLumoTradePage* todayPanel(Trade* trade, const QString& params, void (CWtWidget::*show)(QString),
                           const QString& heading)
{
    auto* page = new CWtWidget(trade, params, nullptr);
    (page->*show)(heading);
    page->HideCheckBoxs();
    return page;
}

// Differs from todayPanel in setting a window title and handing params to SetElementInfo. Title
// and heading are separate texts: "md_drwt" has the title "当日委托" over the heading "委托".
CLumoTradePage* elementPanel(Trade* trade, const QString& params, const QString& title,
                             void (CWtWidget::*show)(QString), const QString& heading)
{
    auto* page = new CWtWidget(trade, params, nullptr);
    page->setWindowTitle(title);
    (page->*show)(heading);
    page->SetElementInfo(params);
    page->HideCheckBoxs();
    return page;
}

// side is 0 for the buy titles and 1 for the sell titles in the table. The params go to
// SetStockInfo here, where elementForm uses SetElementInfo on the same class.
CLumoTradePage* lightning(Trade* trade, const QString& params, int side, const QString& title)
{
    auto* page = new CWtModule(trade, params, true, nullptr);
    page->SetBsFlag(side);
    page->SetStockInfo(params);
    page->setWindowTitle(title);
    return page;
}

CLumoTradePage* elementForm(Trade* trade, const QString& params, int side, const QString& title)
{
    auto* page = new CWtModule(trade, params, true, nullptr);
    page->SetBsFlag(side);
    page->SetElementInfo(params);
    page->setWindowTitle(title);
    return page;
}

// The title is set before the two setters, the reverse of elementForm. A title written by a setter
// would stand here but be overwritten there, so check that before merging the two.
CLumoTradePage* orderWithQuote(Trade* trade, const QString& params, int side, const QString& title)
{
    auto* page = new CWtAndHqModule(trade, params, true, nullptr);
    page->setWindowTitle(title);
    page->SetBsFlag(side);
    page->SetElementInfo(params);
    return page;
}

// Both ids that come here, "sdcd" and "md_cd", lose the refresh button, and only "md_cd" passes
// its params on to SetElementInfo. "cd" and "drkcwt" use plain instead and keep the page as
// constructed.
CLumoTradePage* cancelPage(Trade* trade, const QString& params, bool element)
{
    auto* page = new CancelOrder(trade, params, nullptr);
    if (element)
        page->SetElementInfo(params);
    page->SetRefreshBtnHide();
    return page;
}

// Like plain, but the page gets the params twice: in its constructor and again through
// SetElementInfo.
template <class Page>
CLumoTradePage* withElement(Trade* trade, const QString& params)
{
    auto* page = new Page(trade, params, nullptr);
    page->SetElementInfo(params);
    return page;
}

// The side is set after the element info, so if both touch the same state, the side from the table
// wins.
CLumoTradePage* multiAccount(Trade* trade, const QString& params, int side)
{
    auto* page = new CMultipleAccountTrade(trade, params, true, nullptr);
    page->SetElementInfo(params);
    page->SetBsFlag(side);
    return page;
}

// The module ids in the order they are compared.
const Module* modules(int* count)
{
    // Static, so the returned pointer stays valid for the life of the process. The count is
    // computed from the array, so a new row needs no other change. Ids must differ: the search
    // stops at the first match and a repeated id further down would not be reached.
    static const Module table[] = {
        {"ptmr", [](Trade* t, const QString& p) { return orderPage(t, p, 0, false); }},
        {"ptmc", [](Trade* t, const QString& p) { return orderPage(t, p, 1, false); }},
        {"plmr", [](Trade* t, const QString& p) { return orderPage(t, p, 0, true); }},
        {"plmc", [](Trade* t, const QString& p) { return orderPage(t, p, 1, true); }},
        {"jrxg", plain<CNewStock>},
        {"zjgp", plain<CapitalStock>},
        {"drkcwt", plain<CancelOrder>},
        {"drwt", [](Trade* t, const QString& p) {
             return todayPanel(t, p, &CWtWidget::OnlyDisplayEntrust, QStringLiteral("当日委托")); }},
        {"drcj", [](Trade* t, const QString& p) {
             return todayPanel(t, p, &CWtWidget::OnlyDisplayTrade, QStringLiteral("当日成交")); }},
        {"cd", plain<CancelOrder>},
        {"lswt", plain<HistoryEntrust>},
        {"lscj", plain<HistorySucceedTrade>},
        {"jgd", plain<Delivery>},
        {"dzd", plain<AccountStatement>},
        {"phcx", plain<PairNum>},
        {"zqcx", plain<Winning>},
        {"yzzz", plain<CBankTransfer>},
        {"sdmr", [](Trade* t, const QString& p) { return lightning(t, p, 0, QStringLiteral("闪电买入")); }},
        {"sdmc", [](Trade* t, const QString& p) { return lightning(t, p, 1, QStringLiteral("闪电卖出")); }},
        {"md_wtpk_b", [](Trade* t, const QString& p) { return orderWithQuote(t, p, 0, QStringLiteral("委托盘口买")); }},
        {"md_wtpk_s", [](Trade* t, const QString& p) { return orderWithQuote(t, p, 1, QStringLiteral("委托盘口卖")); }},
        {"sdcd", [](Trade* t, const QString& p) { return cancelPage(t, p, false); }},
        {"md_cczj", [](Trade* t, const QString& p) {
             return elementPanel(t, p, QStringLiteral("持仓"), &CWtWidget::OnlyDisplayHold, QStringLiteral("持仓")); }},
        {"md_drwt", [](Trade* t, const QString& p) {
             return elementPanel(t, p, QStringLiteral("当日委托"), &CWtWidget::OnlyDisplayEntrust, QStringLiteral("委托")); }},
        {"md_drcj", [](Trade* t, const QString& p) {
             return elementPanel(t, p, QStringLiteral("当日成交"), &CWtWidget::OnlyDisplayTrade, QStringLiteral("成交")); }},
        {"md_sdmr", [](Trade* t, const QString& p) { return elementForm(t, p, 0, QStringLiteral("买入")); }},
        {"md_sdmc", [](Trade* t, const QString& p) { return elementForm(t, p, 1, QStringLiteral("卖出")); }},
        {"md_zjzj", withElement<CMoneyModule>},
        {"md_cd", [](Trade* t, const QString& p) { return cancelPage(t, p, true); }},
        {"md_xgsg", withElement<CNewStock>},
        {"md_dzhbuy", [](Trade* t, const QString& p) { return multiAccount(t, p, 0); }},
        {"md_dzhsell", [](Trade* t, const QString& p) { return multiAccount(t, p, 1); }},
    };
    *count = int(sizeof(table) / sizeof(table[0]));
    return table;
}

// What every page shares, made by the first call.
void setUpShared()
{
    // Runs before the first page is built, so page constructors already find the translator, the
    // end point and the file path in place.
    CTranslator::initialize();
    // Made without a parent and not deleted here, so it outlives the pages.
    g_endpoint = new LocalCommunication::EndPoint(nullptr);
    // applicationDirPath needs the application object, so the host must create that before its
    // first call.
    g_endpoint->connect(QCoreApplication::applicationDirPath());
    g_endpoint->subscribe(QByteArray("Global"), QList<QByteArray>{"Stock", "AccountChanged"});
    const char* home = ApplicationHomePath();
    // With a home of "D:/app" the path is "D:/app/config/last_mode.ini"; a null home counts as
    // empty text.
    LastEntrustMode::setFilePath(QString::fromUtf8(home ? home : "") + QStringLiteral("/config/last_mode.ini"));
}

} // namespace

QWidget* CreateModuleWidget(const QString& moduleId, const QString& params, NuqTrade::ITrade* trade)
{
    // Setup precedes the lookup, so even a first call with an unknown id performs it. Later calls
    // skip it because the pointer is set.
    if (!g_endpoint)
        setUpShared();
    int count = 0;
    const Module* table = modules(&count);
    for (int i = 0; i < count; ++i) {
        // The whole id is compared, case included: "cd" does not match "md_cd", and "CD" matches
        // nothing.
        if (moduleId == QLatin1String(table[i].id))
            return table[i].build(trade, params);
    }
    return nullptr;
}
