// Calls into the installed libraries: the entry, the end point and the
// trading-service helpers.
#include "EndPoint.h"
#include "ModuleEntry.h"
#include "NuqTrade.h"

#include <QApplication>
#include <cstdio>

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
    LocalCommunication::EndPoint own;
    own.connect(QCoreApplication::applicationDirPath());
    std::printf("home: %s\n", ApplicationHomePath());
    std::puts("minimal host ok");
    return 0;
}
