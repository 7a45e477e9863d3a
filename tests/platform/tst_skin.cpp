// The skin: the built-in skin file defines every key the screens draw with,
// the host's images are where the screens look for them, drawing by key,
// sub-images of strips, unknown keys and the recording mode.
#include "CSkin.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

using PelnoraSkin::CSkin;

namespace {

// A message handler is a plain function with no object behind it, so the captured texts live in
// this function-local static, which both the handler and the tests reach. It is built on the first
// call.
QStringList& warnings()
{
    static QStringList list;
    return list;
}

// Installed by init() for the length of one test. Warnings are stored and other message types are
// dropped, so debug output does not change the counts the tests compare.
void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        warnings().append(text);
}

// qRgb() sets alpha to 255, which is also what pixel() returns for an RGB32 image, so these values
// can be compared with canvas pixels directly.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// White is the "nothing was drawn" value: a row that expects kWhite claims that the call left the
// pixel untouched.
QImage canvas()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

} // namespace

// All tests share the one CSkin instance, and Qt Test runs the slots in declaration order.
// skinFromEnvironmentOnFirstUse must stay the first test, because any earlier call to
// CSkin::Instance() would use up the first use it checks. The later tests load the skin they need
// themselves, since the one loaded before stays in place.
class TestSkin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void skinFromEnvironmentOnFirstUse();
    void builtInSkinDefinesEveryKey_data();
    void builtInSkinDefinesEveryKey();
    void hostImagesPresent_data();
    void hostImagesPresent();
    void drawImageSubImage_data();
    void drawImageSubImage();
    void drawingByKey_data();
    void drawingByKey();
    void unknownKeyWarnsOnce();
    void recording();

private:
    void loadFixture();
    // Holds the strip and the skin files. The directory is deleted with the test object, so the
    // paths stay valid for all tests.
    QTemporaryDir m_dir;
    QString m_fixture;
    // The handler that was active before init(), put back by cleanup().
    QtMessageHandler m_previous = nullptr;
};

void TestSkin::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A strip of three 4 x 4 sub-images: red, green, blue.
    QImage strip(12, 4, QImage::Format_RGB32);
    // Columns 0 to 3 are red, 4 to 7 green and 8 to 11 blue: x = 5 fails the first test, passes x
    // < 8 and becomes green.
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 4; ++y)
            strip.setPixel(x, y, x < 4 ? kRed : x < 8 ? kGreen : kBlue);
    }
    const QString stripPath = m_dir.filePath("strip.png");
    QVERIFY(strip.save(stripPath));
    m_fixture = m_dir.filePath("fixture.skin");
    QFile file(m_fixture);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    // missingFile names a path that is never created, which gives a key that is known but whose
    // image cannot be read.
    file.write("; fixture\n[Colors]\nFrameCaption=#123456\nRed=#ff0000\nBlue=#0000ff\n"
               "[Fonts]\nPlain=Noto Sans CJK SC,12,1\n"
               "[Images]\nstrip=" + stripPath.toUtf8() + "\nmissingFile=" + m_dir.filePath("none.png").toUtf8() + "\n");
    file.close();
    // Must be set before anything calls CSkin::Instance(), as the variable is read on first use.
    qputenv("LUMOTRADE_SKIN", m_fixture.toLocal8Bit());
}

void TestSkin::init()
{
    warnings().clear();
    m_previous = qInstallMessageHandler(collect);
}

// Qt Test runs this after each test and each data row, also after a failed one, so a test that
// stops halfway through recording cannot leave it switched on for the next.
void TestSkin::cleanup()
{
    qInstallMessageHandler(m_previous);
    CSkin::Instance()->setRecording(false);
    CSkin::Instance()->clearRecordedKeys();
}

void TestSkin::loadFixture()
{
    QVERIFY(CSkin::Instance()->load(m_fixture));
}

void TestSkin::skinFromEnvironmentOnFirstUse()
{
    // The first use reads the file named by LUMOTRADE_SKIN, not the built-in one.
    QCOMPARE(CSkin::Instance()->GetColor("FrameCaption"), QColor("#123456"));
    // A failed load returns false and must leave the colours loaded before untouched.
    QVERIFY(!CSkin::Instance()->load(m_dir.filePath("absent.skin")));
    QCOMPARE(CSkin::Instance()->GetColor("FrameCaption"), QColor("#123456"));   // kept

    // A colour that cannot be read is reported and stays unknown.
    const QString bad = m_dir.filePath("bad.skin");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Colors]\nBad=#zz\nGood=#00ff00\n");
    file.close();
    // Drops whatever the failed load reported, so that the count below covers the bad file alone.
    warnings().clear();
    QVERIFY(CSkin::Instance()->load(bad));
    QCOMPARE(CSkin::Instance()->GetColor("Good"), QColor(0, 255, 0));
    // Counted before "Bad" is looked up, because asking for an unknown key gives a warning of its
    // own.
    QCOMPARE(warnings().size(), 1);
    QVERIFY(!CSkin::Instance()->GetColor("Bad").isValid());
    QVERIFY(!CSkin::Instance()->GetColor("FrameCaption").isValid());   // replaced as a whole
}

// subImages matters for images alone; colours and fonts pass 0, which the test does not read.
void TestSkin::builtInSkinDefinesEveryKey_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("subImages");

    const QStringList colors = {
        "FrameCaption", "PopupCaption", "UP", "DOWN", "LEVEL", "SwitchBackground", "SwitchBorder",
        "SwitchBgNormal", "SwitchBgHover", "SwitchBgSelect", "SwitchFgNormal", "SwitchFgHover",
        "SwitchFgSelect", "SwitchFgSelectBlue", "SwitchFgDisable", "SwitchSelLine", "NavSwitchBg",
        "NavSwitchBorder", "NavSwitchBgNormal", "NavSwitchBgHover", "NavSwitchBgSelect",
        "NavSwitchFgNormal", "NavSwitchFgHover", "NavSwitchFgSelect"};
    for (const QString& key : colors)
        QTest::newRow(qPrintable("colour " + key)) << QString("colour") << key << 0;
    for (const char* key : {"Switch", "SwitchBlue", "NavSwitch", "SwitchCaption", "NavSwitchSel"})
        QTest::newRow(qPrintable(QString("font ") + key)) << QString("font") << QString(key) << 0;
    QTest::newRow("image logo") << QString("image") << QString("logo") << 1;
    for (const char* key : {"win_minimize", "win_normal", "win_renew"})
        QTest::newRow(qPrintable(QString("image ") + key)) << QString("image") << QString(key) << 3;
    QTest::newRow("image PanelClose") << QString("image") << QString("PanelClose") << 1;
    // Base and state are joined to form the key, for example "trade_lock" and "_sel" give
    // "trade_lock_sel".
    for (const char* base : {"trade_linkage", "trade_lock", "trade_up", "trade_down"}) {
        for (const char* state : {"_normal", "_sel"})
            QTest::newRow(qPrintable(QString("image ") + base + state))
                << QString("image") << QString(base) + state << 1;
    }
}

void TestSkin::builtInSkinDefinesEveryKey()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(int, subImages);

    CSkin* skin = CSkin::Instance();
    QVERIFY(skin->load(":/skin/default.skin"));
    if (kind == "colour") {
        QVERIFY(skin->GetColor(key).isValid());
    } else if (kind == "font") {
        QImage image = canvas();
        QVERIFY(skin->textSize(&image, key, QStringLiteral("买入")).width() > 0);
    } else {
        const QSizeF size = skin->GetBitmapSize(key);
        // Checked first, since a size of 0 x 0 would satisfy the comparison below. With 3
        // sub-images a height of 16 needs a width of 48.
        QVERIFY(!size.isEmpty());
        // Sub-images are square, side by side.
        QCOMPARE(size.width(), size.height() * subImages);
    }
    // Covers the load as well as the lookup, so a single unreadable entry in the built-in file
    // fails every row.
    QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join('\n')));
}

void TestSkin::hostImagesPresent_data()
{
    QTest::addColumn<QString>("path");
    const QStringList names = {
        "refresh", "refresh_hover", "toast_succeed", "toast_error", "toast_warn", "toast_hint", "hint",
        "keybord", "display_2x", "notDisplay_2x", "x", "x_hover", "x_press", "check_blank", "saveCk",
        "saveCk_hover", "saveCk_press", "updateFile", "updateFile_hover"};
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << ":/images/images/" + name + ".png";
    // Written without the leading slash by some style sheets and icons.
    QTest::newRow("relative form") << ":images/images/check_blank.png";
    for (const char* alias : {":/book", ":/tradeEdit", ":/trade_down_normal", ":/trade_down_sel"})
        QTest::newRow(qPrintable(alias)) << QString(alias);
}

void TestSkin::hostImagesPresent()
{
    QFETCH(QString, path);
    // The pixmap is null both when the resource is absent and when it cannot be decoded.
    const QPixmap pixmap(path);
    QVERIFY2(!pixmap.isNull(), qPrintable(path));
    QVERIFY(pixmap.width() >= 10 && pixmap.height() >= 10);
}

void TestSkin::drawImageSubImage_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QRgb>("centre");
    QTest::addColumn<QRgb>("corner");

    QTest::newRow("first") << 3 << 0 << true << kRed << kRed;
    QTest::newRow("second") << 3 << 1 << true << kGreen << kGreen;
    QTest::newRow("third") << 3 << 2 << true << kBlue << kBlue;
    // The 12 x 4 strip is stretched over 20 x 10. The centre, x = 10, falls on strip column 6,
    // which is green, and x = 1 falls on column 0, which is red.
    QTest::newRow("whole strip as one") << 1 << 0 << true << kGreen << kRed;
    // A 4 x 4 sub-image can grow to 10 x 10 at most in a 20 x 10 target, so the pixel at x = 1
    // stays white.
    QTest::newRow("kept proportions") << 3 << 1 << false << kGreen << kWhite;
    // In this row and the two after it there is no such sub-image, and nothing may be drawn.
    QTest::newRow("index past the end") << 3 << 3 << true << kWhite << kWhite;
    QTest::newRow("negative index") << 3 << -1 << true << kWhite << kWhite;
    QTest::newRow("no sub-images") << 0 << 0 << true << kWhite << kWhite;
}

void TestSkin::drawImageSubImage()
{
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(bool, stretch);
    QFETCH(QRgb, centre);
    QFETCH(QRgb, corner);

    loadFixture();
    QImage image = canvas();
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        // A wide target: kept proportions leave its corners white.
        CSkin::Instance()->drawImage(painter, QRectF(0, 5, 20, 10), "strip", count, index, stretch, false);
    }
    QCOMPARE(image.pixel(10, 10), centre);
    // One pixel in from the left and top edges of the target, so it is white only if the image
    // does not reach that far.
    QCOMPARE(image.pixel(1, 6), corner);
    QCOMPARE(image.pixel(10, 1), kWhite);   // outside the rectangle
}

void TestSkin::drawingByKey_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QRgb>("expected");

    QTest::newRow("fill") << "fill" << "Red" << kRed;
    QTest::newRow("fill unknown") << "fill" << "NoSuchColour" << kWhite;
    QTest::newRow("rect") << "rect" << "Blue" << kBlue;
    QTest::newRow("line") << "line" << "Red" << kRed;
    QTest::newRow("line unknown") << "line" << "NoSuchLine" << kWhite;
    QTest::newRow("text") << "text" << "Blue" << kBlue;
    QTest::newRow("text unknown font") << "textNoFont" << "Blue" << kWhite;
    QTest::newRow("image unknown") << "image" << "NoSuchImage" << kWhite;
    // Rows that expect a colour allow no warnings after the same load, so a missing image file has
    // to be reported when it is drawn, not when the skin is loaded.
    QTest::newRow("image file missing") << "image" << "missingFile" << kWhite;
}

void TestSkin::drawingByKey()
{
    QFETCH(QString, op);
    QFETCH(QString, key);
    QFETCH(QRgb, expected);

    loadFixture();
    CSkin* skin = CSkin::Instance();
    QImage image = canvas();
    QPoint probe(10, 10);
    {
        QPainter painter(&image);
        if (op == "fill") {
            skin->fillRect(painter, QRectF(5, 5, 10, 10), key);
        } else if (op == "rect") {
            // A pen of width 1 is centred on the outline, so the left edge at x = 2.5 covers
            // exactly pixel column 2. The probe moves there because the middle is not on the
            // outline.
            skin->drawRect(painter, QRectF(2.5, 2.5, 15, 15), key, Qt::SolidLine, 1.0);
            probe = QPoint(2, 10);
        } else if (op == "line") {
            // By the same half-pixel rule, y = 10.5 fills pixel row 10, where the default probe
            // lies.
            skin->drawLine(painter, key, QPointF(0, 10.5), QPointF(20, 10.5), Qt::SolidLine, 1.0);
        } else if (op.startsWith("text")) {
            // A full block glyph fills the middle of the rectangle.
            skin->drawText(painter, QRectF(0, 0, 20, 20), Qt::AlignCenter, key,
                           op == "text" ? "Plain" : "NoSuchFont", QString(QChar(0x2588)));
        } else {
            skin->drawImage(painter, QRectF(0, 0, 20, 20), key, 1, 0, true, true);
        }
    }
    QCOMPARE(image.pixel(probe), expected);
    // White also selects the failure case: exactly one warning, naming the key that was not found.
    // For textNoFont the colour is known, so the font must be named instead.
    if (expected == kWhite) {
        QCOMPARE(warnings().size(), 1);
        QVERIFY(warnings().first().contains(op == "textNoFont" ? "NoSuchFont" : key));
    } else {
        QVERIFY(warnings().isEmpty());
    }
}

void TestSkin::unknownKeyWarnsOnce()
{
    loadFixture();
    QImage image = canvas();
    QPainter painter(&image);
    // Six lookups through two different methods must give one warning between them, so both have
    // to share the memory of keys already reported.
    for (int i = 0; i < 3; ++i) {
        CSkin::Instance()->fillRect(painter, QRectF(0, 0, 5, 5), "OnlyOnce");
        CSkin::Instance()->GetColor("OnlyOnce");
    }
    QCOMPARE(warnings().size(), 1);
}

void TestSkin::recording()
{
    loadFixture();
    CSkin* skin = CSkin::Instance();
    QImage image = canvas();
    QPainter painter(&image);
    skin->fillRect(painter, QRectF(), "Red");   // before recording: not listed
    skin->setRecording(true);
    skin->fillRect(painter, QRectF(0, 0, 2, 2), "Red");
    skin->drawRect(painter, QRectF(0, 0, 2, 2), "Blue");
    // A key is listed as requested, even when the skin does not define it.
    skin->drawLine(painter, "Unknown", QPointF(), QPointF(1, 1));
    skin->drawText(painter, QRectF(0, 0, 9, 9), Qt::AlignLeft, "Blue", "Plain", "a");
    skin->drawImage(painter, QRectF(0, 0, 4, 4), "strip", 3, 1);
    // Measuring text and asking for an image size draw nothing but are listed all the same, unlike
    // GetColor below.
    skin->textSize(&image, "Plain", "a");
    skin->GetBitmapSize("strip");
    skin->GetColor("Red");   // lookups are not drawing: not listed
    skin->setRecording(false);
    // Comes after recording has stopped, so it must not be listed, while the keys gathered so far
    // remain readable.
    skin->fillRect(painter, QRectF(), "Blue");

    // Entries keep the order of the calls. Text joins colour and font with a slash, and an image
    // entry leaves out the sub-image count and index.
    const QStringList expected = {"fill:Red", "rect:Blue", "line:Unknown", "text:Blue/Plain",
                                  "image:strip", "textSize:Plain", "size:strip"};
    QCOMPARE(skin->recordedKeys(), expected);
    skin->clearRecordedKeys();
    QVERIFY(skin->recordedKeys().isEmpty());
}

// Creates the application object before the tests run, which pixmaps and fonts need.
QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
