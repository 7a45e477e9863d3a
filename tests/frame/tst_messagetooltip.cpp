// The toast: its icon per kind, and its fade driven step by step through
// the animation's clock.
#include "CMessageToolTip.h"

#include <LumoTestKit.h>

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>

namespace {

// Only animations in the Running state count, so one that has ended or was stopped but still
// exists as a child is left out.
QList<QPropertyAnimation*> runningFades(QWidget* toast)
{
    QList<QPropertyAnimation*> running;
    const auto fades = toast->findChildren<QPropertyAnimation*>();
    for (QPropertyAnimation* fade : fades)
        if (fade->state() == QAbstractAnimation::Running)
            running << fade;
    return running;
}

// Null both when no fade runs and when several do, so a caller's null check also catches two fades
// running side by side.
QPropertyAnimation* runningFade(QWidget* toast)
{
    const QList<QPropertyAnimation*> running = runningFades(toast);
    return running.size() == 1 ? running.first() : nullptr;
}

// Pixels of the outline's grey in one column (vertical) or row of an image.
int greyPixels(const QImage& image, Qt::Orientation line, int at)
{
    // The colour has to match exactly; a blended or smoothed pixel is not counted.
    const QColor grey(172, 172, 172);
    const int length = line == Qt::Vertical ? image.height() : image.width();
    int count = 0;
    for (int i = 0; i < length; ++i)
        if (image.pixelColor(line == Qt::Vertical ? QPoint(at, i) : QPoint(i, at)) == grey)
            ++count;
    return count;
}

// Returns -1 when the toast has no opacity effect, a value that no real opacity from 0 to 1 can be
// mistaken for.
qreal opacity(QWidget* toast)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(toast->graphicsEffect());
    return effect ? effect->opacity() : -1.0;
}

} // namespace

class TestMessageToolTip : public QObject
{
    Q_OBJECT
private slots:
    void icon_data();
    void icon();
    void fade_data();
    void fade();
    void staysWithoutAutoHide();
    void reusedWhileFading();
    void outline_data();
    void outline();
    void outsideTextsShownAsText();
};

void TestMessageToolTip::icon_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("resource");

    QTest::newRow("succeed") << 0 << ":/images/images/toast_succeed.png";
    QTest::newRow("error") << 1 << ":/images/images/toast_error.png";
    QTest::newRow("warning") << 2 << ":/images/images/toast_warn.png";
    QTest::newRow("hint") << 3 << ":/images/images/toast_hint.png";
    // Kinds outside 0 to 3, negative ones included, fall back to the hint icon.
    QTest::newRow("unknown kind") << 5 << ":/images/images/toast_hint.png";
    QTest::newRow("negative kind") << -1 << ":/images/images/toast_hint.png";
}

void TestMessageToolTip::icon()
{
    QFETCH(int, kind);
    QFETCH(QString, resource);

    QWidget page;
    // Declared after its parent, the toast is destroyed first and detaches itself. In the opposite
    // order the page would try to delete an object on the stack.
    CMessageToolTip toast(kind, QStringLiteral("证券代码不存在"), &page);
    page.show();
    // Showing a parent also shows its children unless they were explicitly hidden, so the toast
    // has to hide itself on construction.
    QVERIFY(!toast.isVisible());
    QCOMPARE(toast.size(), QSize(160, 25));

    auto* icon = toast.findChild<QLabel*>(QStringLiteral("iconLabel"));
    QCOMPARE(icon->geometry(), QRect(5, 5, 16, 16));
    QCOMPARE(icon->styleSheet(), QStringLiteral("border-image:url(%1);").arg(resource));
    auto* text = toast.findChild<QLabel*>(QStringLiteral("messageLabel"));
    QCOMPARE(text->text(), QStringLiteral("证券代码不存在"));
    toast.SetMessageLabel(QStringLiteral("查询超时"));
    QCOMPARE(text->text(), QStringLiteral("查询超时"));
}

void TestMessageToolTip::fade_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<qreal>("expected");
    QTest::addColumn<bool>("visible");

    QTest::newRow("start") << 0 << 1.0 << true;
    QTest::newRow("1400 ms") << 1400 << 1.0 << true;
    // Full opacity holds until 1500 ms and then falls evenly to 0 at 2500 ms: at 2000 ms, 500 of
    // the last 1000 ms remain, which gives 0.5, and at 2250 ms 0.25. Reaching the end also hides
    // the toast.
    QTest::newRow("1500 ms") << 1500 << 1.0 << true;
    QTest::newRow("2000 ms") << 2000 << 0.5 << true;
    QTest::newRow("2250 ms") << 2250 << 0.25 << true;
    QTest::newRow("2500 ms") << 2500 << 0.0 << false;
}

void TestMessageToolTip::fade()
{
    QFETCH(int, elapsed);
    QFETCH(qreal, expected);
    QFETCH(bool, visible);

    QWidget page;
    CMessageToolTip toast(1, QStringLiteral("证券代码不存在"), &page);
    page.show();
    toast.show();
    toast.SetAutoHide();
    QPropertyAnimation* fade = runningFade(&toast);
    QVERIFY(fade);
    QCOMPARE(fade->duration(), 2500);
    // No event loop runs between here and the checks: only this clock moves.
    fade->setCurrentTime(elapsed);
    // qFuzzyCompare is of no use when one side is 0, as in the last row, so both sides are shifted
    // by 1. A missing effect gives 0 on the left and fails.
    QVERIFY(qFuzzyCompare(1.0 + opacity(&toast), 1.0 + expected));
    QCOMPARE(toast.isVisible(), visible);
}

void TestMessageToolTip::staysWithoutAutoHide()
{
    QWidget page;
    CMessageToolTip toast(2, QStringLiteral("提示"), &page);
    page.show();
    toast.show();
    // Showing alone must neither start an animation nor install an opacity effect.
    QVERIFY(runningFades(&toast).isEmpty());
    QVERIFY(!toast.graphicsEffect());
    QVERIFY(toast.isVisible());

    // After a fade has ended, showing again keeps the toast up until the
    // next SetAutoHide.
    toast.SetAutoHide();
    // Moving the clock to the full duration ends the fade, and the toast is hidden within this
    // call.
    runningFade(&toast)->setCurrentTime(2500);
    QVERIFY(!toast.isVisible());
    toast.show();
    // Lets any deletion left over from the ended fade happen now, so that the checks below also
    // cover its effect on the toast shown again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(toast.isVisible());
    QVERIFY(runningFades(&toast).isEmpty());
}

// A second message while the first still fades gets its own full fade: the
// first fade must not run on and hide the second message early.
void TestMessageToolTip::reusedWhileFading()
{
    QWidget page;
    CMessageToolTip toast(1, QStringLiteral("证券代码不存在"), &page);
    page.show();
    toast.show();
    toast.SetAutoHide();
    QPropertyAnimation* first = runningFade(&toast);
    // The first fade is now at half opacity with 500 ms left. Had it run on, it would hide the
    // second message after that time.
    first->setCurrentTime(2000);

    toast.SetMessageLabel(QStringLiteral("查询超时"));
    toast.show();
    toast.SetAutoHide();
    // Removes what the first fade left for deferred deletion before the state is checked. This
    // must not take the new fade or its effect along.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(toast.isVisible());
    QCOMPARE(opacity(&toast), 1.0);

    QCOMPARE(runningFades(&toast).size(), 1);
    QPropertyAnimation* second = runningFade(&toast);
    // The new animation has to drive the effect that is installed now; one aimed at a replaced
    // effect would run without changing what is seen.
    QCOMPARE(second->targetObject(), toast.graphicsEffect());
    // The second message gets its own 1500 ms at full opacity, counted from its own start.
    second->setCurrentTime(1400);
    QCOMPARE(opacity(&toast), 1.0);
    QVERIFY(toast.isVisible());
    second->setCurrentTime(2500);
    QVERIFY(!toast.isVisible());
}

void TestMessageToolTip::outline_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("at"); // from the toast's right or bottom edge when negative
    QTest::addColumn<bool>("grey");

    QTest::newRow("left column") << int(Qt::Vertical) << 0 << true;
    QTest::newRow("top row") << int(Qt::Horizontal) << 0 << true;
    // Negative positions count back from the far edge: in an image 160 pixels wide, -2 becomes
    // column 158, which carries the line, and -1 becomes column 159, which does not.
    QTest::newRow("one column inside the right edge") << int(Qt::Vertical) << -2 << true;
    QTest::newRow("right column") << int(Qt::Vertical) << -1 << false;
    QTest::newRow("one row above the bottom edge") << int(Qt::Horizontal) << -2 << true;
    QTest::newRow("bottom row") << int(Qt::Horizontal) << -1 << false;
}

// The dashed grey outline runs one pixel inside the right and bottom edges.
void TestMessageToolTip::outline()
{
    QFETCH(int, line);
    QFETCH(int, at);
    QFETCH(bool, grey);

    QWidget page;
    CMessageToolTip toast(1, QString(), &page);
    page.show();
    toast.show();
    // grab() paints the toast into an image, so the test reads the drawn pixels and not a style
    // setting.
    const QImage image = toast.grab().toImage();
    const auto orientation = Qt::Orientation(line);
    if (at < 0)
        at += orientation == Qt::Vertical ? image.width() : image.height();
    // More than the two pixels where the other edges' lines cross it.
    QCOMPARE(greyPixels(image, orientation, at) > 2, grey);
}

void TestMessageToolTip::outsideTextsShownAsText()
{
    const QString tagged = QStringLiteral("<b>x</b><img src=\"file:///etc/hostname\">\n第二行");
    CMessageToolTip toast(CMessageToolTip::Error, tagged);
    auto* label = toast.findChild<QLabel*>(QStringLiteral("messageLabel"));
    QCOMPARE(label->text(), tagged);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // A later message must not bring back automatic format detection, so text and format are both
    // checked again after the change.
    toast.SetMessageLabel(QStringLiteral("<b>z</b>"));
    QCOMPARE(label->text(), QStringLiteral("<b>z</b>"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

LUMO_GUI_TEST_MAIN(TestMessageToolTip)
#include "tst_messagetooltip.moc"
