// The demo host's style sheet (resources/StyleSheet.qss) over the system's
// own dialogs: what they show stays readable and whole.
#include "CLumoDialog.h"
#include "CMessageBox.h"
#include "KeyBord.h"

#include <QFile>
#include <QImage>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

#include "LumoTestKit.h"

namespace {

double luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestHostSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void questionButtonsReadable_data();
    void questionButtonsReadable();
    void keypadCaptionShows();
    void keypadKeysShowTheirTexts_data();
    void keypadKeysShowTheirTexts();
    void imageButtonsKeepTheirSize_data();
    void imageButtonsKeepTheirSize();
    void indicatorsShow_data();
    void indicatorsShow();
};

void TestHostSheet::initTestCase()
{
    QFile sheet(qEnvironmentVariable("LUMO_TEST_SOURCE_DIR") + QStringLiteral("/resources/StyleSheet.qss"));
    QVERIFY2(sheet.open(QIODevice::ReadOnly), qPrintable(sheet.fileName()));
    qApp->setStyleSheet(QString::fromLatin1(sheet.readAll()));
}

void TestHostSheet::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
}

void TestHostSheet::questionButtonsReadable_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("the focused button") << "ok_btn";
    QTest::newRow("the other button") << "cancel_btn";
}

// The buttons write white: their face must be dark enough to read it, also
// the one without the focus.
void TestHostSheet::questionButtonsReadable()
{
    QFETCH(QString, button);
    CLumoDialog dialog;
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("ok_btn"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancel_btn"));
    ok->setText(QStringLiteral("确定"));
    cancel->setText(QStringLiteral("取消"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ok->setFocus();
    LUMO_TRY_VERIFY(ok->hasFocus());
    QPushButton* shown = button == QLatin1String("ok_btn") ? ok : cancel;
    const QImage face = shown->grab().toImage();
    // Beside the text, half way down.
    const QColor background = face.pixelColor(5, face.height() / 2);
    QVERIFY2(contrast(Qt::white, background) >= 3.0,
             qPrintable(QStringLiteral("%1 on %2").arg(QColor(Qt::white).name(), background.name())));
}

// The caption "软键盘" is not covered by the strip beside the close button.
void TestHostSheet::keypadCaptionShows()
{
    KeyBord keypad(nullptr);
    auto* caption = keypad.findChild<QLabel*>(QStringLiteral("label"));
    QVERIFY(caption);
    QWidget* strip = keypad.findChild<QWidget*>(QStringLiteral("widget"));
    QVERIFY(strip);
    const QImage image = keypad.grab().toImage();
    const QRect place = caption->geometry().intersected(strip->geometry());
    int dark = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            if (luminance(image.pixelColor(x, y)) < 0.2)
                ++dark;
        }
    }
    QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
}

void TestHostSheet::keypadKeysShowTheirTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("删除") << "pushButton_11";
    QTest::newRow("退格") << "pushButton_12";
    QTest::newRow("关闭") << "pushButton_13";
    QTest::newRow("确定") << "pushButton_14";
    QTest::newRow("a digit") << "pushButton";
}

// A key's text fits in what the sheet leaves inside its border and padding.
void TestHostSheet::keypadKeysShowTheirTexts()
{
    QFETCH(QString, key);
    KeyBord keypad(nullptr);
    auto* button = keypad.findChild<QPushButton*>(key);
    QVERIFY(button);
    keypad.ensurePolished();
    button->ensurePolished();
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int needed = button->fontMetrics().horizontalAdvance(button->text());
    QVERIFY2(contents.width() >= needed,
             qPrintable(QStringLiteral("%1: %2 of %3 px").arg(button->text()).arg(contents.width()).arg(needed)));
}

void TestHostSheet::imageButtonsKeepTheirSize_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QSize>("size");
    QTest::newRow("close") << "pushButton_close" << QSize(12, 12);
    QTest::newRow("details") << "pushButton_detail" << QSize(23, 23);
}

// The progress box's image buttons keep the fixed size of their form: the
// sheet's button rule does not stretch their images.
void TestHostSheet::imageButtonsKeepTheirSize()
{
    QFETCH(QString, button);
    QFETCH(QSize, size);
    QPointer<CMessageBox> box(new CMessageBox(QStringLiteral("委托")));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));
    auto* shown = box->findChild<QPushButton*>(button);
    QVERIFY(shown);
    QCOMPARE(shown->size(), size);
    box->close();
    LUMO_TRY_VERIFY(box.isNull());
}

void TestHostSheet::indicatorsShow_data()
{
    QTest::addColumn<bool>("radio");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    for (bool radio : {false, true}) {
        for (bool checked : {false, true}) {
            for (bool enabled : {true, false}) {
                QTest::addRow("%s, %s, %s", radio ? "radio button" : "check box", checked ? "on" : "off",
                              enabled ? "enabled" : "disabled")
                    << radio << checked << enabled;
            }
        }
    }
}

// A check box and a radio button show their indicator, on or off: a frame
// (and a mark) that stands out from the white around it.
void TestHostSheet::indicatorsShow()
{
    QFETCH(bool, radio);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QWidget holder;
    QAbstractButton* button = radio ? static_cast<QAbstractButton*>(new QRadioButton(QStringLiteral("买入成本"), &holder))
                                    : new QCheckBox(QStringLiteral("只查可撤委托"), &holder);
    button->setChecked(checked);
    button->setEnabled(enabled);
    button->adjustSize();
    holder.resize(button->size());
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    QVERIFY(!indicator.isEmpty());
    // What the window shows: a button's own grab leaves what it does not
    // paint transparent, which would pass for a mark.
    const QImage face = holder.grab(button->geometry()).toImage();
    int marked = 0;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
            const QColor pixel = face.pixelColor(x, y);
            QVERIFY2(pixel.alpha() == 255, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            if (contrast(pixel, Qt::white) >= 1.3)
                ++marked;
        }
    }
    QVERIFY2(marked >= 20, qPrintable(QString::number(marked)));
}

LUMO_GUI_TEST_MAIN(TestHostSheet)
#include "tst_hostsheet.moc"
