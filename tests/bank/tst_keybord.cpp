// The soft keypad: a fair draw of the digits, the keys, OK, the close keys,
// losing activation and Escape.
#include "KeyBord.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "LumoTestKit.h"

// Each test builds its own KeyBord, so no entry or draw carries over to the next; a slot ending in
// _data supplies the rows for the slot it is named after.
class TestKeyBord : public QObject
{
    Q_OBJECT
private slots:
    void everyDigitOnOneKey();
    void keys_data();
    void keys();
    void okEmitsOnceAndCloses();
    void closingEmitsNothing_data();
    void closingEmitsNothing();
    void escapeIsIgnored();
    void returnAfterMouseClicksIsOk_data();
    void returnAfterMouseClicksIsOk();
    void dragOnlyFromTheStrip_data();
    void dragOnlyFromTheStrip();

private:
    static QPushButton* button(KeyBord* pad, const char* name)
    {
        // An unknown object name gives null and the callers use the result at once, so the names
        // passed here must match those set in the keypad.
        return pad->findChild<QPushButton*>(QLatin1String(name));
    }
    static QLineEdit* entry(KeyBord* pad) { return pad->findChild<QLineEdit*>(QStringLiteral("lineEdit")); }
    // Digits change keys with each draw, so the key is found through digits(), where index i holds
    // the digit on key i. If digits() starts 3, 7, 0, pressing 7 clicks key 1.
    static void press(KeyBord* pad, int digit) { pad->digitKey(pad->digits().indexOf(digit))->click(); }
    // Shows the keypad as the active window; false when it never became so.
    static bool activate(KeyBord* pad)
    {
        pad->show();
        QApplication::setActiveWindow(pad);
        // Activation arrives as an event, so the event loop has to run until it does, for up to
        // ten seconds.
        return QTest::qWaitFor([pad] { return QApplication::activeWindow() == pad; }, 10000);
    }
    QWidget m_owner;
};

// Over many keypads: each shows the ten digits once, and every digit comes
// to every key now and then.
void TestKeyBord::everyDigitOnOneKey()
{
    bool seen[10][10] = {};
    // In a fair draw a given digit misses a given key with chance 0.9, so it misses it on all 300
    // keypads with 0.9^300, about 2 in 10^14. Even over the 100 pairs a chance failure is not to
    // be expected.
    for (int n = 0; n < 300; ++n) {
        KeyBord pad(&m_owner);
        QVector<int> shown;
        for (int i = 0; i < 10; ++i)
            shown << pad.digitKey(i)->text().toInt();
        // Compared before sorting, because this checks which key shows which digit; the sorted
        // comparison below then rules out missing and repeated digits.
        QCOMPARE(shown, pad.digits());
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, QVector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        for (int i = 0; i < 10; ++i)
            seen[i][pad.digits().at(i)] = true;
    }
    for (int key = 0; key < 10; ++key) {
        for (int digit = 0; digit < 10; ++digit)
            QVERIFY2(seen[key][digit], qPrintable(QStringLiteral("digit %1 never on key %2").arg(digit).arg(key)));
    }
}

void TestKeyBord::keys_data()
{
    QTest::addColumn<QString>("presses");   // digits, C clear, B backspace
    QTest::addColumn<QString>("entry");
    QTest::newRow("digits") << "147258" << "147258";
    QTest::newRow("backspace") << "12B3" << "13";
    QTest::newRow("backspace on empty") << "B" << "";
    QTest::newRow("clear") << "12C9" << "9";
}

void TestKeyBord::keys()
{
    QFETCH(QString, presses);
    QFETCH(QString, entry);
    KeyBord pad(&m_owner);
    // Row "12B3" runs as 1, 12, 1, 13: the backspace takes off only the 2.
    for (const QChar c : presses) {
        if (c == QLatin1Char('C'))
            button(&pad, "pushButton_11")->click();
        else if (c == QLatin1Char('B'))
            button(&pad, "pushButton_12")->click();
        else
            press(&pad, c.digitValue());
    }
    // The fetched QString named entry hides the helper of that name, hence the class prefix.
    QCOMPARE(TestKeyBord::entry(&pad)->text(), entry);
    QCOMPARE(TestKeyBord::entry(&pad)->echoMode(), QLineEdit::Password);
}

void TestKeyBord::okEmitsOnceAndCloses()
{
    for (bool byReturn : {false, true}) {
        KeyBord pad(&m_owner);
        QSignalSpy spy(&pad, &KeyBord::signal_sendpasswd);
        pad.show();
        press(&pad, 4);
        press(&pad, 2);
        if (byReturn)
            QTest::keyClick(&pad, Qt::Key_Return);
        else
            button(&pad, "pushButton_14")->click();
        // Exactly one emission is expected on either path, with the digits as its first argument;
        // afterwards the entry must be empty.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("42"));
        QVERIFY(!pad.isVisible());
        QVERIFY(entry(&pad)->text().isEmpty());
    }
    // OK with nothing typed still emits, carrying an empty text.
    KeyBord empty(&m_owner);
    QSignalSpy spy(&empty, &KeyBord::signal_sendpasswd);
    button(&empty, "pushButton_14")->click();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), QString());
}

void TestKeyBord::closingEmitsNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("关闭") << "pushButton_13";
    QTest::newRow("close button") << "pushButton_close";
    // An empty name stands for no button: the test then activates the other window instead.
    QTest::newRow("another window active") << "";
}

void TestKeyBord::closingEmitsNothing()
{
    QFETCH(QString, how);
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    KeyBord* pad = new KeyBord(&m_owner);
    // Deletes the keypad at the end of the test, also when a check returns early; that takes it
    // off m_owner's children, so it is not deleted twice.
    std::unique_ptr<KeyBord> owned(pad);
    QSignalSpy spy(pad, &KeyBord::signal_sendpasswd);
    QVERIFY(activate(pad));
    press(pad, 7);
    if (how.isEmpty())
        QApplication::setActiveWindow(&other);
    else
        button(pad, how.toLatin1().constData())->click();
    // Losing activation may reach the keypad only through the event loop, so the check waits. The
    // 7 typed before must be dropped, not sent.
    LUMO_TRY_VERIFY(!pad->isVisible());
    QCOMPARE(spy.count(), 0);
    QVERIFY(entry(pad)->text().isEmpty());
}

void TestKeyBord::escapeIsIgnored()
{
    KeyBord pad(&m_owner);
    QSignalSpy spy(&pad, &KeyBord::signal_sendpasswd);
    pad.show();
    press(&pad, 3);
    QTest::keyClick(&pad, Qt::Key_Escape);
    // The typed 5 shows two things: the keypad is still there after Escape, and digits from the
    // keyboard do not reach the entry, which stays at 3.
    QTest::keyClick(&pad, Qt::Key_5);
    QVERIFY(pad.isVisible());
    QCOMPARE(entry(&pad)->text(), QStringLiteral("3"));
    QCOMPARE(spy.count(), 0);
}

void TestKeyBord::returnAfterMouseClicksIsOk_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

// Keys typed while the keypad is active go where the keyboard focus is; a
// mouse click on a key leaves no key holding the focus, so Return is OK
// and never a press of the key clicked last.
void TestKeyBord::returnAfterMouseClicksIsOk()
{
    QFETCH(int, key);
    auto* pad = new KeyBord(&m_owner);
    std::unique_ptr<KeyBord> owned(pad);
    QSignalSpy spy(pad, &KeyBord::signal_sendpasswd);
    QVERIFY(activate(pad));
    // Real mouse events are sent instead of click(), because only a mouse press can move the focus
    // to a key, which is the case under test.
    for (int digit : {1, 4, 7})
        QTest::mouseClick(pad->digitKey(pad->digits().indexOf(digit)), Qt::LeftButton);
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget the key goes to the keypad itself. If the 7 key held the focus and took
    // Return as a press, the signal would not come with 147.
    QTest::keyClick(focus ? focus : pad, Qt::Key(key));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("147"));
    QVERIFY(!pad->isVisible());
}

void TestKeyBord::dragOnlyFromTheStrip_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("moves");
    QTest::newRow("caption strip") << QPoint(50, 10) << true;
    QTest::newRow("below the strip") << QPoint(50, 150) << false;
}

void TestKeyBord::dragOnlyFromTheStrip()
{
    QFETCH(QPoint, press);
    QFETCH(bool, moves);
    KeyBord pad(&m_owner);
    pad.move(100, 100);
    const QPoint before = pad.pos();
    QMouseEvent down(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&pad, &down);
    // As in a real drag, the move names no changed button but lists the left one as held; the
    // release does the reverse.
    QMouseEvent move(QEvent::MouseMove, press + QPoint(30, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&pad, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, press + QPoint(30, 20), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&pad, &up);
    // From 100, 100 the strip row ends at 130, 120; the other row stays at 100, 100.
    QCOMPARE(pad.pos(), moves ? before + QPoint(30, 20) : before);
}

LUMO_GUI_TEST_MAIN(TestKeyBord)
#include "tst_keybord.moc"
