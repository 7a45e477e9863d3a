// Where the switch bar puts its items for a given bar size and scroll
// position: everything, a window before the more-button, or equal cells.
#include "SwitchLayout.h"

#include <QtTest>

using Extents = QVector<double>;
using Rects = QVector<QRectF>;
// The test table stores its cells by meta type; these declarations cover the two vector types used
// as columns.
Q_DECLARE_METATYPE(Extents)
Q_DECLARE_METATYPE(Rects)

class TstSwitchLayout : public QObject
{
    Q_OBJECT
private slots:
    void compute_data();
    void compute();
};

// Each row gives the item lengths, the bar size and the wished first item, followed by the
// expected result. The more-button takes 38 pixels along the bar and appears only when the items
// do not all fit. The rects in "shown" are measured from the first visible item, so a scrolled row
// starts at 0 as well.
void TstSwitchLayout::compute_data()
{
    QTest::addColumn<Extents>("main");
    QTest::addColumn<Extents>("end");
    QTest::addColumn<QSizeF>("bar");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("cells");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("expectFirst");
    QTest::addColumn<int>("expectCount");
    QTest::addColumn<QRectF>("more");      // empty: no more-button
    QTest::addColumn<Rects>("shown");      // rects of the shown main items, in order
    QTest::addColumn<Rects>("endRects");

    // Together 500 pixels long. In a bar of 388 the button leaves 350, enough for three whole
    // tabs.
    const Extents five{100, 100, 100, 100, 100};
    const QSizeF h30(388, 30);
    QTest::newRow("empty") << Extents{} << Extents{} << QSizeF(300, 30) << false << false << 0 << 0 << 0 << QRectF()
                           << Rects{} << Rects{};
    QTest::newRow("exact fit") << Extents{100, 100, 100} << Extents{} << QSizeF(300, 30) << false << false << 0 << 0 << 3
                               << QRectF() << Rects{{0, 0, 100, 30}, {100, 0, 100, 30}, {200, 0, 100, 30}} << Rects{};
    // 299 is one less than the 300 needed. The button then starts at 299 - 38 = 261, and only two
    // tabs fit before it.
    QTest::newRow("one pixel short") << Extents{100, 100, 100} << Extents{} << QSizeF(299, 30) << false << false << 0 << 0
                                     << 2 << QRectF(261, 0, 38, 30) << Rects{{0, 0, 100, 30}, {100, 0, 100, 30}}
                                     << Rects{};
    QTest::newRow("five in 388") << five << Extents{} << h30 << false << false << 0 << 0 << 3 << QRectF(350, 0, 38, 30)
                                 << Rects{{0, 0, 100, 30}, {100, 0, 100, 30}, {200, 0, 100, 30}} << Rects{};
    // Start 2 is the last one that still fills the window with tabs 2, 3 and 4, so it is kept.
    QTest::newRow("five in 388 scrolled twice") << five << Extents{} << h30 << false << false << 2 << 2 << 3
                                                << QRectF(350, 0, 38, 30)
                                                << Rects{{0, 0, 100, 30}, {100, 0, 100, 30}, {200, 0, 100, 30}} << Rects{};
    // 488 - 38 = 450 holds four tabs. The wished start of 2 would leave three tabs and a gap, so
    // it becomes 5 - 4 = 1.
    QTest::newRow("widened to 488 pulls back") << five << Extents{} << QSizeF(488, 30) << false << false << 2 << 1 << 4
                                               << QRectF(450, 0, 38, 30)
                                               << Rects{{0, 0, 100, 30}, {100, 0, 100, 30}, {200, 0, 100, 30}, {300, 0, 100, 30}}
                                               << Rects{};
    // Everything fits, so the wished start of 2 is dropped and there is no button.
    QTest::newRow("500 shows all") << five << Extents{} << QSizeF(500, 30) << false << false << 2 << 0 << 5 << QRectF()
                                   << Rects{{0, 0, 100, 30}, {100, 0, 100, 30}, {200, 0, 100, 30}, {300, 0, 100, 30},
                                            {400, 0, 100, 30}}
                                   << Rects{};
    // End items are laid from the far edge inwards: the first one ends at 400 and starts at 350,
    // the second is to its left at 290. Main items keep growing from 0.
    QTest::newRow("end items at the far edge") << Extents{100, 100} << Extents{50, 60} << QSizeF(400, 24) << false
                                               << false << 0 << 0 << 2 << QRectF()
                                               << Rects{{0, 0, 100, 24}, {100, 0, 100, 24}}
                                               << Rects{{350, 0, 50, 24}, {290, 0, 60, 24}};
    // The end item keeps its 50 pixels at 250. The 300 pixels of main items do not fit in front of
    // it, so the button goes to 250 - 38 = 212 and two tabs remain.
    QTest::newRow("more-button before the end items") << Extents{100, 100, 100} << Extents{50} << QSizeF(300, 24) << false
                                                      << false << 0 << 0 << 2 << QRectF(212, 0, 38, 24)
                                                      << Rects{{0, 0, 100, 24}, {100, 0, 100, 24}}
                                                      << Rects{{250, 0, 50, 24}};
    // The same rules with the axes swapped: 90 pixels of items in a height of 80. The button keeps
    // its 38 pixels along the bar, from y 42 on, and spans the full width; one item of 30 fits
    // above it.
    QTest::newRow("vertical") << Extents{30, 30, 30} << Extents{} << QSizeF(80, 80) << true << false << 0 << 0 << 1
                              << QRectF(0, 42, 80, 38) << Rects{{0, 0, 80, 30}} << Rects{};
    // The lengths add up to 415 but are not used: 500 / 5 gives cells of 100. Cells always fit, so
    // the wished start of 3 becomes 0.
    QTest::newRow("equal cells ignore extents") << Extents{40, 180, 75, 100, 20} << Extents{} << QSizeF(500, 30) << false
                                                << true << 3 << 0 << 5 << QRectF()
                                                << Rects{{0, 0, 100, 30}, {100, 0, 100, 30}, {200, 0, 100, 30},
                                                         {300, 0, 100, 30}, {400, 0, 100, 30}}
                                                << Rects{};
    // The end item takes a cell of the same size behind the main items: 300 / 3 = 100.
    QTest::newRow("equal cells, end item last") << Extents{10, 10} << Extents{10} << QSizeF(300, 30) << false << true << 0
                                                << 0 << 2 << QRectF() << Rects{{0, 0, 100, 30}, {100, 0, 100, 30}}
                                                << Rects{{200, 0, 100, 30}};
}

void TstSwitchLayout::compute()
{
    QFETCH(Extents, main);
    QFETCH(Extents, end);
    QFETCH(QSizeF, bar);
    QFETCH(bool, vertical);
    QFETCH(bool, cells);
    QFETCH(int, first);
    QFETCH(int, expectFirst);
    QFETCH(int, expectCount);
    QFETCH(QRectF, more);
    QFETCH(Rects, shown);
    QFETCH(Rects, endRects);
    SwitchLayout::Input input;
    input.mainExtents = main;
    input.endExtents = end;
    input.bar = bar;
    input.vertical = vertical;
    input.equalCells = cells;
    input.firstVisible = first;
    const SwitchLayout::Result result = SwitchLayout::compute(input);
    QCOMPARE(result.firstVisible, expectFirst);
    QCOMPARE(result.visibleCount, expectCount);
    // Callers index the main items with this range, so it must not run past the end of the list.
    QVERIFY(result.firstVisible + result.visibleCount <= main.size());
    // A null rectangle in the row means that no button is expected; its position is then not
    // compared.
    QCOMPARE(result.moreVisible, !more.isNull());
    if (!more.isNull())
        QCOMPARE(result.moreRect, more);
    Rects got;
    // mainRects is indexed by item number, not by place in the window. Each rect is shifted back
    // by the offset of the first visible item, along the bar only, so an error across the bar
    // still shows. With nothing visible the loop does not run, and at() is not called on an empty
    // list.
    for (int i = result.firstVisible; i < result.firstVisible + result.visibleCount; ++i)
        got << result.mainRects.at(i).translated(vertical ? QPointF(0, -result.mainRects.at(result.firstVisible).y())
                                                          : QPointF(-result.mainRects.at(result.firstVisible).x(), 0));
    QCOMPARE(got, shown);
    QCOMPARE(result.endRects, endRects);
}

// The layout is computed from plain values, so no application object is needed.
QTEST_APPLESS_MAIN(TstSwitchLayout)
#include "tst_switchlayout.moc"
