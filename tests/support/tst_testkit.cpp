// The test kit itself: the temporary home, the host resources, the modal
// guard and the bus taps.
#include "LumoTestKit.h"

#include "EndPoint.h"
#include "NuqTrade.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

// All tests share the one guard instance that activate() started, so records and grace time carry
// over from one test to the next unless a test resets them.
class TestTestKit : public QObject
{
    Q_OBJECT
private slots:
    void freshHome();
    void hostResources();
    void promptSeamActive();
    void guardClosesStrayModals_data();
    void guardClosesStrayModals();
    void guardHandsExpectedModalToTest();
    void busTaps();
};

void TestTestKit::freshHome()
{
    const QString home = TestEnvironment::home();
    QVERIFY(QFileInfo(home).isDir());
    QCOMPARE(QString::fromUtf8(ApplicationHomePath()), home);
    // The current path comes back with symbolic links resolved, while the home may be named
    // through one, so the home is made canonical before comparing.
    QCOMPARE(QDir::currentPath(), QDir(home).canonicalPath());
    QVERIFY(QFileInfo(home + "/config").isDir());
    // With no source folder prepare() copies nothing, and the loop below would have no shipped
    // files to look for.
    QVERIFY(!TestEnvironment::sourceDir().isEmpty());
    const QString shipped = TestEnvironment::sourceDir() + "/resources/config";
    QDirIterator it(shipped, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(shipped).relativeFilePath(it.next());
        QVERIFY2(QFileInfo(home + "/config/" + relative).isFile(), qPrintable(relative));
    }
}

void TestTestKit::hostResources()
{
    QVERIFY(!QPixmap(":/images/images/refresh.png").isNull());
    QVERIFY(QFileInfo::exists(":/skin/default.skin"));
}

void TestTestKit::promptSeamActive()
{
    QVERIFY(PromptSeam::isActive());
}

void TestTestKit::guardClosesStrayModals_data()
{
    QTest::addColumn<bool>("messageBox");
    QTest::newRow("message box") << true;
    QTest::newRow("plain dialog") << false;
}

void TestTestKit::guardClosesStrayModals()
{
    QFETCH(bool, messageBox);
    // Drops records left by earlier tests, so the count of 1 below belongs to this window alone.
    ModalGuard::instance()->takeClosed();
    // With the guard's 20 ms tick, the window goes at the first tick 100 ms or more after it was
    // first seen.
    ModalGuard::instance()->setGraceMs(100);
    int result = -1;
    if (messageBox) {
        // This call blocks in the box's own event loop. It returns because the guard's timer fires
        // there too and rejects the box.
        result = QMessageBox::warning(nullptr, QStringLiteral("注意"), QStringLiteral("批量委托单次不能超过15笔"));
    } else {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("对话框"));
        result = dialog.exec();
        QCOMPARE(result, int(QDialog::Rejected));
    }
    Q_UNUSED(result)
    ModalGuard::instance()->setGraceMs(2000);
    const QList<ClosedModal> closed = ModalGuard::instance()->takeClosed();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.first().className, messageBox ? QString("QMessageBox") : QString("QDialog"));
    QCOMPARE(closed.first().title, messageBox ? QString("注意") : QString("对话框"));
    QCOMPARE(closed.first().text, messageBox ? QString("批量委托单次不能超过15笔") : QString());
    QVERIFY(!closed.first().answered);
}

void TestTestKit::guardHandsExpectedModalToTest()
{
    ModalGuard::instance()->takeClosed();
    QString seenText;
    // The handler runs while question() below is still blocking, so the captured local is alive. A
    // failed QVERIFY here leaves only the lambda; the box then stays open until the guard's grace
    // time ends it.
    ModalGuard::instance()->answerNext([&seenText](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seenText = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    // No is the default button, so an answer of Yes shows that the handler's click decided it.
    const int answer = QMessageBox::question(nullptr, QStringLiteral("提示"), QStringLiteral("是否撤单？"),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    QCOMPARE(answer, int(QMessageBox::Yes));
    QCOMPARE(seenText, QString("是否撤单？"));
    QCOMPARE(ModalGuard::instance()->pendingAnswers(), 0);
    const QList<ClosedModal> closed = ModalGuard::instance()->takeClosed();
    // One record means the box closed through its handler and was not rejected by the guard as
    // well.
    QCOMPARE(closed.size(), 1);
    QVERIFY(closed.first().answered);
}

void TestTestKit::busTaps()
{
    BusTap::clear();
    LocalCommunication::EndPoint page, host;
    QVERIFY(host.subscribe("Global", "AccountChanged"));
    // The spy must exist before the inject below, as it records only signals emitted after it is
    // made.
    QSignalSpy spy(&host, &LocalCommunication::EndPoint::messageReceived);

    page.sendMessage("Global", "Trade", "{\n    \"cmd\": \"openLogin\",\n    \"screenId\": \"7\"\n}\n");
    page.sendMessage("Global", "Trade", "not json");
    // Text that is not JSON still counts as a sent message: its command is an empty string, and
    // last() gives an empty object for it.
    QCOMPARE(BusTap::commands("Global", "Trade"), QStringList({"openLogin", ""}));
    // value(0) yields an empty object when nothing matched, so a miss fails the comparison instead
    // of reading past the end of the list.
    QCOMPARE(BusTap::messages("Global", "Trade", "openLogin").value(0).value("screenId").toString(), QString("7"));
    QCOMPARE(BusTap::last("Global", "Trade"), QJsonObject());
    QCOMPARE(BusTap::sentBy(&page).size(), 2);
    QCOMPARE(BusTap::count("Global", "Stock"), 0);

    BusTap::inject("Global", "AccountChanged", QJsonObject{{"accountList", QJsonArray{"c1", "c2"}}});
    LUMO_TRY_COMPARE(spy.count(), 1);
    // The second signal argument is read as the message body, which must hold the injected object
    // as JSON.
    const QJsonObject got = QJsonDocument::fromJson(spy.first().at(1).toByteArray()).object();
    QCOMPARE(got.value("accountList").toArray().size(), 2);
    QCOMPARE(BusTap::count("Global", "AccountChanged"), 0);   // injected, not sent by a page
}

LUMO_GUI_TEST_MAIN(TestTestKit)
#include "tst_testkit.moc"
