// Conversion and language of the translator, from a fresh process.
#include "CTranslator.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

namespace {

// An installed translation that renders "买" of the translator as given.
class BuyTranslation : public QTranslator
{
public:
    explicit BuyTranslation(const QString& buy) : m_buy(buy) {}
    // A QTranslator that has loaded nothing reports itself empty, and installing an empty one
    // returns false. Saying otherwise lets the QVERIFY around installTranslator pass.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "CTranslator") == 0 && QString::fromUtf8(source) == QStringLiteral("买"))
            return m_buy;
        // A null string means "no translation here", so Qt goes on to other translators and in the
        // end to the source text.
        return QString();
    }

private:
    QString m_buy;
};

} // namespace

class TstTranslator : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing has been initialised yet.
    void nothingConvertsBeforeInitialize();
    // Qt Test runs the slots in this order, and the conversion tests below use the table that this
    // one fills. They cannot move ahead of it.
    void initializeFillsTableAndKeepsSimplified();
    void getTraditional_data();
    void getTraditional();
    void formatNeverConvertsUnderSimplified_data();
    void formatNeverConvertsUnderSimplified();
};

void TstTranslator::nothingConvertsBeforeInitialize()
{
    // -1 stands for no language determined yet; until then both conversion functions return their
    // text unchanged.
    QCOMPARE(CTranslator::getCurrentLanguage(), -1);
    const QString text = QStringLiteral("买卖资金账户");
    QCOMPARE(CTranslator::getTraditional(text), text);
    QCOMPARE(CTranslator::format(text, 0), text);
    QCOMPARE(CTranslator::format(text, CTranslator::FormatConvert), text);
}

// Whatever translation is installed (none, traditional, English), the
// language after initialize is the simplified one and the table is full.
void TstTranslator::initializeFillsTableAndKeepsSimplified()
{
    CTranslator::initialize();
    QCOMPARE(CTranslator::getCurrentLanguage(), int(CTranslator::LangSimplified));
    QCOMPARE(CTranslator::m_sim2tra().size(), 2626);

    for (const QString& buy : {QStringLiteral("買"), QStringLiteral("Buy")}) {
        BuyTranslation translation(buy);
        QVERIFY(QCoreApplication::installTranslator(&translation));
        // Proves that the translation is in effect, so that the unchanged language below is not
        // simply due to a failed install.
        QCOMPARE(CTranslator::tr("买"), buy);
        CTranslator::refreshCurrentLanguage();
        QCOMPARE(CTranslator::getCurrentLanguage(), int(CTranslator::LangSimplified));
        // Removed before the translator goes out of scope at the end of the pass, and so that the
        // next pass sees its own text only.
        QCoreApplication::removeTranslator(&translation);
    }
    // A second initialize() must not add to the table or empty it.
    CTranslator::initialize();
    QCOMPARE(CTranslator::m_sim2tra().size(), 2626);
}

// Characters without an entry in the table pass through as they are, which covers Latin letters,
// digits, punctuation and text that is already traditional.
void TstTranslator::getTraditional_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("words") << QStringLiteral("买卖") << QStringLiteral("買賣");
    QTest::newRow("partly in table") << QStringLiteral("资金账户") << QStringLiteral("資金賬戶");
    QTest::newRow("mixed with latin and digits")
        << QStringLiteral("买入600000 x2股，共¥10.5") << QStringLiteral("買入600000 x2股，共¥10.5");
    QTest::newRow("characters outside the table") << QStringLiteral("委托股人") << QStringLiteral("委托股人");
    QTest::newRow("already traditional") << QStringLiteral("買賣萬") << QStringLiteral("買賣萬");
    // The first character is stored as two UTF-16 units, so the text has size 3. Both halves must
    // pass through untouched, and the character after them must still be converted.
    QTest::newRow("outside the basic plane")
        << QString::fromUcs4(U"\U00020000买") << QString::fromUcs4(U"\U00020000買");
    QTest::newRow("empty") << QString() << QString();
}

// Same length, and converting a converted text changes nothing.
void TstTranslator::getTraditional()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString once = CTranslator::getTraditional(text);
    QCOMPARE(once, expected);
    QCOMPARE(once.size(), text.size());
    QCOMPARE(CTranslator::getTraditional(once), once);
}

// The language is the simplified one by now, so no value of the format argument leads to a
// conversion, not even a negative one.
void TstTranslator::formatNeverConvertsUnderSimplified_data()
{
    QTest::addColumn<int>("f");
    QTest::newRow("convert") << 0;
    QTest::newRow("other") << 1;
    QTest::newRow("negative") << -1;
}

void TstTranslator::formatNeverConvertsUnderSimplified()
{
    QFETCH(int, f);
    const QString text = QStringLiteral("资金账户余额不足");
    QCOMPARE(CTranslator::format(text, f), text);
}

// Installing a translator needs a QCoreApplication but no GUI.
QTEST_GUILESS_MAIN(TstTranslator)
#include "tst_translator.moc"
