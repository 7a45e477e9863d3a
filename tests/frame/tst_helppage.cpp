// Help windows: the address from the setting, the dialog, and a web page
// that follows only allowed addresses. Pages come from the test's home;
// every request off the machine is blocked before it leaves.
#include "CNewStock.h"
#include "CommonDlg.h"
#include "Func.h"
#include "HelpWebPage.h"
#include "HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <memory>

#include "LumoTestKit.h"

namespace {

// Added to the base from the setting. initTestCase() writes its page at this same path below
// helpFolder(), so the two have to change together.
const char kPath[] = "/public/lumo/lumoinfo/ruledxgg.html";

// Lets only local requests through.
class LocalOnly : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    // Blocked addresses are kept as well, so a test can tell a page that was asked for and stopped
    // here from one that was never requested.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("file") && scheme != QLatin1String("qrc")) {
            blocked.append(info.requestUrl());
            info.block(true);
        }
    }
    // Lives as long as the interceptor, across all tests, so a test that looks for its own
    // requests clears it first.
    QList<QUrl> blocked;
};

QString helpFolder()
{
    return TestEnvironment::home() + QStringLiteral("/help");
}

// Has to run before HelpWindow::open() or HelpWindow::pageUrl() is called; cleanup() removes the
// file again.
void setBase(const QString& base)
{
    WriteIniFile(QStringLiteral("lumotrade.ini"), QStringLiteral("Help"), {{QStringLiteral("BaseUrl"), base}});
}

// The log lines of refused navigations.
QStringList& refusals()
{
    // A Qt message handler is a plain function without a context pointer, so the lines are kept in
    // a static it can reach.
    static QStringList lines;
    return lines;
}

QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Collects the refusals and hands every message on to the handler that was there before.
// QTest::ignoreMessage() in refusedBase() relies on that one seeing the warnings.
void collectRefusals(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The prefix has to match the logged text exactly, or refusedLink() waits for a line that is
    // never collected.
    if (text.startsWith(QLatin1String("HelpWebPage: navigation off the help site refused:")))
        refusals().append(text);
    if (previousHandler())
        previousHandler()(type, context, text);
}

QList<CCommonDlg*> dialogs(QWidget* owner)
{
    return owner->findChildren<CCommonDlg*>();
}

} // namespace

class TestHelpPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void localBase();
    void httpsBase_data();
    void httpsBase();
    void refusedBase_data();
    void refusedBase();
    void refusedLink();
    void rulesButton();

private:
    LocalOnly* m_interceptor = nullptr;
    // Parent of the dialogs that most tests open. It outlives the single test, so cleanup() has to
    // delete them.
    QWidget m_owner;
};

void TestHelpPage::initTestCase()
{
    const QString folder = helpFolder() + QStringLiteral("/public/lumo/lumoinfo");
    QVERIFY(QDir().mkpath(folder));
    QFile page(folder + QStringLiteral("/ruledxgg.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    // The title is the sign by which the tests know that the page has loaded, and refusedLink()
    // finds the link by its id.
    page.write("<html><head><title>rules</title></head><body><h1>新股申购规则</h1>"
               "<a id=\"out\" href=\"http://help.invalid/elsewhere.html\">elsewhere</a></body></html>");
    page.close();
    previousHandler() = qInstallMessageHandler(collectRefusals);
    // Set before a page is opened, so that the first load already passes through it. The profile
    // does not take ownership; the test object is the parent.
    m_interceptor = new LocalOnly(this);
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(m_interceptor);
    m_owner.resize(400, 300);
    m_owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_owner));
}

void TestHelpPage::cleanup()
{
    // Deleted at once and not just closed: with WA_DeleteOnClose a close leaves the deletion to
    // the event loop, and the next test could still find the dialog.
    qDeleteAll(dialogs(&m_owner));
    // Without this the "no setting" row would read the base of an earlier test.
    QFile::remove(TestEnvironment::home() + QStringLiteral("/config/lumotrade.ini"));
}

void TestHelpPage::localBase()
{
    setBase(QUrl::fromLocalFile(helpFolder()).toString());
    CCommonDlg* dialog = HelpWindow::open(&m_owner, QStringLiteral("澄川学堂"), kPath, QSize(750, 480));
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("澄川学堂"));
    QCOMPARE(dialog->size(), QSize(750, 480));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
    auto* view = dialog->findChild<QWebEngineView*>();
    QVERIFY(view);
    QVERIFY(qobject_cast<HelpWebPage*>(view->page()));
    // Without a web channel the page's scripts have no C++ objects to call.
    QCOMPARE(view->page()->webChannel(), nullptr);
    // Loading is asynchronous; the address is compared only after the title has arrived.
    LUMO_TRY_COMPARE(view->title(), QStringLiteral("rules"));
    QCOMPARE(view->url(), QUrl::fromLocalFile(helpFolder() + QString::fromLatin1(kPath)));
    QVERIFY(m_interceptor->blocked.isEmpty());
}

void TestHelpPage::httpsBase_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("https") << QStringLiteral("https://help.invalid");
    QTest::newRow("plain http is taken as https") << QStringLiteral("http://help.invalid");
    QTest::newRow("other scheme is taken as https") << QStringLiteral("ftp://help.invalid");
}

void TestHelpPage::httpsBase()
{
    QFETCH(QString, base);
    setBase(base);
    const QUrl expected(QStringLiteral("https://help.invalid/public/lumo/lumoinfo/ruledxgg.html"));
    QCOMPARE(HelpWindow::pageUrl(kPath), expected);
    m_interceptor->blocked.clear();
    CCommonDlg* dialog = HelpWindow::open(&m_owner, QStringLiteral("澄川学堂"), kPath, QSize(750, 480));
    QVERIFY(dialog);
    auto* view = dialog->findChild<QWebEngineView*>();
    QVERIFY(view);
    // The load is going to be blocked, so this compares the address asked for, not one that was
    // reached.
    QCOMPARE(view->page()->requestedUrl(), expected);
    LUMO_TRY_VERIFY(m_interceptor->blocked.contains(expected));   // followed, and stopped by the test
    for (const QUrl& url : m_interceptor->blocked)
        QCOMPARE(url.scheme(), QStringLiteral("https"));
}

void TestHelpPage::refusedBase_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("no setting") << QString();
    QTest::newRow("blank setting") << QStringLiteral("   ");
    QTest::newRow("https without host") << QStringLiteral("https://");
    QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)//");
}

void TestHelpPage::refusedBase()
{
    QFETCH(QString, base);
    // Only the null base of the "no setting" row leaves the file out; the blank one is written, so
    // the two rows take different ways to the same refusal.
    if (!base.isNull())
        setBase(base);
    // Announced before the call, since the warning comes during it. The test also fails if no such
    // warning appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^help page not opened:")));
    QVERIFY(!HelpWindow::open(&m_owner, QStringLiteral("澄川学堂"), kPath, QSize(750, 480)));
    QVERIFY(dialogs(&m_owner).isEmpty());
}

void TestHelpPage::refusedLink()
{
    setBase(QUrl::fromLocalFile(helpFolder()).toString());
    CCommonDlg* dialog = HelpWindow::open(&m_owner, QStringLiteral("澄川学堂"), kPath, QSize(750, 480));
    QVERIFY(dialog);
    auto* view = dialog->findChild<QWebEngineView*>();
    QWebEnginePage* page = view->page();
    // The script below needs the link to exist, so the page has to be loaded first.
    LUMO_TRY_COMPARE(view->title(), QStringLiteral("rules"));
    refusals().clear();
    m_interceptor->blocked.clear();
    // Returns before the click has taken effect, hence the wait for the logged refusal.
    page->runJavaScript(QStringLiteral("document.getElementById('out').click();"));
    LUMO_TRY_COMPARE(refusals().size(), 1);
    QVERIFY(refusals().first().contains(QStringLiteral("http://help.invalid/elsewhere.html")));
    QCOMPARE(view->url(), QUrl::fromLocalFile(helpFolder() + QString::fromLatin1(kPath)));
    QVERIFY(m_interceptor->blocked.isEmpty());   // refused before any request

    // A script that opens a window gets none.
    const int topLevels = QApplication::topLevelWidgets().size();
    // Shared with the callback, which may still run after a failed wait has left this function.
    // The trailing 1 in the script makes its result a plain number instead of what window.open()
    // returns.
    auto done = std::make_shared<bool>(false);
    page->runJavaScript(QStringLiteral("window.open('ruledxgg.html'); 1"), [done](const QVariant&) { *done = true; });
    LUMO_TRY_VERIFY(*done);
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
}

void TestHelpPage::rulesButton()
{
    setBase(QUrl::fromLocalFile(helpFolder()).toString());
    // Here the page owns the dialog, not m_owner, so cleanup() does not reach it; what is still
    // open goes with the page.
    CNewStock page(nullptr, QString());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* button = page.findChild<QPushButton*>(QStringLiteral("teachBtn"));
    QVERIFY(button);
    button->click();
    // Read straight after the click, without waiting: the button has to open its dialog before
    // click() returns.
    const QList<CCommonDlg*> opened = page.findChildren<CCommonDlg*>();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first()->windowTitle(), QStringLiteral("澄川学堂"));
    QCOMPARE(opened.first()->size(), QSize(750, 480));
    auto* view = opened.first()->findChild<QWebEngineView*>();
    QVERIFY(view);
    LUMO_TRY_COMPARE(view->title(), QStringLiteral("rules"));
    opened.first()->close();   // deleted with its view
    // The close only schedules the deletion, so the list empties after the event loop has run.
    LUMO_TRY_VERIFY(page.findChildren<CCommonDlg*>().isEmpty());
}

LUMO_GUI_TEST_MAIN(TestHelpPage)
#include "tst_helppage.moc"
