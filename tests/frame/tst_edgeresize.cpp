// Edge regions of a frameless window and the resize steps of a drag.
#include "frame/EdgeResize.h"

#include <QtTest>

// Covers two functions with tables of rows. The region numbers run clockwise from the top edge: 1
// top, 2 top-right, 3 right, 4 bottom-right, 5 bottom, 6 bottom-left, 7 left, 8 top-left, with 9
// for inside and 0 for outside. step takes the same numbers.
class TestEdgeResize : public QObject
{
    Q_OBJECT
private slots:
    void region_data();
    void region();
    void step_data();
    void step();
};

// x 100..499, y 100..299 inclusive.
static const QRect kFrame(100, 100, 400, 200);

// The band is 2 px wide on both sides of the border. At the left edge, x 98 to 101 counts as the
// edge, 97 is outside and 102 inside; at the right edge, whose last pixel is 499, it is 498 to
// 501.
void TestEdgeResize::region_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("region");

    QTest::newRow("left of the band") << QPoint(97, 200) << 0;
    QTest::newRow("below the band") << QPoint(200, 302) << 0;
    QTest::newRow("band outside the left edge") << QPoint(98, 200) << 7;
    QTest::newRow("left edge inside") << QPoint(101, 200) << 7;
    QTest::newRow("inside next to the left edge") << QPoint(102, 200) << 9;
    QTest::newRow("top edge") << QPoint(250, 101) << 1;
    QTest::newRow("inside under the top edge") << QPoint(250, 102) << 9;
    QTest::newRow("top-right corner") << QPoint(498, 101) << 2;
    QTest::newRow("right edge 1 px inside") << QPoint(498, 200) << 3;
    QTest::newRow("inside next to the right edge") << QPoint(497, 200) << 9;
    QTest::newRow("bottom-right corner outside") << QPoint(501, 301) << 4;
    QTest::newRow("bottom edge") << QPoint(250, 298) << 5;
    QTest::newRow("bottom-left corner") << QPoint(99, 300) << 6;
    QTest::newRow("top-left corner") << QPoint(98, 98) << 8;
}

void TestEdgeResize::region()
{
    QFETCH(QPoint, point);
    QFETCH(int, region);
    QCOMPARE(EdgeResize::region(kFrame, point, 2), region);
}

void TestEdgeResize::step_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("region");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<bool>("moved");

    const QRect wide(100, 100, 400, 200);
    const QRect narrow(100, 100, 300, 200); // at the minimum width
    // 10 px above the minimum height of 30, so a change of 10 is accepted and one of 11 refused.
    const QRect low(100, 100, 400, 40);

    QTest::newRow("right shrinks") << wide << 3 << QPoint(-50, 7) << QRect(100, 100, 350, 200) << true;
    // A step that would go below the minimum is dropped whole, not cut to fit: 301 - 2 = 299, so
    // the width stays 301 and does not become 300.
    QTest::newRow("right stops at 300")
        << QRect(100, 100, 301, 200) << 3 << QPoint(-2, 0) << QRect(100, 100, 301, 200) << false;
    QTest::newRow("right reaches 300")
        << QRect(100, 100, 301, 200) << 3 << QPoint(-1, 0) << narrow << true;
    // Dragging the left edge changes x and width together, so the right edge stays put: 100 - 20 =
    // 80 and 400 + 20 = 420.
    QTest::newRow("left grows") << wide << 7 << QPoint(-20, 0) << QRect(80, 100, 420, 200) << true;
    QTest::newRow("left refused") << narrow << 7 << QPoint(1, 0) << narrow << false;
    QTest::newRow("top to the minimum height")
        << low << 1 << QPoint(0, 10) << QRect(100, 110, 400, 30) << true;
    QTest::newRow("top refused") << low << 1 << QPoint(0, 11) << low << false;
    QTest::newRow("bottom grows") << wide << 5 << QPoint(9, 25) << QRect(100, 100, 400, 225) << true;
    QTest::newRow("bottom refused") << low << 5 << QPoint(0, -11) << low << false;
    // A corner treats its two edges separately: 300 - 5 = 295 is refused, while the top still
    // moves to 90 and the height grows to 210. One moved edge is enough for true.
    QTest::newRow("top-right: width refused, top moves")
        << narrow << 2 << QPoint(-5, -10) << QRect(100, 90, 300, 210) << true;
    QTest::newRow("bottom-right both") << wide << 4 << QPoint(10, 10) << QRect(100, 100, 410, 210) << true;
    QTest::newRow("top-left both refused") << QRect(100, 100, 300, 30) << 8 << QPoint(1, 1)
                                           << QRect(100, 100, 300, 30) << false;
    // The bottom-left corner moves each edge on its own like the other corners.
    QTest::newRow("bottom-left: height refused, left moves")
        << low << 6 << QPoint(-20, -20) << QRect(80, 100, 420, 40) << true;
    // The width would be 300 - 20 = 280 and is refused, x included; the height grows to 220.
    QTest::newRow("bottom-left: width refused, bottom moves")
        << narrow << 6 << QPoint(20, 20) << QRect(100, 100, 300, 220) << true;
    QTest::newRow("bottom-left both") << wide << 6 << QPoint(-10, 10) << QRect(90, 100, 410, 210) << true;
    QTest::newRow("inside resizes nothing") << wide << 9 << QPoint(-50, -50) << wide << false;
    QTest::newRow("outside resizes nothing") << wide << 0 << QPoint(-50, -50) << wide << false;
}

void TestEdgeResize::step()
{
    QFETCH(QRect, geometry);
    QFETCH(int, region);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    QFETCH(bool, moved);

    // step changes geometry in place, so the next line checks the result, and after a refusal that
    // the rectangle is untouched.
    QCOMPARE(EdgeResize::step(geometry, region, delta), moved);
    QCOMPARE(geometry, expected);
}

// No application object is needed, as the tests use only QRect and QPoint values.
QTEST_APPLESS_MAIN(TestEdgeResize)
#include "tst_edgeresize.moc"
