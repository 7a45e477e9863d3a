// Answer texts read in the local code page: the same as the toolkit's own
// conversion, whichever code page is the local one.
#include "LocalText.h"

#include <QTextCodec>
#include <QtTest>

// Switches the locale codec row by row and holds LocalText::of() against QString::fromLocal8Bit()
// on the same bytes.
class TstLocalText : public QObject
{
    Q_OBJECT
private slots:
    void sameAsLocalConversion_data();
    void sameAsLocalConversion();
    void cleanupTestCase();
};

void TstLocalText::sameAsLocalConversion_data()
{
    QTest::addColumn<QByteArray>("codec");
    for (const char* codec : {"UTF-8", "GBK", "GB18030", "ISO-8859-1", "UTF-16", "UTF-32LE", "Shift-JIS"})
        QTest::newRow(codec) << QByteArray(codec);
}

void TstLocalText::sameAsLocalConversion()
{
    QFETCH(QByteArray, codec);
    QTextCodec* local = QTextCodec::codecForName(codec);
    QVERIFY(local);
    // This setting holds for the whole process, so it lasts until the next row or
    // cleanupTestCase() replaces it.
    QTextCodec::setCodecForLocale(local);
    QByteArray printable;
    // Collects the 95 printable ASCII characters, 0x20 to 0x7E.
    for (char c = 0x20; c < 0x7F; ++c)
        printable.append(c);
    const QByteArray texts[] = {"600000", "", "10.25", "A100000001", "9301500", printable, "a\tb", "\x1b$B",
                                local->fromUnicode(QStringLiteral("浦发银行")), local->fromUnicode(QStringLiteral("证券买入 A")),
                                "\xe4\xb8\xad", "\xd6\xd0"};
    // Both sides get a bare pointer and read up to the first zero byte, so encoded texts that
    // contain zero bytes are cut at the same place.
    for (const QByteArray& text : texts) {
        const QString expected = QString::fromLocal8Bit(text.constData());
        const QString got = LocalText::of(text.constData());
        QCOMPARE(got, expected);
        // QCOMPARE takes a null and an empty QString as equal, so nullness needs its own check.
        QCOMPARE(got.isNull(), expected.isNull());
    }
    QVERIFY(LocalText::of(nullptr).isNull());
}

// A null codec brings back Qt's own choice for the locale.
void TstLocalText::cleanupTestCase()
{
    QTextCodec::setCodecForLocale(nullptr);
}

QTEST_GUILESS_MAIN(TstLocalText)
#include "tst_localtext.moc"
