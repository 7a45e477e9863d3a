/*
 * Checks with one table of messages that ErrorText::withoutCodes() drops numeric code groups and
 * braces and leaves the other text alone.
 */
#include "frame/ErrorText.h"

#include <QtTest>

class TestErrorText : public QObject
{
    Q_OBJECT
private slots:
    void withoutCodes_data();
    void withoutCodes();
};

void TestErrorText::withoutCodes_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("words only") << QStringLiteral("委托失败，请重试") << QStringLiteral("委托失败，请重试");
    QTest::newRow("empty") << QString() << QString();
    // The number and both bracketed numbers after it go as one group; of the braces only the signs
    // go, not the words inside.
    QTest::newRow("code group and braces")
        << QStringLiteral("-1[-150906130][251005]{资金可用数不足}") << QStringLiteral("资金可用数不足");
    QTest::newRow("code group between words")
        << QStringLiteral("委托失败100[2]可用不足") << QStringLiteral("委托失败可用不足");
    QTest::newRow("several groups") << QStringLiteral("a1[2]b-3[4][-5]c") << QStringLiteral("abc");
    // 100 and -1 stay because no bracket follows them.
    QTest::newRow("digits without brackets stay")
        << QStringLiteral("委托数量100股，价格-1") << QStringLiteral("委托数量100股，价格-1");
    QTest::newRow("brackets without leading digits stay")
        << QStringLiteral("错误[251005]") << QStringLiteral("错误[251005]");
    // The brackets must hold a number too: with words inside, neither the 7 nor the brackets go.
    QTest::newRow("a number before bracketed words stays")
        << QStringLiteral("7[证券不足]") << QStringLiteral("7[证券不足]");
    // Braces need no partner and no order to be removed.
    QTest::newRow("lone braces") << QStringLiteral("}停牌{") << QStringLiteral("停牌");
}

void TestErrorText::withoutCodes()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(ErrorText::withoutCodes(message), expected);
}

QTEST_APPLESS_MAIN(TestErrorText)
#include "tst_errortext.moc"
