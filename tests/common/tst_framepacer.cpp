// A widget whose content changes in bursts reaches the screen once per
// frame: changes are held until the frame ends, then painted together.
#include "FramePacer.h"

#include <QtTest>

#include <QWidget>

namespace {

class Counted : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class TstFramePacer : public QObject
{
    Q_OBJECT
private slots:
    void burstPaintedOnce();
    void frameEndShowsHeldChanges();
    void releasedWhenGone();
};

// The first change of a burst shows in the next turn; those that follow
// within the frame (one that cannot end during the test) wait for its end,
// or for flush(), and are painted once together; a new burst shows at once.
void TstFramePacer::burstPaintedOnce()
{
    Counted widget;
    widget.resize(200, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();
    FramePacer pacer(&widget, nullptr, 600000);
    const int before = widget.paints;
    pacer.hold();
    widget.update();
    QVERIFY(pacer.holding());
    QTRY_VERIFY(!pacer.holding());
    QCOMPARE(widget.paints, before + 1);
    for (int change = 0; change < 5; ++change) {
        pacer.hold();
        widget.update();
        QCoreApplication::processEvents();
    }
    QVERIFY(pacer.holding());
    QCOMPARE(widget.paints, before + 1);
    pacer.flush();
    QVERIFY(!pacer.holding());
    QVERIFY(widget.updatesEnabled());
    QCOMPARE(widget.paints, before + 2);
    QCoreApplication::processEvents();
    QCOMPARE(widget.paints, before + 2);
    pacer.hold();
    widget.update();
    QCoreApplication::processEvents();
    QVERIFY(pacer.holding());
    pacer.newBurst();
    QTRY_VERIFY(!pacer.holding());
    QCOMPARE(widget.paints, before + 3);
}

void TstFramePacer::frameEndShowsHeldChanges()
{
    Counted widget;
    widget.resize(200, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    FramePacer pacer(&widget);
    const int before = widget.paints;
    pacer.hold();
    widget.update();
    QTRY_VERIFY(!pacer.holding());
    QVERIFY(widget.updatesEnabled());
    QVERIFY(widget.paints > before);
}

void TstFramePacer::releasedWhenGone()
{
    QWidget widget;
    {
        FramePacer pacer(&widget, nullptr, 600000);
        pacer.hold();
        QVERIFY(!widget.updatesEnabled());
    }
    QVERIFY(widget.updatesEnabled());
    auto* gone = new QWidget;
    FramePacer pacer(gone, nullptr, 600000);
    pacer.hold();
    delete gone;
    pacer.flush();   // nothing left to show
    QVERIFY(!pacer.holding());
}

QTEST_MAIN(TstFramePacer)
#include "tst_framepacer.moc"
