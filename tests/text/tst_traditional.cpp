// The simplified-to-traditional character map after the translator's fill.
#include "CTranslator.h"

#include <QCryptographicHash>
#include <QSet>
#include <QtTest>

namespace {

bool isCjkUnit(const QString& text)
{
    // The size test comes first, so at(0) is not reached for an empty string. It also turns away
    // characters stored as a surrogate pair.
    return text.size() == 1 && text.at(0).unicode() >= 0x4E00 && text.at(0).unicode() <= 0x9FFF;
}

} // namespace

class TstTraditional : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mapHoldsTheWholeTable();
    void charactersAreSingleIdeographs();
    void mapIsOneToOneAndStable();
    void lastPairOfARepeatedCharacterHolds_data();
    void lastPairOfARepeatedCharacterHolds();
};

// Qt Test runs this before the other tests, which all rely on the map being filled here.
void TstTraditional::initTestCase()
{
    // The map must start empty, or the later checks could pass on pairs that initList() did not
    // add.
    QVERIFY(CTranslator::m_sim2tra().isEmpty());
    CTranslator::initList();
}

// The count, both ends and a fingerprint of every pair in key order, so a
// pair lost, added or mistyped in the built-in list shows here.
void TstTraditional::mapHoldsTheWholeTable()
{
    const QMap<QString, QString>& map = CTranslator::m_sim2tra();
    QCOMPARE(map.size(), 2626);
    QCOMPARE(map.firstKey(), QStringLiteral("万"));
    QCOMPARE(map.first(), QStringLiteral("萬"));
    QCOMPARE(map.lastKey(), QStringLiteral("龟"));
    QCOMPARE(map.last(), QStringLiteral("龜"));

    QString joined;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        joined += it.key() + it.value();
    // Hashing the UTF-8 form keeps the fingerprint the same on machines of either byte order.
    const QByteArray sha = QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Sha1).toHex();
    QCOMPARE(sha, QByteArray("ac80f244e7e4598d395db6ac9a5a12bcb53d9f0d"));
}

void TstTraditional::charactersAreSingleIdeographs()
{
    const QMap<QString, QString>& map = CTranslator::m_sim2tra();
    // Both limits start at the opposite extreme, so the first value replaces them.
    ushort minValue = 0xFFFF;
    ushort maxValue = 0;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        QVERIFY2(isCjkUnit(it.key()), qPrintable(it.key()));
        QVERIFY2(isCjkUnit(it.value()), qPrintable(it.key()));
        // A pair that maps a character to itself would raise the count and convert nothing.
        QVERIFY2(it.key() != it.value(), qPrintable(it.key()));
        minValue = qMin(minValue, it.value().at(0).unicode());
        maxValue = qMax(maxValue, it.value().at(0).unicode());
    }
    // QMap sorts its keys by code unit, so the first and last key are also the lowest and highest.
    // Values come in no such order, hence the running minimum and maximum.
    QCOMPARE(map.firstKey().at(0).unicode(), ushort(0x4E07));
    QCOMPARE(map.lastKey().at(0).unicode(), ushort(0x9F9F));
    QCOMPARE(minValue, ushort(0x4E1F));
    QCOMPARE(maxValue, ushort(0x9F9C));
}

// One-to-one, no value is itself a key (so converting twice changes nothing),
// and a second fill leaves the map as it was.
void TstTraditional::mapIsOneToOneAndStable()
{
    // A copy, not a reference: it keeps the pairs as they were when the fills below touch the map
    // again.
    const QMap<QString, QString> before = CTranslator::m_sim2tra();
    QSet<QString> values;
    for (const QString& value : before) {
        QVERIFY2(!values.contains(value), qPrintable(value));
        // Were a value also a key, a second conversion would turn it into a third character.
        QVERIFY2(!before.contains(value), qPrintable(value));
        values.insert(value);
    }
    CTranslator::initList();
    CTranslator::initialize();
    QCOMPARE(CTranslator::m_sim2tra(), before);
}

void TstTraditional::lastPairOfARepeatedCharacterHolds_data()
{
    // A map holds one value per key, so of several pairs for a character one survives, and 参 must
    // end as 蓡. Reordering the list could change the winner without changing the map's size.
    QTest::addColumn<QString>("simplified");
    QTest::addColumn<QString>("traditional");
    QTest::newRow("参 three pairs") << QStringLiteral("参") << QStringLiteral("蓡");
    QTest::newRow("干 again among the last") << QStringLiteral("干") << QStringLiteral("幹");
    QTest::newRow("当 again among the last") << QStringLiteral("当") << QStringLiteral("當");
    QTest::newRow("佛") << QStringLiteral("佛") << QStringLiteral("彿");
    QTest::newRow("余") << QStringLiteral("余") << QStringLiteral("餘");
}

void TstTraditional::lastPairOfARepeatedCharacterHolds()
{
    QFETCH(QString, simplified);
    QFETCH(QString, traditional);
    // value() gives an empty string for a missing key, so a lost character fails here too.
    QCOMPARE(CTranslator::m_sim2tra().value(simplified), traditional);
}

QTEST_GUILESS_MAIN(TstTraditional)
#include "tst_traditional.moc"
