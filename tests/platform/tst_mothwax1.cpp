// The password encoder, loaded as the pages load it: by absolute path from
// the application's folder.
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QtTest>

using CodecFn = const char* (*)(const char*, int);

// Loads the codec library once, resolves its three C functions and checks encoding, decoding and
// wiping through the function pointers. The answers live in a buffer inside the library that the
// next answer overwrites, so the tests copy each one into a QByteArray before calling again.
class TestMothwax1 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void decodeRejectsForeignText_data();
    void decodeRejectsForeignText();
    void clearWipesTheLastAnswer_data();
    void clearWipesTheLastAnswer();

private:
    QLibrary m_library;
    CodecFn m_encode = nullptr;
    CodecFn m_decode = nullptr;
    void (*m_clear)() = nullptr;
};

// Runs once before the tests. If a check fails here, Qt Test skips them all, so they can call the
// pointers without testing them for null.
void TestMothwax1::initTestCase()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libmothwax1.so"));
    QVERIFY(QDir::isAbsolutePath(path));
    m_library.setFileName(path);
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    m_encode = reinterpret_cast<CodecFn>(m_library.resolve("vq_encode"));
    m_decode = reinterpret_cast<CodecFn>(m_library.resolve("vq_decode"));
    m_clear = reinterpret_cast<void (*)()>(m_library.resolve("vq_clear"));
    QVERIFY(m_encode);
    QVERIFY(m_decode);
    QVERIFY(m_clear);
}

void TestMothwax1::roundTrip_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("six digits") << QByteArray("123456");
    QTest::newRow("empty") << QByteArray();
    // Sizes are passed in bytes, not characters: four Chinese characters of three bytes each plus
    // "a1" make 14.
    QTest::newRow("utf-8 text") << QString::fromUtf8("资金密码a1").toUtf8();
    QTest::newRow("long") << QByteArray(300, 'x');
}

void TestMothwax1::roundTrip()
{
    QFETCH(QByteArray, plain);
    const QByteArray encoded(m_encode(plain.constData(), plain.size()));
    QVERIFY(encoded.startsWith("MW1:"));
    // Any byte array contains the empty one, so this check would fail for the empty row.
    if (!plain.isEmpty())
        QVERIFY(!encoded.contains(plain));
    const QByteArray decoded(m_decode(encoded.constData(), encoded.size()));
    QCOMPARE(decoded, plain);
}

void TestMothwax1::decodeRejectsForeignText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no marker") << QByteArray("123456");
    QTest::newRow("short") << QByteArray("MW");
    // Carries the right marker, so it gets past the prefix check and must be refused for what
    // follows.
    QTest::newRow("bad digits") << QByteArray("MW1:ZZ");
}

void TestMothwax1::decodeRejectsForeignText()
{
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray(m_decode(text.constData(), text.size())), QByteArray());
}

void TestMothwax1::clearWipesTheLastAnswer_data()
{
    QTest::addColumn<bool>("decode");
    QTest::newRow("encoded password") << false;
    QTest::newRow("decoded password") << true;
}

// Neither answer stays behind in the library's buffer: vq_clear overwrites
// it, and so does the next answer.
void TestMothwax1::clearWipesTheLastAnswer()
{
    QFETCH(bool, decode);
    const QByteArray plain("147258147258147258");
    const QByteArray encoded(m_encode(plain.constData(), plain.size()));
    // Encoding the same text twice has to give the same answer, since the second one is compared
    // with the first.
    const char* answer = decode ? m_decode(encoded.constData(), encoded.size()) : m_encode(plain.constData(), plain.size());
    const QByteArray expected = decode ? plain : encoded;
    QCOMPARE(QByteArray(answer), expected);
    m_clear();
    // Reads a fixed number of bytes instead of stopping at the first zero. Otherwise one cleared
    // byte at the front would pass while the rest of the password stayed behind; for the decoded
    // row all 18 bytes must be zero.
    QCOMPARE(QByteArray(answer, expected.size()), QByteArray(expected.size(), '\0'));
}

QTEST_GUILESS_MAIN(TestMothwax1)
#include "tst_mothwax1.moc"
