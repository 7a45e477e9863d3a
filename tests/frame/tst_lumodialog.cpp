/*
 * Checks the prompts of CLumoDialog: their texts, colours, answers, countdown, focus and lifetime.
 * With PromptSeam active, a prompt call returns without a user and leaves a PromptRecord that
 * takeRecords() hands over; pushAnswer() sets beforehand what a question returns. Tests that need
 * real windows build the dialog themselves, use the list form or the tooltip, or switch the seam
 * off around one call. The seam is shared by all tests, so it is cleared before and after each one
 * and has to be switched on again by whoever turned it off.
 */
#include "CLumoDialog.h"
#include "CMessageBox.h"
#include "CTooltip.h"
#include "PromptSeam.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QTimerEvent>
#include <QtTest>

#include "LumoTestKit.h"

namespace {

// Looks the button up by its object name in the form and gives null if there is none, so these
// names have to stay as they are in the form.
QPushButton* button(CLumoDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Delivers one timer event at once, so a countdown of seconds runs through without waiting for the
// real timer. sendEvent() does not take ownership, so the event may live on the stack.
void tick(CLumoDialog& dialog, int timerId)
{
    QTimerEvent event(timerId);
    QCoreApplication::sendEvent(&dialog, &event);
}

} // namespace

class TestLumoDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void informationShowsTheCleanedMessage();
    void getErrorMsgShowsOnlyWhenAsked_data();
    void getErrorMsgShowsOnlyWhenAsked();
    void questionSideColour_data();
    void questionSideColour();
    void questionAnswers_data();
    void questionAnswers();
    void questionWithoutSideLabel();
    void toastButtonCountsFrom_data();
    void toastButtonCountsFrom();
    void countdownClosesTheDialog();
    void keysMoveTheFocusBetweenButtons();
    void listFormNumbersItsMessages();
    void tooltipIsDeletedWhenClosed();
    void ownerDeletedWhilePromptRuns();
    void outsideTextsShownAsText_data();
    void outsideTextsShownAsText();
};

void TestLumoDialog::init()
{
    PromptSeam::clear();
}

void TestLumoDialog::cleanup()
{
    PromptSeam::clear();
}

void TestLumoDialog::informationShowsTheCleanedMessage()
{
    // The message passes through the code removal first: "-1[-150906][251005]" goes as a group and
    // the braces go, which joins the two halves of the text.
    CLumoDialog::information(QStringLiteral("提示"), QStringLiteral("委托失败-1[-150906][251005]{资金不足}"),
                             QStringLiteral("确定"));
    const QList<PromptRecord> records = PromptSeam::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().kind, QStringLiteral("information"));
    QCOMPARE(records.first().title, QStringLiteral("提示"));
    QCOMPARE(records.first().text, QStringLiteral("委托失败资金不足"));
    QCOMPARE(records.first().buttons, QStringList{QStringLiteral("确定")});
    QVERIFY(records.first().sideText.isEmpty());
}

void TestLumoDialog::getErrorMsgShowsOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("show");
    QTest::newRow("shown") << true;
    QTest::newRow("not shown") << false;
}

void TestLumoDialog::getErrorMsgShowsOnlyWhenAsked()
{
    QFETCH(bool, show);
    // The cleaned text is returned in both rows, "{停牌}100[1]" as "停牌"; the flag decides only
    // whether a prompt appears as well.
    QCOMPARE(CLumoDialog::getErrorMsg(QStringLiteral("{停牌}100[1]"), show), QStringLiteral("停牌"));
    const QList<PromptRecord> records = PromptSeam::takeRecords();
    QCOMPARE(records.size(), show ? 1 : 0);
    if (show) {
        QCOMPARE(records.first().title, QStringLiteral("提示"));
        QCOMPARE(records.first().text, QStringLiteral("停牌"));
    }
}

void TestLumoDialog::questionSideColour_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("red");
    // Only exactly 1 gives red. The value 3 shares the blue with 0, 2 and -1, so neither the sign
    // nor being non-zero counts.
    QTest::newRow("1 buying") << 1 << true;
    QTest::newRow("0") << 0 << false;
    QTest::newRow("2") << 2 << false;
    QTest::newRow("3 selling") << 3 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestLumoDialog::questionSideColour()
{
    QFETCH(int, colour);
    QFETCH(bool, red);
    // The line break in the side label puts its two characters one above the other and has to
    // reach the record unchanged.
    CLumoDialog::question(QStringLiteral("委托确认"), QStringLiteral("买\n入"), QStringLiteral("委托数量：100股"),
                          colour, QStringLiteral("确定"), QStringLiteral("取消"));
    const QList<PromptRecord> records = PromptSeam::takeRecords();
    QCOMPARE(records.size(), 1);
    const PromptRecord& record = records.first();
    QCOMPARE(record.kind, QStringLiteral("question"));
    QCOMPARE(record.title, QStringLiteral("委托确认"));
    QCOMPARE(record.sideText, QStringLiteral("买\n入"));
    QCOMPARE(record.sideStyle, red ? QStringLiteral("color: rgb(255, 43, 72);")
                                   : QStringLiteral("color: rgb(36, 143, 231);"));
    QCOMPARE(record.text, QStringLiteral("委托数量：100股"));
    QCOMPARE(record.buttons, (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
}

void TestLumoDialog::questionAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("result");
    // The queued answers are QDialog result codes, which question() turns into a bool.
    QTest::newRow("accepted") << int(QDialog::Accepted) << true;
    QTest::newRow("rejected") << int(QDialog::Rejected) << false;
}

void TestLumoDialog::questionAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, result);
    // An answer is queued before each call, because the question returns at once. The two calls
    // cover the forms with and without a side label.
    PromptSeam::pushAnswer(answer);
    QCOMPARE(CLumoDialog::question(QStringLiteral("撤单"), QStringLiteral("撤\n单"), QStringLiteral("确认撤单?"), 1,
                                   QStringLiteral("是"), QStringLiteral("否")),
             result);
    PromptSeam::pushAnswer(answer);
    QCOMPARE(CLumoDialog::question(QStringLiteral("撤单"), QStringLiteral("确认撤单?"), QStringLiteral("是"),
                                   QStringLiteral("否")),
             result);
}

// The plain question keeps its message as given, braces and codes included.
void TestLumoDialog::questionWithoutSideLabel()
{
    CLumoDialog::question(QStringLiteral("确认"), QStringLiteral("{全部}撤单1[2]?"), QStringLiteral("确定"),
                          QStringLiteral("取消"));
    const QList<PromptRecord> records = PromptSeam::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().title, QStringLiteral("确认"));
    QCOMPARE(records.first().text, QStringLiteral("{全部}撤单1[2]?"));
    QVERIFY(records.first().sideText.isEmpty());
    QCOMPARE(records.first().buttons.size(), 2);
}

void TestLumoDialog::toastButtonCountsFrom_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("okText");
    QTest::newRow("3 seconds") << 3 << QStringLiteral("知道了(3)");
    // A count below 1 is raised to 1, so both 0 and -5 start the button at "(1)".
    QTest::newRow("0 seconds") << 0 << QStringLiteral("知道了(1)");
    QTest::newRow("negative") << -5 << QStringLiteral("知道了(1)");
}

void TestLumoDialog::toastButtonCountsFrom()
{
    QFETCH(int, seconds);
    QFETCH(QString, okText);
    CLumoDialog::toast(QStringLiteral("提示"), QStringLiteral("委托已发送"), seconds, QStringLiteral("知道了"));
    const QList<PromptRecord> records = PromptSeam::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().kind, QStringLiteral("toast"));
    QCOMPARE(records.first().buttons, QStringList{okText});
}

void TestLumoDialog::countdownClosesTheDialog()
{
    CLumoDialog dialog;
    QPushButton* ok = button(dialog, "ok_btn");
    // The test writes the caption with its first count itself; each tick then has to replace the
    // number in the brackets.
    ok->setText(QStringLiteral("确定(3)"));
    dialog.initAndStartTimer(3);
    const int id = dialog.countdownTimerId();
    QVERIFY(id > 0);

    // An id that is not the countdown's must leave the count at 3.
    tick(dialog, id + 1000);   // some other timer: no count
    QCOMPARE(dialog.secondsLeft(), 3);
    tick(dialog, id);
    QCOMPARE(ok->text(), QStringLiteral("确定(2)"));
    tick(dialog, id);
    QCOMPARE(ok->text(), QStringLiteral("确定(1)"));
    // Rejected is also the result a QDialog starts with, so this shows that the count of 1 has not
    // accepted the dialog yet.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // The third tick of a count of 3 ends it: the captions went 3, 2, 1, and instead of showing 0
    // the dialog accepts itself.
    tick(dialog, id);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The id falls back to -1 once the countdown is over, which marks that no timer is running.
    QCOMPARE(dialog.countdownTimerId(), -1);
}

void TestLumoDialog::keysMoveTheFocusBetweenButtons()
{
    CLumoDialog dialog;
    // Shown without its modality, so the test kit's guard leaves it open.
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A widget has the keyboard focus only in the active window, so without this the hasFocus()
    // checks below could not hold.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(dialog.isActiveWindow());
    QPushButton* ok = button(dialog, "ok_btn");
    QPushButton* cancel = button(dialog, "cancel_btn");
    ok->setFocus();
    QTRY_VERIFY(ok->hasFocus());

    // Each pass goes from ok to cancel and back, so the second starts where the first did. Tab
    // goes round in both directions, while Right is undone by Left.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Right}) {
        QTest::keyClick(ok, key);
        QVERIFY(cancel->hasFocus());
        // The style has to move with the focus: one button carries the focus style and the other
        // loses it, in the same key press.
        QCOMPARE(cancel->styleSheet(), CLumoDialog::focusStyle());
        QCOMPARE(ok->styleSheet(), CLumoDialog::noFocusStyle());
        QVERIFY(dialog.isVisible());
        const Qt::Key back = key == Qt::Key_Tab ? Qt::Key_Tab : Qt::Key_Left;
        QTest::keyClick(cancel, back);
        QVERIFY(ok->hasFocus());
        QCOMPARE(ok->styleSheet(), CLumoDialog::focusStyle());
        QCOMPARE(cancel->styleSheet(), CLumoDialog::noFocusStyle());
    }
    // Rejected is the initial result too, so it is the visibility check that proves Escape closed
    // the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

// The list form shows every message, numbered from 1, in a progress box
// that expects exactly that many and deletes itself when closed.
void TestLumoDialog::listFormNumbersItsMessages()
{
    CLumoDialog::information(QStringLiteral("批量委托"),
                             QStringList{QStringLiteral("委托成功"), QStringLiteral("资金不足")},
                             QStringLiteral("确定"));
    CMessageBox* box = nullptr;
    // The list form opens a real box even while the seam is active, so it is searched for among
    // the application's windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<CMessageBox*>(window))
            box = found;
    }
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // Messages received over messages expected: both of the two are in.
    QCOMPARE(box->findChild<QLabel*>(QStringLiteral("label_progress"))->text(), QStringLiteral("2/2笔"));
    const QString details = box->findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText();
    QCOMPARE(details, QStringLiteral("第1笔：第1笔: 委托成功\n第2笔：第2笔: 资金不足"));
    // Turns null when the box is destroyed. That happens some time after close(), so the test
    // waits for it.
    QPointer<CMessageBox> watch(box);
    box->close();
    QTRY_VERIFY(watch.isNull());
}

void TestLumoDialog::tooltipIsDeletedWhenClosed()
{
    QWidget anchor;
    anchor.resize(120, 30);
    anchor.move(300, 300);
    anchor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anchor));
    // The window system may place the window later than it exposes it. The tip's position is
    // worked out from the anchor's, so the anchor has to be in its final place first.
    QTRY_COMPARE(anchor.frameGeometry().topLeft(), QPoint(300, 300));
    CLumoDialog::showTooltip(&anchor, QStringLiteral("请输入六位证券代码"));
    // The tip is a child of the anchor although it is a window of its own, so it also goes when
    // the anchor is deleted.
    auto* tip = anchor.findChild<CTooltip*>();
    QVERIFY(tip);
    QCOMPARE(tip->messageText(), QStringLiteral("请输入六位证券代码"));
    QVERIFY(tip->isWindow());
    QVERIFY(tip->width() <= 200);
    // Half the anchor's width and its last pixel row: 120 / 2 = 60 and 30 - 1 = 29.
    QCOMPARE(tip->pos(), anchor.mapToGlobal(QPoint(60, 29)));
    QPointer<CTooltip> watch(tip);
    tip->close();
    QTRY_VERIFY(watch.isNull());
}

// The host may close and delete a page while one of its prompts runs its
// loop; the prompt goes with its owner and the call returns.
void TestLumoDialog::ownerDeletedWhilePromptRuns()
{
    auto* owner = new QWidget;
    owner->show();
    // Queued before the call that blocks; it fires inside the prompt's own event loop. The
    // application is its context, since the owner is what gets deleted.
    QTimer::singleShot(0, qApp, [owner] { delete owner; });
    PromptSeam::setActive(false);
    // That this call returns at all is the main check: a prompt that outlived its owner would keep
    // its loop running.
    CLumoDialog::information(QStringLiteral("提示"), QStringLiteral("委托已撤"), QStringLiteral("确定"), owner);
    PromptSeam::setActive(true);
    // The seam was off during the call, so nothing may have been recorded.
    QVERIFY(PromptSeam::records().isEmpty());
}

void TestLumoDialog::outsideTextsShownAsText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("information") << QStringLiteral("information");
    QTest::newRow("question") << QStringLiteral("question");
    QTest::newRow("question with side label") << QStringLiteral("side");
    QTest::newRow("toast") << QStringLiteral("toast");
}

// A counter text that looks like markup is shown as it stands, line break kept.
void TestLumoDialog::outsideTextsShownAsText()
{
    QFETCH(QString, kind);
    // Taken as rich text, this would lose its tags, show a picture from a local file and fold the
    // line break into a blank.
    const QString tagged = QStringLiteral("<b>x</b><img src=\"file:///etc/hostname\">\n第二行");
    QStringList shown;
    QList<Qt::TextFormat> formats;
    // Runs inside the loop of the prompt opened below. Capturing by reference works because that
    // call does not return before the prompt is closed, so the locals are still there.
    QTimer::singleShot(0, qApp, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        for (const char* name : {"msg_lbl", "op_lbl"}) {
            auto* label = modal->findChild<QLabel*>(QString::fromLatin1(name));
            // The side label counts only where it is shown; in the "side" row both labels get the
            // tagged text and both are compared.
            if (label && !label->isHidden()) {
                shown << label->text();
                formats << label->textFormat();
            }
        }
        // Ends the prompt's loop, without which the call below would not return.
        modal->close();
    });
    PromptSeam::setActive(false);
    if (kind == QLatin1String("information"))
        CLumoDialog::information(QStringLiteral("提示"), tagged, QStringLiteral("确定"));
    else if (kind == QLatin1String("question"))
        CLumoDialog::question(QStringLiteral("提示"), tagged, QStringLiteral("确定"), QStringLiteral("取消"));
    else if (kind == QLatin1String("side"))
        CLumoDialog::question(QStringLiteral("委托确认"), tagged, tagged, 1, QStringLiteral("确定"), QStringLiteral("取消"));
    else
        CLumoDialog::toast(QStringLiteral("提示"), tagged, 3, QStringLiteral("确定"));
    // Switched on again before the checks, because a failing check leaves the function and the
    // tests after it would then open real prompts.
    PromptSeam::setActive(true);
    // QVERIFY in the callback leaves only the callback, and the loop below passes on an empty
    // list, so this catches a prompt that was never seen.
    QVERIFY(!shown.isEmpty());
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(shown.at(i), tagged);
        // The text alone proves nothing, since QLabel::text() gives back what was set in any
        // format; the plain format is what keeps the tags from being interpreted.
        QCOMPARE(formats.at(i), Qt::PlainText);
    }
}

LUMO_GUI_TEST_MAIN(TestLumoDialog)
#include "tst_lumodialog.moc"
