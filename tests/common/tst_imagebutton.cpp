// The image button paints the skin image of its state and, when asked, its
// text; nothing of the platform's button.
#include "ImageButton.h"

#include <CSkin.h>

#include <LumoTestKit.h>

#include <QTemporaryDir>

namespace {

// Sub-image i of the test strips and the four separate images are painted
// in colour i.
const QList<QColor>& stateColours()
{
    // The list is built once, on the first call, and handed out by reference. Its positions are
    // the colour numbers in the test tables: 0 red, 1 green, 2 blue, 3 yellow.
    static const QList<QColor> colours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
                                       QColor(255, 255, 0)};
    return colours;
}

// Paints count squares of 10 by 10 pixels side by side, square i in colour first + i, and returns
// the path of the PNG. first + count must not exceed 4, the number of colours. With first 0 and
// count 3 the image is 30 by 10: red, green, blue; with first 1 and count 1 it is one green
// square.
QString writeImage(const QString& dir, const QString& name, int first, int count)
{
    QImage image(10 * count, 10, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                image.setPixelColor(10 * i + x, y, stateColours().at(first + i));
    }
    // PNG is lossless, so the exact colours that paintedColour() looks for survive the trip
    // through the file.
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    image.save(path);
    return path;
}

void sendEnter(QWidget* widget)
{
    // sendEvent() delivers at once, so the button has handled the event when this returns, and the
    // real pointer plays no part.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// Index of the state colour at the button's centre, -1 when none.
int paintedColour(QWidget* widget)
{
    // The match is exact: a centre pixel blended with anything else gives -1. On a 20 by 20 button
    // at scale 1 the pixel read is (10, 10).
    const QImage image = widget->grab().toImage();
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    return stateColours().indexOf(centre);
}

// Whether the button paints anything over what a blank button of its size
// paints.
bool paintsAnything(QWidget* widget)
{
    // The blank button gets neither image nor text, and the same size, because images of different
    // sizes would compare as unequal whatever was painted.
    QWidget host;
    CImageButton blank(&host);
    blank.resize(widget->size());
    return widget->grab().toImage() != blank.grab().toImage();
}

} // namespace

// Runs real image buttons against a skin that initTestCase() writes to disk. State tests read the
// colour at the button's centre, the name test reads the keys the skin records, and the text test
// compares with a blank button. All go through the one CSkin instance.
class TestImageButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void stateImage_data();
    void stateImage();
    void drawsItsImageByName();
    void text_data();
    void text();

private:
    // Removes the directory and its images when the test object goes, so the files outlast all the
    // test functions.
    QTemporaryDir m_dir;
};

// Runs once before the tests. The steps must keep their order: the images are written while the
// skin text is put together, then the text is saved, then loaded.
void TestImageButton::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A skin replaces the one before it: the built-in keys plus the test images.
    QString skin;
    QFile builtIn(QStringLiteral(":/skin/default.skin"));
    if (builtIn.open(QIODevice::ReadOnly | QIODevice::Text))
        skin = QString::fromUtf8(builtIn.readAll());
    // The leading line break keeps the section header on its own line even if the text before it
    // does not end with one.
    skin += QStringLiteral("\n[Images]\n");
    // Strip n holds n sub-images starting at colour 0, so the colour number found at the centre is
    // also the sub-image index.
    for (int count = 1; count <= 4; ++count) {
        const QString name = QStringLiteral("strip%1").arg(count);
        skin += name + QLatin1Char('=') + writeImage(m_dir.path(), name, 0, count) + QLatin1Char('\n');
    }
    // Same order as the arguments of setImage() in stateImage(), so the separate images carry the
    // colour numbers 0 to 3 for normal, hover, pressed and disabled.
    const QStringList single{"t_normal", "t_hover", "t_pressed", "t_disabled"};
    for (int i = 0; i < single.size(); ++i)
        skin += single[i] + QLatin1Char('=') + writeImage(m_dir.path(), single[i], i, 1) + QLatin1Char('\n');
    const QString skinFile = m_dir.path() + QStringLiteral("/test.skin");
    QFile file(skinFile);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(skin.toUtf8());
    // Closing flushes the text to disk; load() opens the file by its path and could otherwise read
    // it incomplete.
    file.close();
    QVERIFY(PelnoraSkin::CSkin::Instance()->load(skinFile));
}

// Runs after each test function and each data row, failed ones too. Recording is state of the
// shared skin, and drawsItsImageByName() leaves it switched on.
void TestImageButton::cleanup()
{
    PelnoraSkin::CSkin::Instance()->setRecording(false);
    PelnoraSkin::CSkin::Instance()->clearRecordedKeys();
}

void TestImageButton::stateImage_data()
{
    QTest::addColumn<int>("mode");     // 1..4 strip, 5 separate images
    QTest::addColumn<QStringList>("images");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<int>("colour");

    const QStringList all{"t_normal", "t_hover", "t_pressed", "t_disabled"};
    QTest::newRow("strip 1 pressed") << 1 << QStringList() << false << true << false << 0;
    // A strip of two has no hover picture, so hovering stays at colour 0 and only pressing moves
    // to colour 1.
    QTest::newRow("strip 2 hovered") << 2 << QStringList() << true << false << false << 0;
    QTest::newRow("strip 2 pressed") << 2 << QStringList() << false << true << false << 1;
    QTest::newRow("strip 3 idle") << 3 << QStringList() << false << false << false << 0;
    QTest::newRow("strip 3 hovered") << 3 << QStringList() << true << false << false << 1;
    QTest::newRow("strip 3 pressed while hovered") << 3 << QStringList() << true << true << false << 2;
    // Disabled beats hovered: sub-image 3, yellow, and not the green one at 1.
    QTest::newRow("strip 4 disabled while hovered") << 4 << QStringList() << true << false << true << 3;
    QTest::newRow("strip 4 pressed") << 4 << QStringList() << false << true << false << 2;
    QTest::newRow("images idle") << 5 << all << false << false << false << 0;
    QTest::newRow("images hovered") << 5 << all << true << false << false << 1;
    QTest::newRow("images pressed") << 5 << all << true << true << false << 2;
    QTest::newRow("images disabled") << 5 << all << true << false << true << 3;
    // An empty name stands for an image not given. Pressed and hover are both empty here, so the
    // button falls back to the normal image, colour 0.
    QTest::newRow("normal only, pressed")
        << 5 << QStringList{"t_normal", "", "", ""} << true << true << false << 0;
    QTest::newRow("normal only, disabled")
        << 5 << QStringList{"t_normal", "", "", ""} << false << false << true << 0;
    // The hover image is given and the pressed one is not, so a pressed button shows colour 1.
    QTest::newRow("pressed falls back to hover")
        << 5 << QStringList{"t_normal", "t_hover", "", ""} << true << true << false << 1;
}

// Takes the button from idle into the state of the row and back again, checking the colour at all
// three points. The last check catches a state that sticks.
void TestImageButton::stateImage()
{
    QFETCH(int, mode);
    QFETCH(QStringList, images);
    QFETCH(bool, hovered);
    QFETCH(bool, pressed);
    QFETCH(bool, disabled);
    QFETCH(int, colour);

    QWidget host;
    CImageButton button(&host);
    button.resize(20, 20);
    host.show();
    // For strips the mode is both the number in the image name and the count of sub-images: mode 3
    // uses strip3 cut in three.
    if (mode == 5)
        button.setImage(images[0], images[1], images[2], images[3]);
    else
        button.setSingleImage(QStringLiteral("strip%1").arg(mode), mode, true, true);
    QCOMPARE(paintedColour(&button), 0);

    // The pointer events come before setEnabled(false), since a disabled widget does not act on
    // mouse input.
    if (hovered)
        sendEnter(&button);
    if (pressed)
        QTest::mousePress(&button, Qt::LeftButton);
    button.setEnabled(!disabled);
    QCOMPARE(paintedColour(&button), colour);

    // Back to idle: released, enabled, pointer gone.
    button.setEnabled(true);
    // The button is enabled again by now; while disabled it would miss the release and could stay
    // pressed.
    if (pressed)
        QTest::mouseRelease(&button, Qt::LeftButton);
    sendLeave(&button);
    QCOMPARE(paintedColour(&button), 0);
}

// Checks which image keys a paint asks the skin for. The lists are compared whole, so a second
// lookup or a further key fails the test.
void TestImageButton::drawsItsImageByName()
{
    PelnoraSkin::CSkin* skin = PelnoraSkin::CSkin::Instance();
    QWidget host;
    CImageButton button(&host);
    button.resize(14, 14);
    button.setImage(QStringLiteral("PanelClose"));
    // Switched on after setImage(), so that only what grab() causes is recorded.
    skin->setRecording(true);
    button.grab();
    QCOMPARE(skin->recordedKeys(), QStringList{"image:PanelClose"});

    // Without this the first key would still head the list in the second comparison.
    skin->clearRecordedKeys();
    button.setSingleImage(QStringLiteral("win_normal"), 3, true, false);
    // Hovering picks another part of the strip, yet the key recorded is still just the image name.
    sendEnter(&button);
    button.grab();
    QCOMPARE(skin->recordedKeys(), QStringList{"image:win_normal"});
}

void TestImageButton::text_data()
{
    QTest::addColumn<bool>("showText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("painted");

    QTest::newRow("text shown") << true << "买入" << true;
    QTest::newRow("text not asked for") << false << "买入" << false;
    QTest::newRow("empty text") << true << "" << false;
}

// Without an image the button paints only its text, if any.
void TestImageButton::text()
{
    QFETCH(bool, showText);
    QFETCH(QString, text);
    QFETCH(bool, painted);

    // The host is never shown; grab() paints the button all the same.
    QWidget host;
    CImageButton button(&host);
    button.resize(60, 24);
    button.setText(text);
    button.setShowText(showText);
    QCOMPARE(paintsAnything(&button), painted);
}

LUMO_GUI_TEST_MAIN(TestImageButton)
#include "tst_imagebutton.moc"
