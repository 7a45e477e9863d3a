// The switch bar: selection and callbacks, presses, scrolling with the
// more-button, drop-down menus, callbacks that rebuild the bar, and the
// skin keys each look draws.
#include "SwitchEx.h"

#include <CSkin.h>

#include <QtTest>

#include <QMenu>
#include <QPointer>
#include <QScreen>

using PelnoraSkin::CSkin;

namespace {

// A horizontal bar of fixed 100-pixel tabs; each tab's callback counts.
struct Bar
{
    // With the default width of 500, five 100-pixel tabs fit exactly; a narrower bar or more tabs
    // bring up the more-button. The callbacks append their tab index to runs, so runs shows both
    // which tabs ran and in which order.
    explicit Bar(int tabs, int width = 500, CSwitchEx::SwitchMode mode = CSwitchEx::SwitchMode::NavButton)
        : bar(nullptr, Qt::Horizontal, QMargins())
    {
        bar.changeMode(mode);
        bar.setItemSize(100);
        bar.resize(width, 30);
        for (int i = 0; i < tabs; ++i)
            items << bar.AddNormalSwitch(QStringLiteral("页%1").arg(i), [this, i] { runs << i; }, false, nullptr);
    }
    // Paints the bar once into an image while the skin records, and returns the keys used in
    // drawing order. The skin is one shared instance, so old keys are cleared first and recording
    // is switched off again before the result is read. The painted image stays in last for tests
    // that look at pixels.
    QStringList drawnKeys()
    {
        CSkin::Instance()->clearRecordedKeys();
        CSkin::Instance()->setRecording(true);
        QImage image(bar.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is cleared before the bar paints over it.
        image.fill(Qt::transparent);
        bar.render(&image);
        CSkin::Instance()->setRecording(false);
        last = image;
        const QStringList keys = CSkin::Instance()->recordedKeys();
        QStringList drawn;
        // Text measurements are recorded as well, but they draw nothing and would clutter the
        // expected lists.
        for (const QString& key : keys)
            if (!key.startsWith(QLatin1String("textSize:")))
                drawn << key;
        return drawn;
    }
    // Sends press and release directly one after the other without running the event loop, so an
    // action the bar defers is still pending when this returns.
    void press(const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&bar, button, {}, pos);
        QTest::mouseRelease(&bar, button, {}, pos);
    }
    // Sends the move straight to the bar, so the result does not depend on where the real pointer
    // is or on mouse tracking.
    void hover(const QPoint& pos)
    {
        QMouseEvent move(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &move);
    }
    CSwitchEx bar;
    QVector<SwitchItem*> items;
    QList<int> runs;
    QImage last;
};

} // namespace

// Qt Test runs the slots in the order they are declared, with initTestCase() before the others.
// The skin loaded there is what the drawing and pixel tests rely on.
class TstSwitchEx : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sizesOfEmptyBar();
    void selection();
    void presses_data();
    void presses();
    void scrolling();
    void menus();
    void callbackRebuildsBar();
    void callbackDeletesBar();
    void pressedCallbackDeletesBar();
    void labelsAndCells();
    void keysDrawn_data();
    void keysDrawn();
    void moreButtonArrows();
    void selectionLinePixels();
    void verticalTextStacks_data();
    void verticalTextStacks();
};

// Loads the default skin from the source tree. The environment variable takes precedence over the
// path compiled in, so the tests can run against another checkout. If the load fails, Qt Test
// skips the remaining tests of the class.
void TstSwitchEx::initTestCase()
{
    QString root = qEnvironmentVariable("LUMO_TEST_SOURCE_DIR");
    if (root.isEmpty())
        root = QStringLiteral(LUMO_SOURCE_DIR);
    QVERIFY(CSkin::Instance()->load(root + QStringLiteral("/resources/skin/default.skin")));
}

void TstSwitchEx::sizesOfEmptyBar()
{
    CSwitchEx bar(nullptr, Qt::Horizontal, QMargins());
    QCOMPARE(bar.GetMaximumSize(), 0.0);
    // Even an empty bar keeps room for the more-button, which is 38 pixels long.
    QCOMPARE(bar.GetMinimumSize(), 38.0);
    bool inMain = false;
    // inMain starts as false so that the check below proves the call sets it, even with nothing
    // selected.
    QCOMPARE(bar.GetCurSel(&inMain), -1);
    QVERIFY(inMain);
    QVERIFY(!bar.GetCurItem(nullptr));
    Bar three(3);
    three.bar.AddNormalSwitch(QStringLiteral("尾"), {}, true, nullptr);
    // The maximum shows everything: three main tabs and one end tab of 100 pixels make 400. The
    // minimum of 238 is the 38-pixel more-button plus room for two of those tabs.
    QCOMPARE(three.bar.GetMaximumSize(), 400.0);
    QCOMPARE(three.bar.GetMinimumSize(), 238.0);
}

// Selects by item and by index. Indexes run through the main items first and then the end items,
// so with three main tabs 0 to 2 are main, 3 is the end tab, and -1 and 4 are refused without
// changing anything.
void TstSwitchEx::selection()
{
    Bar b(3);
    SwitchItem* end = b.bar.AddNormalSwitch(QStringLiteral("尾"), [&b] { b.runs << 99; }, true, nullptr);
    // The second argument decides whether the callback runs. Unlike a mouse press, a selection
    // from code runs it before SetCurSel returns, so runs can be checked at once.
    b.bar.SetCurSel(b.items[1], false);
    QVERIFY(b.runs.isEmpty());
    b.bar.SetCurSel(b.items[1], true);
    QCOMPARE(b.runs, QList<int>{1});
    QVERIFY(b.bar.SetCurSel(3, true));   // one past the main items: the first end item
    QCOMPARE(b.runs.last(), 99);
    bool inMain = true;
    QCOMPARE(b.bar.GetCurSel(&inMain), 0);
    QVERIFY(!inMain);
    QCOMPARE(b.bar.GetCurItem(nullptr), end);
    QVERIFY(!b.bar.SetCurSel(-1, true));
    QVERIFY(!b.bar.SetCurSel(4, true));
    // An item that was never added to the bar is ignored: the selection stays where it was and
    // runs keeps its two entries.
    SwitchItem stranger;
    b.bar.SetCurSel(&stranger, true);
    QCOMPARE(b.bar.GetCurItem(nullptr), end);
    QCOMPARE(b.runs.size(), 2);
    // Both lists keep their own selection.
    b.bar.SetCurSel(b.items[2], false);
    const QStringList keys = b.drawnKeys();
    // Two select fills are expected, one for main tab 2 and one for the end tab selected earlier.
    QCOMPARE(keys.count(QStringLiteral("fill:NavSwitchBgSelect")), 2);
}

// The bar of the test has tabs at x 0 to 299 and then a 10-pixel separator at 300 to 309. So 150
// hits tab 1, 305 the separator and 400 the empty space behind it.
void TstSwitchEx::presses_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("runs");
    QTest::newRow("tab") << QPoint(150, 15) << int(Qt::LeftButton) << QList<int>{1};
    QTest::newRow("right button") << QPoint(150, 15) << int(Qt::RightButton) << QList<int>{};
    QTest::newRow("separator") << QPoint(305, 15) << int(Qt::LeftButton) << QList<int>{};
    QTest::newRow("empty space") << QPoint(400, 15) << int(Qt::LeftButton) << QList<int>{};
}

void TstSwitchEx::presses()
{
    QFETCH(QPoint, pos);
    QFETCH(int, button);
    QFETCH(QList<int>, runs);
    Bar b(3);
    b.bar.AddSeparator(10, false);
    b.press(pos, Qt::MouseButton(button));
    // The selection changes during the press itself; only the action waits for the event loop.
    QCOMPARE(b.bar.GetCurSel(nullptr), runs.isEmpty() ? -1 : runs.first());
    // The action runs once the press has been handled.
    QVERIFY(b.runs.isEmpty());
    // When no action is expected, the comparison below would succeed at once, empty against empty.
    // Running the pending events first gives a wrongly queued action the chance to show up.
    if (runs.isEmpty())
        QCoreApplication::processEvents();
    QTRY_COMPARE_WITH_TIMEOUT(b.runs, runs, 10000);
    if (!runs.isEmpty()) {   // the selected tab runs again
        b.press(pos);
        QTRY_COMPARE_WITH_TIMEOUT(b.runs.size(), 2, 10000);
    }
}

// Five tabs need 500 pixels but the bar has 388. The more-button takes the last 38, and the 350
// before it hold three whole tabs. The first visible tab can therefore be 0, 1 or 2, and each
// press on the button moves it by one.
void TstSwitchEx::scrolling()
{
    Bar b(5, 388);
    b.bar.show();   // a shown bar lays out again when resized
    QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
    QVERIFY(b.bar.moreVisible());
    QCOMPARE(b.bar.moreRect(), QRectF(350, 0, 38, 30));
    QCOMPARE(b.bar.visibleCount(), 3);
    // The button spans x 350 to 387 and is split in two: its right part scrolls forward, its left
    // part back.
    const QPoint forward(380, 15);
    const QPoint back(355, 15);
    b.press(forward);
    b.press(forward);
    QCOMPARE(b.bar.firstVisible(), 2);
    // With three of five tabs showing, 2 is the last possible start (5 - 3), so a further press
    // has no effect.
    b.press(forward);
    QCOMPARE(b.bar.firstVisible(), 2);
    QVERIFY(b.runs.isEmpty());                    // scrolling selects nothing
    // Hit testing follows the scroll position: x 50 now lies on tab 2, the first one shown.
    QCOMPARE(b.bar.HitTest(QPointF(50, 15), false), b.items[2]);
    b.press(back);
    QCOMPARE(b.bar.firstVisible(), 1);
    b.press(forward);
    // The start is 2 again before this. At 488 pixels, 450 remain beside the button and hold four
    // tabs, so the start is pulled back to 1 rather than leaving a gap after the last tab.
    b.bar.resize(488, 30);
    QCOMPARE(b.bar.firstVisible(), 1);
    QCOMPARE(b.bar.visibleCount(), 4);
    // At 500 all five tabs fit, so the button goes and the start returns to 0.
    b.bar.resize(500, 30);
    QVERIFY(!b.bar.moreVisible());
    QCOMPARE(b.bar.firstVisible(), 0);
    QCOMPARE(b.bar.visibleCount(), 5);
    // Selecting from code never scrolls.
    b.bar.resize(250, 30);
    // At 250 pixels there are 212 beside the button, room for tabs 0 and 1, so the tab selected
    // here is out of view and stays so.
    b.bar.SetCurSel(b.items[4], false);
    QCOMPARE(b.bar.firstVisible(), 0);
}

// An item with a menu opens it instead of running its callback, both on a click and on a selection
// from code. The bar lies 100 pixels below the top of its window so that the menu can be tested on
// either side of it.
void TstSwitchEx::menus()
{
    QWidget window;
    window.resize(600, 400);
    CSwitchEx* bar = new CSwitchEx(&window, Qt::Horizontal, QMargins());
    bar->changeMode(CSwitchEx::SwitchMode::NavButton);
    bar->setItemSize(100);
    bar->setGeometry(0, 100, 300, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QMenu menu;
    menu.addAction(QStringLiteral("五档"));
    QMenu empty;
    int runs = 0;
    SwitchItem* withMenu = bar->AddNormalSwitch(QStringLiteral("更多"), [&runs] { ++runs; }, false, &menu);
    bar->AddNormalSwitch(QStringLiteral("空"), [&runs] { ++runs; }, false, &empty);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(50, 15));
    QVERIFY(menu.isVisible());
    QCOMPARE(runs, 0);
    // The menu's top left corner meets the item's bottom left corner; the bar is 30 pixels high.
    QCOMPARE(menu.pos(), bar->mapToGlobal(QPoint(0, 30)));
    menu.hide();
    // A menu without entries is not shown, and the callback does not step in for it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(150, 15));
    QVERIFY(!empty.isVisible());
    QCOMPARE(runs, 0);
    // Near the bottom of the screen the menu opens above the item.
    const QRect screen = bar->screen()->availableGeometry();
    // The bar covers y 100 to 129 inside the window. With the window's top 120 pixels above the
    // bottom of the usable screen, the bar already reaches past that bottom, and nothing is left
    // beneath it for a menu.
    window.move(window.x(), screen.bottom() - 120);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window system may carry out the move later, and the menu position is derived from where
    // the window really is.
    QTRY_COMPARE(window.frameGeometry().top(), screen.bottom() - 120);
    bar->SetCurSel(withMenu, true);
    QVERIFY(menu.isVisible());
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the row where
    // the bar must begin.
    QCOMPARE(menu.geometry().bottom() + 1, bar->mapToGlobal(QPoint(0, 0)).y());
    menu.hide();
}

// A callback that empties and refills the bar while one of the bar's own items is being handled.
// The bar must not go back to the old item after the callback returns, neither from SetCurSel nor
// from a press.
void TstSwitchEx::callbackRebuildsBar()
{
    CSwitchEx bar(nullptr, Qt::Horizontal, QMargins());
    bar.setItemSize(100);
    bar.resize(400, 30);
    QList<int> runs;
    std::function<void()> rebuild;
    // The lambda captures by reference and hands rebuild to the new items, so each new item can
    // rebuild the bar again.
    rebuild = [&] {
        runs << 0;
        bar.ClearAll();
        for (int i = 0; i < 3; ++i)
            bar.AddNormalSwitch(QStringLiteral("新%1").arg(i), rebuild, false, nullptr);
    };
    SwitchItem* first = bar.AddNormalSwitch(QStringLiteral("旧"), rebuild, false, nullptr);
    bar.SetCurSel(first, true);   // the item that runs is deleted by its own callback
    QCOMPARE(runs.size(), 1);
    QCOMPARE(bar.items().size(), 3);
    // The old item is gone, and the selection in progress must not leave a pointer to it: after
    // the rebuild nothing is selected.
    QVERIFY(!bar.GetCurItem(nullptr));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(150, 15));   // and by a press
    QTRY_COMPARE_WITH_TIMEOUT(runs.size(), 2, 10000);
    QCOMPARE(bar.firstVisible(), 0);
    // Painting walks the items once more, so a pointer kept to a deleted item would be used here.
    // The pixels themselves are not compared, which is why the image is not cleared.
    QImage image(bar.size(), QImage::Format_ARGB32);
    bar.render(&image);
}

// The callback runs inside SetCurSel and deletes the bar, so SetCurSel must not touch the bar's
// members once the callback returns. The QPointer turns null when the bar is gone, which is what
// the last check reads.
void TstSwitchEx::callbackDeletesBar()
{
    QPointer<CSwitchEx> bar = new CSwitchEx(nullptr, Qt::Horizontal, QMargins());
    SwitchItem* item = bar->AddNormalSwitch(QStringLiteral("关闭"), [&bar] { delete bar.data(); }, false, nullptr);
    bar->SetCurSel(item, true);
    QVERIFY(!bar);
}

// Two ways in which the label does not decide the width: equal cells in Switch mode, and a fixed
// item size.
void TstSwitchEx::labelsAndCells()
{
    Bar b(5, 500, CSwitchEx::SwitchMode::Switch);
    b.bar.setItemSize(0);   // measured extents differ, the cells do not
    // Five tabs share 500 pixels, so each cell is 100 wide and cell i starts at 100 * i, whatever
    // the text measures.
    for (SwitchItem* item : qAsConst(b.items))
        QCOMPARE(item->rect, QRectF(100 * b.items.indexOf(item), 0, 100, 30));
    Bar n(2);
    // A much longer label changes the text only. Tab 0 stays 100 wide and tab 1 stays at x 100.
    n.bar.SetItemLabel(n.items[0], QStringLiteral("一个长得多的标签文本"));
    QCOMPARE(n.items[0]->label, QStringLiteral("一个长得多的标签文本"));
    QCOMPARE(n.items[0]->rect.width(), 100.0);
    QCOMPARE(n.items[1]->rect.x(), 100.0);
}

// Each row gives a look as the integer value of its SwitchMode, a number of tabs, and the keys
// expected. Where the look paints the bar itself, the first two keys are the bar's fill and
// border; the keys of the tabs follow from left to right. Renumbering the enum would silently test
// other looks.
void TstSwitchEx::keysDrawn_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QStringList>("expected");   // in drawing order
    QTest::newRow("empty nav bar") << 6 << 0 << QStringList{"fill:NavSwitchBg", "rect:NavSwitchBorder"};
    QTest::newRow("empty image bar") << 5 << 0 << QStringList{};
    QTest::newRow("empty caption bar") << 7 << 0 << QStringList{};
    // The three tabs show the three states that keysDrawn() sets up: tab 0 normal, tab 1 selected
    // with its line, tab 2 hovered.
    QTest::newRow("nav tabs") << 6 << 3
                              << QStringList{"fill:NavSwitchBg", "rect:NavSwitchBorder",
                                             "rect:NavSwitchBorder", "fill:NavSwitchBgNormal", "text:NavSwitchFgNormal/NavSwitch",
                                             "rect:NavSwitchBorder", "fill:NavSwitchBgSelect", "text:NavSwitchFgSelect/NavSwitch",
                                             "fill:SwitchSelLine",
                                             "rect:NavSwitchBorder", "fill:NavSwitchBgHover", "text:NavSwitchFgHover/NavSwitch"};
    QTest::newRow("button tabs") << 2 << 2
                                 << QStringList{"fill:SwitchBackground", "rect:SwitchBorder",
                                                "rect:SwitchBorder", "fill:SwitchBgNormal", "text:SwitchFgNormal/Switch",
                                                "rect:SwitchBorder", "fill:SwitchBgSelect", "text:SwitchFgSelect/Switch"};
    QTest::newRow("flat blue tabs") << 4 << 2
                                    << QStringList{"fill:SwitchBackground", "rect:SwitchBorder",
                                                   "text:SwitchFgNormal/SwitchBlue", "rect:SwitchBorder",
                                                   "text:SwitchFgSelectBlue/SwitchBlue", "rect:SwitchBorder"};
    QTest::newRow("caption tabs") << 7 << 2 << QStringList{"text:SwitchFgNormal/SwitchCaption", "fill:SwitchBgSelect",
                                                           "text:SwitchFgSelect/SwitchCaption"};
    // Tabs with a label but no image leave no key at all in this look.
    QTest::newRow("image bar hides text tabs") << 5 << 2 << QStringList{};
}

void TstSwitchEx::keysDrawn()
{
    QFETCH(int, mode);
    QFETCH(int, tabs);
    QFETCH(QStringList, expected);
    Bar b(tabs, 500, CSwitchEx::SwitchMode(mode));
    if (tabs > 1)
        b.bar.SetCurSel(b.items[1], false);
    // x 250 lies on tab 2, while tab 1 is the selected one.
    if (tabs > 2)
        b.hover(QPoint(250, 15));
    QCOMPARE(b.drawnKeys(), expected);
    if (tabs > 2) {
        // This move also has to take the hover off tab 2, or its fill would still be recorded.
        b.hover(QPoint(150, 15));   // hovering the selected tab changes nothing
        QVERIFY(!b.drawnKeys().contains(QStringLiteral("fill:NavSwitchBgHover")));
        // Leaving the bar must clear the hover, since no further move arrives to do so.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&b.bar, &leave);
        QVERIFY(!b.drawnKeys().contains(QStringLiteral("fill:NavSwitchBgHover")));
    }
}

void TstSwitchEx::moreButtonArrows()
{
    Bar b(5, 388);
    QMenu menu;
    menu.addAction(QStringLiteral("a"));
    b.bar.SetItemAction(b.items[0], {});
    QStringList keys = b.drawnKeys();
    // Keys 0 and 1 are the bar's fill and border. The more-button follows before any tab: its
    // frame, its divider, the back arrow and the forward arrow. At the start there is nothing to
    // go back to, so the back arrow has the disabled color.
    QCOMPARE(keys.mid(2, 4), (QStringList{"rect:SwitchBorder", "line:SwitchBorder", "text:SwitchFgDisable/NavSwitch",
                                          "text:NavSwitchFgNormal/NavSwitch"}));
    // Passing false scrolls forward. Two steps reach start 2, the last one with three of five tabs
    // showing, so now the forward arrow is the disabled one.
    b.bar.DoClickMoreItem(false);
    b.bar.DoClickMoreItem(false);
    keys = b.drawnKeys();
    QCOMPARE(keys.mid(4, 2), (QStringList{"text:NavSwitchFgNormal/NavSwitch", "text:SwitchFgDisable/NavSwitch"}));
    // A menu item shows label and arrow and never a fill, even selected.
    Bar m(0);
    SwitchItem* item = m.bar.AddNormalSwitch(QStringLiteral("更多"), {}, false, &menu);
    m.bar.SetCurSel(item, false);
    QCOMPARE(m.drawnKeys(), (QStringList{"fill:NavSwitchBg", "rect:NavSwitchBorder", "rect:NavSwitchBorder",
                                         "text:NavSwitchFgNormal/NavSwitch"}));
    // An image item shows its selected image only while selected.
    SwitchItem* picture = m.bar.AddNormalSwitch(QStringLiteral("图"), {}, false, nullptr);
    m.bar.SetItemImage(picture, QStringLiteral("normal"), QStringLiteral("chosen"));
    // The menu item is still the selected one here, so the picture is drawn in its normal state.
    QVERIFY(m.drawnKeys().contains(QStringLiteral("image:normal")));
    m.bar.SetCurSel(picture, false);
    QVERIFY(m.drawnKeys().contains(QStringLiteral("image:chosen")));
}

void TstSwitchEx::selectionLinePixels()
{
    // Three tabs fill 300 pixels exactly, so no more-button covers a pixel that is checked.
    Bar b(3, 300);
    b.bar.SetCurSel(b.items[1], false);
    // Called for the image it leaves in last; the keys are not needed here.
    b.drawnKeys();
    const QColor line = CSkin::Instance()->GetColor(QStringLiteral("SwitchSelLine"));
    const QColor select = CSkin::Instance()->GetColor(QStringLiteral("NavSwitchBgSelect"));
    // The line takes the bottom three rows of the 30-pixel bar, 27 to 29. Row 25 lies above it and
    // shows the select fill, and the tabs on both sides have no line.
    for (int y = 27; y < 30; ++y)
        QCOMPARE(b.last.pixelColor(150, y), line);
    QCOMPARE(b.last.pixelColor(150, 25), select);
    QVERIFY(b.last.pixelColor(50, 28) != line);
    QVERIFY(b.last.pixelColor(250, 28) != line);
}

// The font column names the skin font of each look, needed to measure a glyph as that look draws
// it.
void TstSwitchEx::verticalTextStacks_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("font");
    QTest::newRow("button") << 2 << "Switch";
    QTest::newRow("flat button") << 3 << "Switch";
    QTest::newRow("nav button") << 6 << "NavSwitch";
    QTest::newRow("caption button") << 7 << "SwitchCaption";
}

// Renders one two-character label in a vertical bar and measures the box around its pixels.
// Stacked characters make a box about one glyph wide and clearly more than one line high; text set
// in a row would be about two glyphs wide and fail the width check.
void TstSwitchEx::verticalTextStacks()
{
    QFETCH(int, mode);
    QFETCH(QString, font);
    CSwitchEx bar(nullptr, Qt::Vertical, QMargins());
    bar.changeMode(CSwitchEx::SwitchMode(mode));
    bar.setItemSize(200);
    bar.resize(120, 200);
    bar.AddNormalSwitch(QStringLiteral("买卖"), {}, false, nullptr);
    QImage image(bar.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    bar.render(&image);
    // The text's pixels: anything unlike the item's fill inside its frame.
    const QRgb fill = image.pixel(4, 4);
    // Uniting a null rectangle with a pixel gives that pixel, so ink grows from nothing to the
    // bounding box of the text and stays empty if no text was drawn.
    QRect ink;
    // The three outermost pixels on each side are left out, so that the item's border does not
    // count as text.
    for (int x = 3; x < 117; ++x)
        for (int y = 3; y < 197; ++y)
            if (image.pixel(x, y) != fill)
                ink |= QRect(x, y, 1, 1);
    const QSizeF glyph = CSkin::Instance()->textSize(&bar, font, QStringLiteral("一"));
    const QSizeF line = CSkin::Instance()->textSize(&bar, font, QStringLiteral("买"));
    QVERIFY(!ink.isEmpty());
    // Two pixels of slack are allowed over the measured glyph, and the height has to exceed a
    // single line by a fifth.
    QVERIFY2(ink.width() <= glyph.width() + 2, qPrintable(QStringLiteral("%1 wide").arg(ink.width())));
    QVERIFY2(ink.height() > line.height() * 1.2, qPrintable(QStringLiteral("%1 high").arg(ink.height())));
}

// An item's action that ends with the bar deleted, as the host does while a
// prompt of the action is open: the press and its release are handled
// whole, the action runs after them, and the bar goes.
void TstSwitchEx::pressedCallbackDeletesBar()
{
    QPointer<CSwitchEx> bar = new CSwitchEx(nullptr, Qt::Horizontal, QMargins());
    bar->setItemSize(100);
    bar->resize(300, 30);
    bar->AddNormalSwitch(QStringLiteral("关闭"), [&bar] { delete bar.data(); }, false, nullptr);
    bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(bar.data()));
    QTest::mouseClick(bar.data(), Qt::LeftButton, {}, QPoint(50, 15));
    // Runs the event loop until the waiting action has deleted the bar, which turns the QPointer
    // null.
    QTRY_VERIFY_WITH_TIMEOUT(!bar, 10000);
}

QTEST_MAIN(TstSwitchEx)
#include "tst_switchex.moc"
