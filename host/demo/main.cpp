// Demo host: loads the screens library, logs in the simulated counter's
// customers and shows the modules in one window.
#include "DemoWindow.h"
#include "ModuleCatalog.h"
#include "ModuleLoader.h"

#include <SimCounter.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Renders the window once it has settled, writes the PNG and ends the run.
// Clicks the named buttons one after the other, each among the visible
// windows of the moment (a page's button, then the ok button of its prompt).
void scheduleClicks(DemoWindow& window, const QStringList& names)
{
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i);
        QTimer::singleShot(800 + 400 * i, &window, [name]() {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                const QList<QAbstractButton*> buttons = top->findChildren<QAbstractButton*>(name);
                for (QAbstractButton* button : buttons) {
                    if (button->isVisible()) {
                        button->click();
                        return;
                    }
                }
            }
            qWarning("lumodemo: no visible button %s to click", qPrintable(name));
        });
    }
}

void scheduleScreenshot(QApplication& app, DemoWindow& window, const QString& file, int clicks)
{
    QTimer::singleShot(1500 + 400 * clicks, &window, [&app, &window, file]() {
        // The screen under the window, so that the boxes a page opens show too.
        const QRect area = window.frameGeometry();
        QScreen* screen = window.screen();
        const QPixmap shot = screen ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                    : window.grab();
        const bool ok = shot.save(file, "PNG");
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
    parser.addOption({"click", "Clicks the visible button of this object name once the page has settled (repeatable).",
                      "NAME"});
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
    window.show();
    const QStringList modules = parser.values(QStringLiteral("module"));
    for (const QString& id : modules)
        window.openModule(id);
    const QStringList clicks = parser.values(QStringLiteral("click"));
    scheduleClicks(window, clicks);
    if (parser.isSet(QStringLiteral("screenshot")))
        scheduleScreenshot(app, window, QFileInfo(parser.value(QStringLiteral("screenshot"))).absoluteFilePath(),
                           clicks.size());
    return app.exec();
}
