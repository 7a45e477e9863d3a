// Demo host: loads the screens library, logs in the simulated counter's
// customers and shows the modules in one window.
#include "DemoWindow.h"
#include "ModuleCatalog.h"
#include "ModuleLoader.h"

#include <SimCounter.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTimer>

#include <unistd.h>

static void initHostResources()
{
    Q_INIT_RESOURCE(host);
}

namespace {

// Before the application object: the data folder (next to the executable
// unless LUMOTRADE_HOME names one) and the web engine's needs.
void prepareProcess(const char* argv0)
{
    if (qEnvironmentVariableIsEmpty("LUMOTRADE_HOME")) {
        const QString exeDir = QFileInfo(QString::fromLocal8Bit(argv0)).absoluteDir().absolutePath();
        qputenv("LUMOTRADE_HOME", QFile::encodeName(exeDir + QStringLiteral("/demo-home")));
    }
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void applyStyle(QApplication& app)
{
    QFile style(QStringLiteral(":/StyleSheet.qss"));
    if (style.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromLatin1(style.readAll()));
}

// Renders the window once it has settled, writes the PNG and ends the run.
void scheduleScreenshot(QApplication& app, DemoWindow& window, const QString& file)
{
    QTimer::singleShot(1500, &window, [&app, &window, file]() {
        const bool ok = window.grab().save(file, "PNG");
        if (!ok)
            qWarning("lumodemo: cannot write %s", qPrintable(file));
        app.exit(ok ? 0 : 1);
    });
}

} // namespace

int main(int argc, char** argv)
{
    prepareProcess(argv[0]);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("lumodemo"));
    initHostResources();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lumo trading screens demo host"));
    parser.addHelpOption();
    parser.addOption({"module", "Opens the module ID at start (may be repeated).", "ID"});
    parser.addOption({"screenshot", "Writes a PNG of the settled window to FILE and exits.", "FILE"});
    parser.addOption({"params", "Merges the keys of the JSON object into every page's params.", "JSON"});
    parser.process(app);

    const QString home = QString::fromLocal8Bit(qgetenv("LUMOTRADE_HOME"));
    const QString config = home + QStringLiteral("/config");
    QDir().mkpath(config);
    // The counter's code tables and stock lists, unless the folder has its own.
    if (!QFileInfo::exists(config + QStringLiteral("/bsflag.txt")) && !SimCounter::installConfig(config))
        qWarning("lumodemo: cannot write the config files to %s", qPrintable(config));
    // Pages read StyleSheet.qss and write their layout files in the current folder.
    QDir::setCurrent(home);
    applyStyle(app);

    ModuleLoader loader;
    if (!loader.load(QCoreApplication::applicationDirPath()))
        qWarning("lumodemo: %s", qPrintable(loader.errorString()));

    SimCounter counter;
    DemoWindow window(loader.entry(), &counter);
    if (parser.isSet(QStringLiteral("params"))) {
        const QJsonDocument extra = QJsonDocument::fromJson(parser.value(QStringLiteral("params")).toUtf8());
        if (extra.isObject())
            window.setExtraParams(extra.object());
        else
            qWarning("lumodemo: --params is not a JSON object");
    }
    window.show();
    const QStringList modules = parser.values(QStringLiteral("module"));
    for (const QString& id : modules)
        window.openModule(id);
    if (parser.isSet(QStringLiteral("screenshot")))
        scheduleScreenshot(app, window, QFileInfo(parser.value(QStringLiteral("screenshot"))).absoluteFilePath());
    return app.exec();
}
