// The button row with its sliding line, the click label, the colour widget,
// the navigation list and the drop-down list rows.
#include "CButtonGroup.h"
#include "CClickLabel.h"
#include "CNavWidget.h"
#include "ColorWidget.h"
#include "Func.h"

#include <CSkin.h>

#include <QtTest>

#include <QAbstractButton>
#include <QListWidget>
#include <QVariantAnimation>

using PelnoraSkin::CSkin;

namespace {

// Paints the widget once and returns the skin keys it used, in the order of use. Keys that start
// with textSize: are dropped, so the lists in the tests hold only the other entries.
QStringList paintKeys(QWidget* widget)
{
    // The skin is shared, so keys left by an earlier paint must go before recording starts.
    CSkin::Instance()->clearRecordedKeys();
    CSkin::Instance()->setRecording(true);
    QImage image(widget->size(), QImage::Format_ARGB32);
    // render() paints at once, which is why recording can be switched off right after it. The
    // pixels are not looked at.
    widget->render(&image);
    CSkin::Instance()->setRecording(false);
    QStringList keys = CSkin::Instance()->recordedKeys();
    keys.erase(std::remove_if(keys.begin(), keys.end(),
                              [](const QString& k) { return k.startsWith(QLatin1String("textSize:")); }),
               keys.end());
    return keys;
}

// Hands the event straight to the widget, so the position may lie outside it. A move reports no
// held button; other types report the given button as held.
void sendMouse(QWidget* widget, QEvent::Type type, const QPointF& pos, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(type, pos, button, type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Tests several small widgets and SetListRows(). They share the skin loaded in initTestCase() and
// are checked through signals, getters, painted pixels and recorded skin keys.
class TstSmallWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void buttonLine_data();
    void buttonLine();
    void buttonPositionOutOfRange();
    void clickLabel_data();
    void clickLabel();
    void colourWidget();
    void navPresses_data();
    void navPresses();
    void navPainting();
    void listRows_data();
    void listRows();
};

// The environment variable, when set, takes the place of the source directory fixed at build time,
// so the tests can run against a tree that lies elsewhere.
void TstSmallWidgets::initTestCase()
{
    QString root = qEnvironmentVariable("LUMO_TEST_SOURCE_DIR");
    if (root.isEmpty())
        root = QStringLiteral(LUMO_SOURCE_DIR);
    QVERIFY(CSkin::Instance()->load(root + QStringLiteral("/resources/skin/default.skin")));
}

// Positions 0 and 1 are columns with the line at the left or right edge, 2 and 3 are rows with it
// at the top or bottom. The end offset is the clicked index times 60 in a column and times 120 in
// a row: button 2 gives 120 or 240.
void TstSmallWidgets::buttonLine_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("endOffset");
    QTest::addColumn<QPoint>("lineInside");    // a pixel of the line once it has arrived
    QTest::addColumn<QPoint>("lineOutside");
    // After the slide the line begins at y 120, so y 150 lies on it. y 30 belongs to the first
    // button, where the line started.
    QTest::newRow("column, line right") << 1 << 2 << 120 << QPoint(121, 150) << QPoint(121, 30);
    QTest::newRow("column, line left") << 0 << 1 << 60 << QPoint(1, 90) << QPoint(1, 30);
    QTest::newRow("row, line at the bottom") << 3 << 1 << 120 << QPoint(150, 62) << QPoint(30, 62);
    QTest::newRow("row, line on top") << 2 << 2 << 240 << QPoint(260, 1) << QPoint(30, 1);
}

void TstSmallWidgets::buttonLine()
{
    QFETCH(int, position);
    QFETCH(int, clicked);
    QFETCH(int, endOffset);
    QFETCH(QPoint, lineInside);
    QFETCH(QPoint, lineOutside);
    CButtonGroup group;
    group.setButtonPosition(position);
    group.addButtons({"资金", "持仓", "委托"});
    // The sizes put the line at the far edge under the sample points: x 121 in a width of 123, y
    // 62 in a height of 63.
    group.resize(position < 2 ? QSize(123, 200) : QSize(400, 63));
    // Adding the buttons checks the first one and leaves the line at offset 0, which is the start
    // value of the slide checked below.
    QVERIFY(group.buttons().first()->isChecked());
    QCOMPARE(group.lineOffset(), 0);
    QSignalSpy index(&group, &CButtonGroup::signal_changeNavWidgetIndex);
    group.buttons().at(clicked)->click();
    QCOMPARE(index.count(), 1);   // at once, before the line has moved
    QCOMPARE(index.at(0).at(0).toInt(), clicked);
    QCOMPARE(group.currentIndex(), clicked);
    QVERIFY(group.buttons().at(clicked)->isChecked());
    QCOMPARE(group.animation()->duration(), 200);
    QCOMPARE(group.animation()->startValue().toInt(), 0);
    QCOMPARE(group.animation()->endValue().toInt(), endOffset);
    group.animation()->setCurrentTime(200);   // the slide's end, without waiting for it
    QCOMPARE(group.lineOffset(), endOffset);
    QImage image(group.size(), QImage::Format_ARGB32);
    // A new QImage has undefined content; black makes sure that a pixel nobody painted cannot pass
    // for the line.
    image.fill(Qt::black);
    group.render(&image);
    QCOMPARE(image.pixelColor(lineInside), QColor(60, 120, 216));
    QVERIFY(image.pixelColor(lineOutside) != QColor(60, 120, 216));
}

// A position outside the known ones adds no buttons, and setInit() and painting must cope with the
// empty group. A valid position set afterwards makes the same group usable.
void TstSmallWidgets::buttonPositionOutOfRange()
{
    CButtonGroup group;
    group.setButtonPosition(7);
    group.addButtons({"a", "b"});
    QVERIFY(group.buttons().isEmpty());
    group.setInit();
    QImage image(100, 100, QImage::Format_ARGB32);
    group.render(&image);
    group.setButtonPosition(2);
    group.addButtons({"a", "b"});
    QCOMPARE(group.buttons().size(), 2);
}

void TstSmallWidgets::clickLabel_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::newRow("left") << int(Qt::LeftButton) << QPoint(3, 3);
    QTest::newRow("right") << int(Qt::RightButton) << QPoint(3, 3);
    // The release counts wherever it happens, even at (500, 500), far off the label.
    QTest::newRow("released far away") << int(Qt::LeftButton) << QPoint(500, 500);
}

void TstSmallWidgets::clickLabel()
{
    QFETCH(int, button);
    QFETCH(QPoint, releaseAt);
    CClickLabel label(QStringLiteral("查看规则"), QStringLiteral("color:#4A90E2;"));
    QCOMPARE(label.text(), QStringLiteral("查看规则"));
    // The fixed underline and margin come first and the caller's style is appended, so on a clash
    // the caller's rule is the later one.
    QCOMPARE(label.styleSheet(), QStringLiteral("text-decoration:underline;margin-left:2px;color:#4A90E2;"));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy clicked(&label, &CClickLabel::signal_clicked);
    sendMouse(&label, QEvent::MouseButtonPress, QPointF(3, 3), Qt::MouseButton(button));
    // The press alone must stay silent; the signal belongs to the release, for either button.
    QCOMPARE(clicked.count(), 0);
    sendMouse(&label, QEvent::MouseButtonRelease, releaseAt, Qt::MouseButton(button));
    QCOMPARE(clicked.count(), 1);
}

// Two opposite corners and the centre stand for the whole area: (399, 299) is the last pixel of a
// 400 by 300 widget.
void TstSmallWidgets::colourWidget()
{
    CColorWidget red(QStringLiteral("red"));
    QCOMPARE(red.objectName(), QStringLiteral("CColorWidget"));
    QCOMPARE(red.size(), QSize(400, 300));
    QImage image(red.size(), QImage::Format_ARGB32);
    // Starting from white shows up any sampled pixel the widget failed to paint.
    image.fill(Qt::white);
    red.render(&image);
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(image.pixelColor(399, 299), QColor(Qt::red));
    QCOMPARE(image.pixelColor(200, 150), QColor(Qt::red));
    // Braces are needed: with round ones the line would declare a function. An empty colour name
    // gives an invalid colour.
    CColorWidget none{QString()};
    QVERIFY(!none.color().isValid());
}

// Entries are 50 pixels high and y is rounded first. 120 falls into entry 2; 0.6 rounds to 1 and
// hits entry 0; 0.4 rounds to 0, which is still outside; 150 is just past the third entry.
void TstSmallWidgets::navPresses_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("selected");   // -1: the press is ignored
    QTest::newRow("third entry") << 120.0 << 2;
    QTest::newRow("first entry") << 1.0 << 0;
    QTest::newRow("rounded into range") << 0.6 << 0;
    QTest::newRow("above the entries") << 0.4 << -1;
    QTest::newRow("below the entries") << 150.0 << -1;
}

void TstSmallWidgets::navPresses()
{
    QFETCH(double, y);
    QFETCH(int, selected);
    CNavWidget nav;
    nav.resize(160, 300);
    nav.SetBtnList({"银证转账", "资金查询", "转账查询"});
    // Moves the selection to entry 1, so that an ignored press, which leaves 1, can be told from
    // one that selects entry 0. The spy is created afterwards and does not count this press.
    sendMouse(&nav, QEvent::MouseButtonPress, QPointF(5, 60));   // entry 1 first
    QSignalSpy clicked(&nav, &CNavWidget::signal_onclicked);
    sendMouse(&nav, QEvent::MouseButtonPress, QPointF(5, y));
    QCOMPARE(clicked.count(), selected < 0 ? 0 : 1);
    QCOMPARE(nav.current(), selected < 0 ? 1 : selected);
    if (selected >= 0)
        QCOMPARE(clicked.at(0).at(0).toInt(), selected);
    QCOMPARE(nav.hovered(), 0);   // a press does not move the highlight
}

// Follows the painting through three stages: first entry selected, last entry selected with the
// first hovered, and pointer gone. The key lists fix the order too: border, hover background, then
// texts from top to bottom.
void TstSmallWidgets::navPainting()
{
    CNavWidget nav;
    nav.resize(160, 300);
    nav.SetBtnList({"银证转账", "资金查询", "转账查询"});
    QCOMPARE(paintKeys(&nav), (QStringList{"fill:NavSwitchBorder", "text:NavSwitchFgSelect/NavSwitchSel",
                                           "text:NavSwitchFgNormal/NavSwitch", "text:NavSwitchFgNormal/NavSwitch"}));
    QImage image(nav.size(), QImage::Format_ARGB32);
    // Transparent, so the part left open at the selected entry cannot hold the border colour by
    // chance.
    image.fill(Qt::transparent);
    nav.render(&image);
    const QColor border = CSkin::Instance()->GetColor(QStringLiteral("NavSwitchBorder"));
    QVERIFY(image.pixelColor(5, 49) != border);   // the selected band stays open
    // Entry 0 ends at y 50: the pixel at 49 is inside its open band, the one at 51 is on the
    // border below it.
    QCOMPARE(image.pixelColor(5, 51), border);

    sendMouse(&nav, QEvent::MouseButtonPress, QPointF(5, 120));
    sendMouse(&nav, QEvent::MouseMove, QPointF(5, 10));
    QCOMPARE(nav.hovered(), 0);
    // With entry 2 selected the border takes two fills instead of one, and the hover fill appears
    // because the hovered entry is not the selected one.
    QCOMPARE(paintKeys(&nav), (QStringList{"fill:NavSwitchBorder", "fill:NavSwitchBorder", "fill:NavSwitchBgHover",
                                           "text:NavSwitchFgNormal/NavSwitch", "text:NavSwitchFgNormal/NavSwitch",
                                           "text:NavSwitchFgSelect/NavSwitchSel"}));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&nav, &leave);
    // Leaving puts the highlight back on the selected entry, and that entry gets no hover
    // background.
    QCOMPARE(nav.hovered(), 2);
    QVERIFY(!paintKeys(&nav).contains(QStringLiteral("fill:NavSwitchBgHover")));
}

void TstSmallWidgets::listRows_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("kept");   // leading rows that keep their items
    // Row c goes, and b is rewritten as x in its own item, so both remaining rows keep their
    // items.
    QTest::newRow("fewer") << QStringList{"a", "b", "c"} << QStringList{"a", "x"} << 2;
    QTest::newRow("more") << QStringList{"a"} << QStringList{"a", "b", "c"} << 1;
    QTest::newRow("none") << QStringList{"a", "b"} << QStringList{} << 0;
    QTest::newRow("from none") << QStringList{} << QStringList{"a", "b"} << 0;
    QTest::newRow("same") << QStringList{"a", "b"} << QStringList{"a", "b"} << 2;
}

// A list shows exactly the new texts, in order; its rows keep their items,
// and a row whose text stays is not written.
void TstSmallWidgets::listRows()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(int, kept);
    QListWidget list;
    QCOMPARE(SetListRows(&list, before), before.size());
    // Remembered to compare identity later. Items of removed rows may be gone by then, so only the
    // first kept pointers are looked at.
    QList<QListWidgetItem*> items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i);
    int written = 0;
    // Connected after the first fill, so only writes made by the second call are counted.
    connect(list.model(), &QAbstractItemModel::dataChanged, &list, [&written] { ++written; });
    QCOMPARE(SetListRows(&list, after), after.size());
    QStringList shown;
    for (int i = 0; i < list.count(); ++i)
        shown << list.item(i)->text();
    QCOMPARE(shown, after);
    for (int i = 0; i < kept; ++i)
        QCOMPARE(list.item(i), items.at(i));
    // Only rows present both before and after can be rewritten. From a, b, c to a, x that is one
    // write; from a to a, b, c it is none, as added rows do not count.
    int changed = 0;
    for (int i = 0; i < qMin(before.size(), after.size()); ++i)
        changed += before.at(i) != after.at(i) ? 1 : 0;
    QCOMPARE(written, changed);
}

// Widgets need a full QApplication, unlike the tests that run without a GUI.
QTEST_MAIN(TstSmallWidgets)
#include "tst_smallwidgets.moc"
