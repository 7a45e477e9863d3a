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
#include <QPushButton>
#include <QScreen>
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

// Clicks the page's push buttons of these object names, one after another,
// once the page has had its first answers (a dialog a button opens shows
// over the window).
void scheduleClicks(DemoWindow& window, const QStringList& names)
{
    QTimer::singleShot(800, &window, [&window, names]() {
        for (const QString& name : names) {
            if (auto* button = window.findChild<QPushButton*>(name))
                button->click();
            else
                qWarning("lumodemo: no button %s", qPrintable(name));
        }
    });
}

// Renders the window once it has settled, writes the PNG and ends the run;
// with dialogs open, the whole screen.
void scheduleScreenshot(QApplication& app, DemoWindow& window, const QString& file, bool wholeScreen)
{
    QTimer::singleShot(1500, &window, [&app, &window, file, wholeScreen]() {
        const QPixmap picture = wholeScreen && window.screen() ? window.screen()->grabWindow(0) : window.grab();
        const bool ok = picture.save(file, "PNG");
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
    parser.addOption({"reset-cost", "Opens the reset-cost dialog for a holding (the screenshot shows it)."});
    parser.addOption({"screenshot", "Writes a PNG of the settled window to FILE and exits.", "FILE"});
    parser.addOption({"params", "Merges the keys of the JSON object into every page's params.", "JSON"});
    parser.addOption({"click", "Clicks the page's button NAME after start (may be repeated).", "NAME"});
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
    counter.placeDemoOrders();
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
    if (parser.isSet(QStringLiteral("reset-cost")))
        window.openResetCost();
    const QStringList clicks = parser.values(QStringLiteral("click"));
    if (!clicks.isEmpty())
        scheduleClicks(window, clicks);
    if (parser.isSet(QStringLiteral("screenshot")))
        scheduleScreenshot(app, window, QFileInfo(parser.value(QStringLiteral("screenshot"))).absoluteFilePath(),
                           !clicks.isEmpty() || parser.isSet(QStringLiteral("reset-cost")));
    return app.exec();
}
