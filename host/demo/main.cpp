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
#include <QJsonObject>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>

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

QPixmap grabWithDialogs(QWidget& window);

// Renders the window once it has settled, writes the PNG and ends the run;
// after an order, later and with the answer's dialogs.
void scheduleScreenshot(QApplication& app, DemoWindow& window, const QString& file, bool withDialogs)
{
    QTimer::singleShot(withDialogs ? 3500 : 1500, &window, [&app, &window, file, withDialogs]() {
        const QPixmap shot = withDialogs ? grabWithDialogs(window) : window.grab();
        const bool ok = shot.save(file, "PNG");
        if (!ok)
            qWarning("lumodemo: cannot write %s", qPrintable(file));
        app.exit(ok ? 0 : 1);
    });
}

// The demo's own rules page under the home, and the help base address
// pointing at it (a local address), unless the home has a setting already.
void installHelpPages(const QString& home)
{
    const QString folder = home + QStringLiteral("/help");
    const QString page = folder + QStringLiteral("/public/lumo/lumoinfo/ruledxgg.html");
    if (!QFileInfo::exists(page)) {
        QDir().mkpath(QFileInfo(page).path());
        if (!QFile::copy(QStringLiteral(":/help/ruledxgg.html"), page))
            qWarning("lumodemo: cannot write the rules page to %s", qPrintable(page));
        QFile(page).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QSettings settings(home + QStringLiteral("/config/lumotrade.ini"), QSettings::IniFormat);
    if (settings.value(QStringLiteral("Help/BaseUrl")).toString().isEmpty())
        settings.setValue(QStringLiteral("Help/BaseUrl"), QUrl::fromLocalFile(folder).toString());
}

// Places an order on every open order form once its stock has loaded, as a
// user would: the code typed into an empty code field, the quantity in (a
// batch form splits it by 300; a multi-account page gives it to every
// ticked account), the order button pressed, the question confirmed. The
// counter's answer stays on screen for the screenshot.
void scheduleOrder(DemoWindow& window, int quantity, const QString& code)
{
    QTimer::singleShot(300, &window, [&window, code]() {
        for (QLineEdit* edit : window.findChildren<QLineEdit*>(QStringLiteral("lineEdit_stockcode"))) {
            if (edit->text().isEmpty() && !code.isEmpty()) {
                edit->setFocus();
                edit->setText(code);
            }
        }
        for (QLineEdit* edit : window.findChildren<QLineEdit*>(QStringLiteral("lineEdit_spilt_high"))) {
            if (edit->text().toInt() < 1)
                edit->setText(QStringLiteral("300"));
        }
    });
    QTimer::singleShot(1200, &window, [&window, quantity]() {
        auto* confirm = new QTimer(&window);
        confirm->setInterval(50);
        QObject::connect(confirm, &QTimer::timeout, confirm, [confirm]() {
            QWidget* modal = QApplication::activeModalWidget();
            QAbstractButton* ok = modal ? modal->findChild<QPushButton*>(QStringLiteral("ok_btn")) : nullptr;
            // The multi-account page asks with a message box.
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                for (QAbstractButton* button : box->buttons()) {
                    if (box->buttonRole(button) == QMessageBox::AcceptRole)
                        ok = button;
                }
            }
            if (!ok)
                return;
            confirm->stop();   // only the question; the answer stays
            ok->click();
        });
        confirm->start();
        for (QSpinBox* box : window.findChildren<QSpinBox*>(QStringLiteral("spinBox_vol")))
            box->setValue(quantity);
        // The multi-account page's quantity box.
        for (QDoubleSpinBox* box : window.findChildren<QDoubleSpinBox*>(QStringLiteral("spinBox_vol")))
            box->setValue(quantity);
        for (QPushButton* button : window.findChildren<QPushButton*>(QStringLiteral("pushButton_wt")))
            button->click();
    });
}

// The window with the dialogs over it, as the screen shows them.
QPixmap grabWithDialogs(QWidget& window)
{
    QRect area = window.frameGeometry();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top != &window)
            area |= top->frameGeometry();
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return window.grab();
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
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
    parser.addOption({"order", "Places an order of QTY on the open order forms (the screenshot shows the answer).",
                      "QTY"});
    parser.process(app);

    const QString home = QString::fromLocal8Bit(qgetenv("LUMOTRADE_HOME"));
    const QString config = home + QStringLiteral("/config");
    QDir().mkpath(config);
    // The counter's code tables and stock lists, unless the folder has its own.
    if (!QFileInfo::exists(config + QStringLiteral("/bsflag.txt")) && !SimCounter::installConfig(config))
        qWarning("lumodemo: cannot write the config files to %s", qPrintable(config));
    installHelpPages(home);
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
    const bool order = parser.isSet(QStringLiteral("order"));
    if (order)
        scheduleOrder(window, parser.value(QStringLiteral("order")).toInt(),
                      QJsonDocument::fromJson(parser.value(QStringLiteral("params")).toUtf8())
                          .object()
                          .value(QStringLiteral("code"))
                          .toString());
    if (parser.isSet(QStringLiteral("screenshot")))
        scheduleScreenshot(app, window, QFileInfo(parser.value(QStringLiteral("screenshot"))).absoluteFilePath(),
                           order || !clicks.isEmpty() || parser.isSet(QStringLiteral("reset-cost")));
    return app.exec();
}
