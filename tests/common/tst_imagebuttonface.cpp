// Which image and sub-image an image button paints, by mode and state.
#include "ImageButtonFace.h"

#include <QtTest>

// Checks the choice of image without any widget: choose() maps mode and state to an image name, a
// sub-image count and an index, and withFallbacks() fills in the names left empty.
class TestImageButtonFace : public QObject
{
    Q_OBJECT
private slots:
    void choose_data();
    void choose();
    void fallbacks_data();
    void fallbacks();
};

// Modes 1 to 4 take one strip with that many sub-images, mode 5 one of four separate images. Where
// states meet, disabled comes before pressed and pressed before hovered.
void TestImageButtonFace::choose_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("image");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");

    QTest::newRow("1 pressed and hovered") << 1 << true << true << false << "strip" << 1 << 0;
    // Two sub-images are normal and pressed, so hovering leaves the index at 0.
    QTest::newRow("2 hovered has no hover image") << 2 << true << false << false << "strip" << 2 << 0;
    QTest::newRow("2 pressed") << 2 << false << true << false << "strip" << 2 << 1;
    QTest::newRow("3 idle") << 3 << false << false << false << "strip" << 3 << 0;
    QTest::newRow("3 hovered") << 3 << true << false << false << "strip" << 3 << 1;
    QTest::newRow("3 pressed wins over hovered") << 3 << true << true << false << "strip" << 3 << 2;
    // Index 3 would lie outside a strip of three, so a disabled button gets the normal picture at
    // 0.
    QTest::newRow("3 disabled has no disabled image") << 3 << false << false << true << "strip" << 3 << 0;
    QTest::newRow("4 disabled wins over hovered") << 4 << true << false << true << "strip" << 4 << 3;
    QTest::newRow("4 pressed") << 4 << false << true << false << "strip" << 4 << 2;
    // Each separate image is a whole picture, hence count 1 and index 0 in all the mode 5 rows;
    // only the name changes.
    QTest::newRow("5 idle") << 5 << false << false << false << "n" << 1 << 0;
    QTest::newRow("5 hovered") << 5 << true << false << false << "h" << 1 << 0;
    QTest::newRow("5 pressed wins over hovered") << 5 << true << true << false << "p" << 1 << 0;
    QTest::newRow("5 disabled wins over pressed") << 5 << true << true << true << "d" << 1 << 0;
    // Modes outside 1 to 5 give an empty name but still count 1 and index 0, so the count stays
    // usable as a divisor.
    QTest::newRow("0 no image") << 0 << true << true << false << "" << 1 << 0;
    QTest::newRow("6 unknown mode") << 6 << false << false << false << "" << 1 << 0;
}

void TestImageButtonFace::choose()
{
    QFETCH(int, mode);
    QFETCH(bool, hovered);
    QFETCH(bool, pressed);
    QFETCH(bool, disabled);
    QFETCH(QString, image);
    QFETCH(int, count);
    QFETCH(int, index);

    // All three flags are set from the row, so no result depends on the defaults of State.
    ImageButtonFace::State state;
    state.hovered = hovered;
    state.pressed = pressed;
    state.disabled = disabled;
    const ImageButtonFace::Choice face =
        ImageButtonFace::choose(mode, QStringLiteral("strip"), {"n", "h", "p", "d"}, state);
    QCOMPARE(face.image, image);
    QCOMPARE(face.subImageCount, count);
    QCOMPARE(face.subImageIndex, index);
}

// Hover and disabled fall back to normal, while pressed falls back to hover once that is resolved:
// n, h, empty, empty becomes n, h, h, n.
void TestImageButtonFace::fallbacks_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("resolved");

    QTest::newRow("normal only") << QStringList{"n", "", "", ""} << QStringList{"n", "n", "n", "n"};
    QTest::newRow("pressed falls back to hover")
        << QStringList{"n", "h", "", ""} << QStringList{"n", "h", "h", "n"};
    QTest::newRow("disabled given") << QStringList{"n", "", "", "d"} << QStringList{"n", "n", "n", "d"};
    QTest::newRow("all given") << QStringList{"n", "h", "p", "d"} << QStringList{"n", "h", "p", "d"};
}

void TestImageButtonFace::fallbacks()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, resolved);

    const ImageButtonFace::Images images =
        ImageButtonFace::withFallbacks({given[0], given[1], given[2], given[3]});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{images.normal, images.hover, images.pressed, images.disabled}), resolved);
}

// No application object is created; these tests need neither an event loop nor widgets.
QTEST_APPLESS_MAIN(TestImageButtonFace)
#include "tst_imagebuttonface.moc"
