// The container dialog: resizing by its edges through synthesised mouse
// events, its minimums, the keys it swallows, and its caption bar.
#include "CaptionBar.h"
#include "CommonDlg.h"
#include "ImageButton.h"

#include <CSkin.h>

#include <LumoTestKit.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Counts the mouse presses that reach it.
class PressTarget : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    // Accepting the event keeps Qt from offering the press to the parent widget as well.
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// Delivers one mouse event to the receiver at a global position. The local position is worked out
// anew for each event, because the window may have moved or been resized by the one before. Qt
// names no button for a move, and for a release the held buttons are those left afterwards, hence
// none.
void sendAt(QWidget* receiver, QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, receiver->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

void press(QWidget* receiver, const QPoint& global)
{
    sendAt(receiver, QEvent::MouseButtonPress, global, Qt::LeftButton);
}

void dragTo(QWidget* receiver, const QPoint& global)
{
    sendAt(receiver, QEvent::MouseMove, global, Qt::LeftButton);
}

void release(QWidget* receiver, const QPoint& global)
{
    sendAt(receiver, QEvent::MouseButtonRelease, global, Qt::NoButton);
}

// Unlike dragTo(), no button is held, so this move can change the cursor but must not resize.
void hover(QWidget* receiver, const QPoint& global)
{
    sendAt(receiver, QEvent::MouseMove, global, Qt::NoButton);
}

// Finds a button by its tool tip and returns null if there is none. The maximise button changes
// its tool tip with the window state, so a test that toggles it has to keep the pointer it found
// first.
CImageButton* captionButton(QWidget* caption, const QString& toolTip)
{
    const auto buttons = caption->findChildren<CImageButton*>();
    for (CImageButton* button : buttons)
        if (button->toolTip() == toolTip)
            return button;
    return nullptr;
}

// The dialog's outer layout, found by object name. The caption is at index 0 and the central
// widget, if there is one, at index 1.
QVBoxLayout* dialogLayout(CCommonDlg* dialog)
{
    return dialog->findChild<QVBoxLayout*>(QStringLiteral("verticalLayout"));
}

} // namespace

class TestCommonDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dragRightEdge();
    void edgeDrags_data();
    void edgeDrags();
    void pressesNotCaught_data();
    void pressesNotCaught();
    void edgeCursor_data();
    void edgeCursor();
    void keysDoNotClose_data();
    void keysDoNotClose();
    void captionClose_data();
    void captionClose();
    void captionShowsTitle();
    void replaceCentralWidget();
    void captionDragMovesWindow();
    void captionMaximize();

private:
    // A shown dialog at (100, 100), 400 x 200: x 100..499, y 100..299.
    CCommonDlg* showDialog();

    // The dialog may be deleted during a test by its own close button, and the target goes with
    // the dialog; both pointers then turn null by themselves.
    QPointer<CCommonDlg> m_dialog;
    QPointer<PressTarget> m_target;
};

void TestCommonDlg::init()
{
    // The skin is shared by all tests, so keys left by an earlier one would satisfy checks they
    // should not.
    PelnoraSkin::CSkin::Instance()->clearRecordedKeys();
}

// Runs after failed tests too, so recording does not stay on for the next one. The QPointer is
// null if the dialog has already deleted itself, and deleting null does nothing.
void TestCommonDlg::cleanup()
{
    PelnoraSkin::CSkin::Instance()->setRecording(false);
    delete m_dialog;
}

// Returns null if the window is not exposed or does not settle in time. QVERIFY cannot be used in
// a function that returns a value, so the callers check the result themselves.
CCommonDlg* TestCommonDlg::showDialog()
{
    m_dialog = new CCommonDlg;
    m_dialog->setWindowTitle(QStringLiteral("字段含义"));
    m_target = new PressTarget;
    m_dialog->setCentralWidget(m_target);
    m_dialog->show();
    m_dialog->setGeometry(100, 100, 400, 200);
    if (!QTest::qWaitForWindowExposed(m_dialog))
        return nullptr;
    // Set once more in case the window system placed the window elsewhere when it was shown. The
    // tests work with fixed screen coordinates and need this exact position.
    m_dialog->setGeometry(100, 100, 400, 200);
    // The window system may report a frame of its own until it has placed the
    // window; the edges are found by the frame, so wait for the settled one.
    const QRect placed(100, 100, 400, 200);
    if (!QTest::qWaitFor([this, placed] {
            return m_dialog->frameGeometry() == placed && m_dialog->geometry() == placed;
        }, 5000))
        return nullptr;
    return m_dialog;
}

// One long drag of the right edge, to and fro over the minimum width. The pointer keeps its
// distance to the edge: pressed at 498 with a width of 400, a pointer at x gives a width of x -
// 98.
void TestCommonDlg::dragRightEdge()
{
    CCommonDlg* dialog = showDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->frameGeometry(), QRect(100, 100, 400, 200));

    press(m_target, QPoint(498, 200)); // 1 pixel inside the right edge
    // The dialog takes the press for the resize, so the widget under the pointer does not see it.
    QCOMPARE(m_target->presses, 0);
    dragTo(m_target, QPoint(448, 200));
    QCOMPARE(dialog->width(), 350);
    dragTo(m_target, QPoint(398, 200));
    QCOMPARE(dialog->width(), 300);
    // Under the minimum width the edge waits ...
    dragTo(m_target, QPoint(390, 200));
    QCOMPARE(dialog->width(), 300);
    // 380 - 98 = 282 is refused like 292 before it. The 30 pixels downwards are ignored, because
    // the right edge changes only the width.
    dragTo(m_target, QPoint(380, 230));
    QCOMPARE(dialog->geometry(), QRect(100, 100, 300, 200));
    // ... and follows again once the pointer comes back.
    dragTo(m_target, QPoint(420, 200));
    // The width comes from the pointer's present position, 420 - 98 = 322, and not from the
    // movement since the edge stopped.
    QCOMPARE(dialog->width(), 322);

    release(m_target, QPoint(420, 200));
    QCOMPARE(m_target->presses, 0);
    // The drag ended with the release, so even a move with the button held changes nothing now.
    dragTo(m_target, QPoint(300, 200));
    QCOMPARE(dialog->geometry(), QRect(100, 100, 322, 200));
}

// The opposite edge stays in place. Dragging the top from 100 to 140 moves the top down by 40 and
// makes the height 200 - 40 = 160, while the 10 pixels sideways do not count. A corner drag
// changes both directions.
void TestCommonDlg::edgeDrags_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("top") << QPoint(250, 100) << QPoint(260, 140) << QRect(100, 140, 400, 160);
    // 175 pixels down would leave a height of 25. The step is refused as a whole, so the top does
    // not move either.
    QTest::newRow("top under the minimum height")
        << QPoint(250, 100) << QPoint(250, 275) << QRect(100, 100, 400, 200);
    QTest::newRow("bottom") << QPoint(250, 299) << QPoint(250, 349) << QRect(100, 100, 400, 250);
    QTest::newRow("left") << QPoint(100, 200) << QPoint(60, 200) << QRect(60, 100, 440, 200);
    QTest::newRow("top-right") << QPoint(499, 100) << QPoint(519, 90) << QRect(100, 90, 420, 210);
    QTest::newRow("bottom-right") << QPoint(498, 298) << QPoint(478, 318) << QRect(100, 100, 380, 220);
    QTest::newRow("top-left") << QPoint(100, 100) << QPoint(120, 110) << QRect(120, 110, 380, 190);
    // The pointer moves 20 left and 20 down: the left edge goes from 100 to 80, the width to 420
    // and the height to 220.
    QTest::newRow("bottom-left") << QPoint(101, 298) << QPoint(81, 318) << QRect(80, 100, 420, 220);
    // Each edge of the bottom-left corner under its own minimum.
    QTest::newRow("bottom-left, height refused")
        << QPoint(101, 298) << QPoint(71, 100) << QRect(70, 100, 430, 200);
    // 200 pixels to the right would leave a width of 200, which is refused, so the left edge
    // stays. The height still follows the 10 pixels down.
    QTest::newRow("bottom-left, width refused")
        << QPoint(101, 298) << QPoint(301, 308) << QRect(100, 100, 400, 210);
}

void TestCommonDlg::edgeDrags()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, geometry);

    CCommonDlg* dialog = showDialog();
    QVERIFY(dialog);
    // The events go to the central widget, not to the dialog, since on screen a child widget is
    // what lies under the pointer.
    press(m_target, from);
    dragTo(m_target, to);
    release(m_target, to);
    QCOMPARE(dialog->geometry(), geometry);
    QCOMPARE(m_target->presses, 0);
}

// The rows are three reasons for not starting a resize: a point away from the edges, a maximised
// window, and another window under the pointer.
void TestCommonDlg::pressesNotCaught_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("inside") << "inside";
    QTest::newRow("top edge while maximised") << "maximised";
    QTest::newRow("another window over the edge band") << "other";
}

// Presses that start no resize reach their targets, and the moves after
// them resize nothing.
void TestCommonDlg::pressesNotCaught()
{
    QFETCH(QString, where);

    CCommonDlg* dialog = showDialog();
    QVERIFY(dialog);
    PressTarget other;
    PressTarget* target = m_target;
    QPoint at(250, 200);
    if (where == QLatin1String("maximised")) {
        dialog->showMaximized();
        QVERIFY(dialog->isMaximized());
        // The middle of the top row, which would be a resize edge if the window were not
        // maximised.
        at = QPoint(dialog->geometry().center().x(), dialog->frameGeometry().top());
    } else if (where == QLatin1String("other")) {
        // Without a frame of its own the window covers exactly x 490 to 589, and thus the dialog's
        // right edge at 499.
        other.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        other.setGeometry(490, 150, 100, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTRY_COMPARE(other.frameGeometry(), QRect(490, 150, 100, 100));
        target = &other;
        at = QPoint(500, 200); // on the dialog's band, outside its frame
    }
    // Taken after the window is maximised, so that change is not mistaken for a resize.
    const QRect before = dialog->geometry();
    press(target, at);
    QCOMPARE(target->presses, 1);
    dragTo(target, at + QPoint(-60, 40));
    release(target, at + QPoint(-60, 40));
    QCOMPARE(dialog->geometry(), before);
}

// Opposite corners share a cursor: the one slanting like "/" is for top-right and bottom-left, the
// one like "\" for top-left and bottom-right.
void TestCommonDlg::edgeCursor_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("shape");

    QTest::newRow("top") << QPoint(250, 101) << int(Qt::SizeVerCursor);
    QTest::newRow("top-right") << QPoint(498, 100) << int(Qt::SizeBDiagCursor);
    QTest::newRow("right") << QPoint(499, 200) << int(Qt::SizeHorCursor);
    QTest::newRow("bottom-right") << QPoint(499, 299) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom") << QPoint(250, 298) << int(Qt::SizeVerCursor);
    QTest::newRow("bottom-left") << QPoint(100, 299) << int(Qt::SizeBDiagCursor);
    QTest::newRow("left") << QPoint(101, 200) << int(Qt::SizeHorCursor);
    QTest::newRow("top-left") << QPoint(100, 100) << int(Qt::SizeFDiagCursor);
    QTest::newRow("inside") << QPoint(250, 200) << int(Qt::ArrowCursor);
}

void TestCommonDlg::edgeCursor()
{
    QFETCH(QPoint, point);
    QFETCH(int, shape);

    CCommonDlg* dialog = showDialog();
    QVERIFY(dialog);
    // Starts from a resize cursor, so the row with a point inside proves that the arrow is put
    // back and not merely left as it was.
    hover(m_target, QPoint(499, 200));
    QCOMPARE(dialog->cursor().shape(), Qt::SizeHorCursor);
    hover(m_target, point);
    QCOMPARE(int(dialog->cursor().shape()), shape);
    // A press and its release leave no resize cursor behind.
    hover(m_target, QPoint(499, 200));
    // The button goes down and up without a move between, so the row's own point decides whether a
    // resize starts; the arrow must be back in either case.
    press(m_target, point);
    release(m_target, point);
    QCOMPARE(dialog->cursor().shape(), Qt::ArrowCursor);
}

void TestCommonDlg::keysDoNotClose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("inEditor");

    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("Escape in an editor") << int(Qt::Key_Escape) << true;
    QTest::newRow("Return in an editor") << int(Qt::Key_Return) << true;
}

// A plain QDialog rejects on Escape and may press its default button on Return or Enter. A line
// edit passes Escape and Return on to its parents, so a key typed in the editor could close the
// dialog as well.
void TestCommonDlg::keysDoNotClose()
{
    QFETCH(int, key);
    QFETCH(bool, inEditor);

    m_dialog = new CCommonDlg;
    auto* editor = new QLineEdit;
    m_dialog->setCentralWidget(editor);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->show();
    QSignalSpy finished(m_dialog.data(), &QDialog::finished);
    QTest::keyClick(inEditor ? static_cast<QWidget*>(editor) : m_dialog.data(), Qt::Key(key));
    QVERIFY(m_dialog->isVisible());
    // Checked besides the visibility, because done() would report a result here even if the window
    // were shown again.
    QCOMPARE(finished.count(), 0);
}

void TestCommonDlg::captionClose_data()
{
    QTest::addColumn<int>("modality");
    QTest::newRow("not modal") << int(Qt::NonModal);
    QTest::newRow("window-modal") << int(Qt::WindowModal);
    QTest::newRow("application-modal") << int(Qt::ApplicationModal);
}

// The caption's close button ends the dialog through done(): the central
// widget leaves the layout first, and the dialog and its widget are deleted.
void TestCommonDlg::captionClose()
{
    QFETCH(int, modality);

    QWidget page;
    page.show();
    m_dialog = new CCommonDlg(&page);
    // With this attribute the dialog deletes itself after closing, through a deferred delete.
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QLabel> central = new QLabel(QStringLiteral("帮助"));
    m_dialog->setCentralWidget(central);
    m_dialog->setWindowModality(Qt::WindowModality(modality));
    m_dialog->show();
    QCOMPARE(dialogLayout(m_dialog)->indexOf(central), 1);

    QList<int> results;
    bool outOfLayout = false;
    // A plain pointer for the lambda below, which runs while the dialog still exists.
    CCommonDlg* dialog = m_dialog;
    // Looks at the state at the moment finished is emitted: the central widget is out of the
    // layout but still a child of the dialog, so it is deleted together with it.
    connect(dialog, &QDialog::finished, this, [&](int result) {
        results << result;
        outOfLayout = dialogLayout(dialog)->indexOf(central) < 0 && central->parent() == dialog;
    });
    CImageButton* close = captionButton(m_dialog->findChild<CCaptionBar*>(QStringLiteral("caption")),
                                        QStringLiteral("关闭"));
    QVERIFY(close);
    close->click();
    QCOMPARE(results, QList<int>{QDialog::Rejected});
    QVERIFY(outOfLayout);
    // The test runs no event loop that would carry out the deferred delete, so it is sent here by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_dialog);
    QVERIFY(!central);
}

void TestCommonDlg::captionShowsTitle()
{
    m_dialog = new CCommonDlg;
    auto* caption = m_dialog->findChild<CCaptionBar*>(QStringLiteral("caption"));
    QVERIFY(caption);
    auto* title = caption->findChild<QLabel*>();
    QVERIFY(title);
    // The caption shows the dialog's initial title; a later setWindowTitle() reaches the label
    // without any further call.
    QCOMPARE(title->text(), QStringLiteral("CCommonDlg"));
    m_dialog->setWindowTitle(QStringLiteral("新股申购规则"));
    QCOMPARE(title->text(), QStringLiteral("新股申购规则"));

    // A dialog's caption carries the logo and the close button only.
    QCOMPARE(caption->findChildren<CImageButton*>().size(), 2);
    // With two buttons in all, finding the close button leaves just the logo, so there is no room
    // for a minimise button.
    QVERIFY(captionButton(caption, QStringLiteral("关闭")));
    QVERIFY(!captionButton(caption, QStringLiteral("最大化")));

    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    PelnoraSkin::CSkin* skin = PelnoraSkin::CSkin::Instance();
    skin->setRecording(true);
    // Paints the caption and its buttons at once, so the keys can be read on the next line without
    // waiting for a repaint.
    caption->grab();
    QVERIFY(skin->recordedKeys().contains(QStringLiteral("fill:FrameCaption")));
    QVERIFY(skin->recordedKeys().contains(QStringLiteral("image:logo")));
    QVERIFY(skin->recordedKeys().contains(QStringLiteral("image:PanelClose")));

    // Without a maximise button a double click changes nothing.
    QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    QVERIFY(!m_dialog->isMaximized());
}

void TestCommonDlg::replaceCentralWidget()
{
    m_dialog = new CCommonDlg;
    auto* first = new QLabel(QStringLiteral("一"));
    auto* second = new QLabel(QStringLiteral("二"));
    m_dialog->setCentralWidget(first);
    m_dialog->setCentralWidget(second);
    QVBoxLayout* layout = dialogLayout(m_dialog);
    // The caption and one central widget: the second call takes the first widget out instead of
    // stacking both.
    QCOMPARE(layout->count(), 2);
    QCOMPARE(layout->indexOf(first), -1);
    QCOMPARE(layout->indexOf(second), 1);
    // A widget that has been replaced or cleared is not deleted but remains a child of the dialog,
    // which keeps owning it.
    QCOMPARE(first->parent(), m_dialog.data());

    m_dialog->clearWidget();
    QCOMPARE(layout->count(), 1);
    QCOMPARE(second->parent(), m_dialog.data());
}

void TestCommonDlg::captionDragMovesWindow()
{
    CCommonDlg* dialog = showDialog();
    QVERIFY(dialog);
    auto* caption = dialog->findChild<CCaptionBar*>(QStringLiteral("caption"));
    // Worked out once, before the window moves. Later positions are offsets from this fixed screen
    // point; mapping again would include the movement already made.
    const QPoint grip = caption->mapToGlobal(QPoint(60, 10));
    press(caption, grip);
    dragTo(caption, grip + QPoint(30, 20));
    QCOMPARE(dialog->pos(), QPoint(130, 120));
    // The offset counts from the press, not from the last move: 100 + 50 = 150. Adding it to the
    // position reached before would give 180.
    dragTo(caption, grip + QPoint(50, 20));
    QCOMPARE(dialog->pos(), QPoint(150, 120));
    release(caption, grip + QPoint(50, 20));
    // After the release the caption no longer follows the pointer, even with the button reported
    // as held.
    dragTo(caption, grip + QPoint(90, 90));
    QCOMPARE(dialog->pos(), QPoint(150, 120));
    QCOMPARE(dialog->size(), QSize(400, 200));
}

// A window with a maximise hint: double click and the button toggle, and
// the button shows the restore image while the window is maximised.
void TestCommonDlg::captionMaximize()
{
    // The caption is tested on a plain window here, because the dialog's caption has no maximise
    // button. The flags ask for both the minimise and the maximise button.
    QWidget window(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint
                                | Qt::WindowCloseButtonHint);
    auto* caption = new CCaptionBar(&window);
    caption->setGeometry(0, 0, 300, 24);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(captionButton(caption, QStringLiteral("最小化")));
    CImageButton* maximize = captionButton(caption, QStringLiteral("最大化"));
    QVERIFY(maximize);

    QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
    QVERIFY(window.isMaximized());
    // The button is the same object with a new tool tip, which is why the pointer from above is
    // used and no new search is made.
    QCOMPARE(maximize->toolTip(), QStringLiteral("还原"));
    PelnoraSkin::CSkin* skin = PelnoraSkin::CSkin::Instance();
    skin->setRecording(true);
    maximize->grab();
    // Only the button is painted, so the list must hold exactly this one image and nothing of the
    // caption.
    QCOMPARE(skin->recordedKeys(), QStringList{"image:win_renew"});

    maximize->click();
    QVERIFY(!window.isMaximized());
    QCOMPARE(maximize->toolTip(), QStringLiteral("最大化"));
}

LUMO_GUI_TEST_MAIN(TestCommonDlg)
#include "tst_commondlg.moc"
