// Calls into the installed libraries: the entry, the end point and the
// trading-service helpers.
#include "CLumoTradePage.h"
#include "EndPoint.h"
#include "ModuleEntry.h"
#include "NuqTrade.h"

#include <QApplication>
#include <cstdio>

// Smoke test that stops at the first failed check with a message and exit code 1. The end point
// check relies on the module call before it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (CreateModuleWidget(QStringLiteral("no-such-module"), QStringLiteral("{}"), nullptr) != nullptr) {
        std::puts("unexpected page for an unknown module");
        return 1;
    }
    if (!g_endpoint) {
        std::puts("the first call did not create the global end point");
        return 1;
    }
    // The page's operations are virtual functions of the installed page base.
    QWidget* widget = CreateModuleWidget(QStringLiteral("cd"), QStringLiteral("{}"), nullptr);
    auto* page = qobject_cast<CLumoTradePage*>(widget);
    // The cast gives null for a null widget as well as for another type, so this covers both.
    if (!page) {
        std::puts("the cancel page is not a CLumoTradePage");
        return 1;
    }
    page->setCurrCustId(QString());
    page->RefreshFormInfo();
    const QString info = page->GetElementInfo();
    std::printf("element information: %s\n", info.toUtf8().constData());
    // The empty id set above must survive the refresh and the query.
    if (!page->getCurrCustId().isEmpty()) {
        std::puts("the page kept a customer");
        return 1;
    }
    QWidget* caption = page->GetCaption();
    if (!caption) {
        std::puts("no caption");
        return 1;
    }
    // Caption goes first: were it a child of the page, deleting the page would already have
    // destroyed it.
    delete caption;
    delete page;
    std::printf("order types known: %d\n", static_cast<int>(g_mapBsFlag.size()));
    // Locals die in reverse order, so this one goes before app.
    LocalCommunication::EndPoint own;
    own.connect(QCoreApplication::applicationDirPath());
    std::printf("home: %s\n", ApplicationHomePath());
    std::puts("minimal host ok");
    return 0;
}
