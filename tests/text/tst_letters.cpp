// First letters and pinyin syllables of GB2312 text.
#include "ChineseLetterHelper.h"

#include <QTextCodec>
#include <QtTest>

namespace {

// Sets the local code page for the lifetime of the object.
class LocalCodePage
{
public:
    // The helper gets its bytes from QString::toLocal8Bit(), which follows the codec set here. The
    // setting is global to the process, so these objects must be destroyed in the reverse order of
    // their making.
    explicit LocalCodePage(const char* name)
        : m_saved(QTextCodec::codecForLocale())
    {
        // An unknown name gives a null codec, which puts Qt back on the system's default codec.
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(name));
    }
    // Runs also when a failed QCOMPARE returns early from the test, so the next test starts from
    // the old code page.
    ~LocalCodePage() { QTextCodec::setCodecForLocale(m_saved); }

private:
    // Not owned; Qt keeps its codecs itself.
    QTextCodec* m_saved;
};

} // namespace

// Two numberings of the same characters appear here. Convert() takes first byte x 256 + second
// byte, GetPinyin() takes row x 100 + cell. 啊 has the bytes 0xB0 0xA1, so it is 176 x 256 + 161 =
// 45217 in the first and 1601 in the second.
class TstLetters : public QObject
{
    Q_OBJECT
private slots:
    void in_data();
    void in();
    void convert_data();
    void convert();
    void firstLetters_data();
    void firstLetters();
    void firstLetterLooksAtFirstCharacterOnly();
    void utf8CodePage();

    void pinyinOfCode_data();
    void pinyinOfCode();
    void level2SyllableOwnsExactlyItsCodes_data();
    void level2SyllableOwnsExactlyItsCodes();
    void pinyins_data();
    void pinyins();
    void everyLevel1CharacterHasItsLetter();
};

void TstLetters::in_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("inside");
    QTest::newRow("single point") << 5 << 5 << 5 << true;
    // Bounds are not swapped: no value is both at least 5 and at most 4.
    QTest::newRow("reversed bounds") << 5 << 4 << 5 << false;
    QTest::newRow("below") << 1 << 3 << 0 << false;
    QTest::newRow("above") << 1 << 3 << 4 << false;
    QTest::newRow("negative range") << -3 << -1 << -2 << true;
}

void TstLetters::in()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, value);
    QFETCH(bool, inside);
    QCOMPARE(ChineseLetterHelper::In(wchar_t(lower), wchar_t(upper), wchar_t(value)), inside);
}

void TstLetters::convert_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("letter");
    QTest::newRow("啊 first of A") << 45217 << int('A');
    // 45252 and 45253 are neighbours, so this row and the next pin the exact border between two
    // spans. The S/T and X/Y rows do the same.
    QTest::newRow("澳 last of A") << 45252 << int('A');
    QTest::newRow("芭 first of B") << 45253 << int('B');
    QTest::newRow("所 last of S") << 52217 << int('S');
    QTest::newRow("塌 first of T") << 52218 << int('T');
    QTest::newRow("迅 last of X") << 53688 << int('X');
    QTest::newRow("压 first of Y") << 53689 << int('Y');
    QTest::newRow("座 last of Z") << 55289 << int('Z');
    QTest::newRow("before level 1") << 45216 << 0;
    QTest::newRow("after level 1") << 55290 << 0;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("ascii") << 65 << int('A');
    QTest::newRow("del") << 127 << 127;
    // Plain codes stand for themselves up to 127. From 128 up to the first span there is no
    // letter.
    QTest::newRow("128") << 128 << 0;
    // -1 is what a character without a usable local form turns into, so it must give no letter.
    QTest::newRow("negative") << -1 << 0;
}

void TstLetters::convert()
{
    QFETCH(int, code);
    QFETCH(int, letter);
    QCOMPARE(int(ChineseLetterHelper::Convert(code)), letter);
}

void TstLetters::firstLetters_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("letters");
    QTest::newRow("empty") << "GB2312" << "" << "";
    QTest::newRow("中国abc") << "GB2312" << "中国abc" << "ZGabc";
    QTest::newRow("3a股B") << "GB2312" << "3a股B" << "3aGB";
    // The full-width comma is 0xA3AC, or 41900, below the first span at 45217.
    QTest::newRow("full-width punctuation dropped") << "GB2312" << "中，国" << "ZG";
    // 亍 is 0xD8A1, or 55457, beyond the last span's end at 55289.
    QTest::newRow("level 2 dropped") << "GB2312" << "亍行" << "X";
    // A character with several readings gives one fixed letter whatever its neighbours: 行 is X and
    // 长 is C.
    QTest::newRow("filed readings") << "GB2312" << "行长重乐" << "XCZL";
    // A NUL converts to code 0, and the letter 0 means "no letter", so it cannot be kept.
    QTest::newRow("nul dropped") << "GB2312" << QString(QChar(0)) + "a" << "a";
    // Letters are chosen by code alone. This character is not in GB2312, but its GBK code falls
    // within 45253 to 45760, the span of B.
    QTest::newRow("GBK extension inside a span") << "GBK" << "盄" << "B";
    // Only one-byte and two-byte forms get a code; four bytes end as -1 and are dropped.
    QTest::newRow("GB18030 four bytes carry no code") << "GB18030" << QString::fromUtf8("\u0100中") << "Z";
    QTest::newRow("single-byte page drops high bytes") << "ISO-8859-1" << "éa" << "a";
}

void TstLetters::firstLetters()
{
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    QFETCH(QString, letters);
    LocalCodePage page(codePage.toLatin1().constData());
    QCOMPARE(ChineseLetterHelper::GetFirstLetters(text), letters);
}

void TstLetters::firstLetterLooksAtFirstCharacterOnly()
{
    LocalCodePage page("GB2312");
    QCOMPARE(ChineseLetterHelper::GetFirstLetter("中国abc"), QString("Z"));
    // The search does not move on to 中 when the first character has no letter.
    QCOMPARE(ChineseLetterHelper::GetFirstLetter("，中"), QString());
    QCOMPARE(ChineseLetterHelper::GetFirstLetter(""), QString());
    QCOMPARE(ChineseLetterHelper::GetFirstLetter("b中"), QString("b"));
}

void TstLetters::utf8CodePage()
{
    LocalCodePage page("UTF-8");
    // In UTF-8 é is the two bytes 0xC3 0xA9, read as 195 x 256 + 169 = 50089, in the span of M. 中
    // takes three bytes and is dropped.
    QCOMPARE(ChineseLetterHelper::GetFirstLetters("é中a"), QString("Ma"));
    // The same two bytes give 195 x 100 + 169 - 16160 = 3509, a code filed under MAO.
    QCOMPARE(ChineseLetterHelper::GetPinyins("é中"), QString("MAO"));
}

void TstLetters::pinyinOfCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("syllable");
    QTest::newRow("1601") << 1601 << "A";
    QTest::newRow("1602") << 1602 << "A";
    QTest::newRow("1603") << 1603 << "AI";
    QTest::newRow("5589 last of level 1") << 5589 << "ZUO";
    // Rows end at cell 94, so 1695 is no character. It lies inside the run of BAO that goes on
    // into row 17, and the lookup answers for the run.
    QTest::newRow("1695 across a row") << 1695 << "BAO";
    QTest::newRow("1795 gap between BINGs") << 1795 << "";
    QTest::newRow("1801 second BING") << 1801 << "BING";
    QTest::newRow("2295 gap cell") << 2295 << "";
    // Some gap codes do hold a character, whose own syllable must win over the empty answer for
    // gaps.
    QTest::newRow("4808 楔 on a gap code") << 4808 << "XIE";
    QTest::newRow("2294 二 on a gap code") << 2294 << "ER";
    QTest::newRow("2288 而 on a gap code") << 2288 << "ER";
    QTest::newRow("5590") << 5590 << "";
    QTest::newRow("5600") << 5600 << "";
    QTest::newRow("5601 first of level 2") << 5601 << "CHU";
    QTest::newRow("5602 unlisted") << 5602 << "";
    QTest::newRow("8794 last of level 2") << 8794 << "ZHA";
    QTest::newRow("6328 呒") << 6328 << "M";
    QTest::newRow("6437 嗯") << 6437 << "N";
    // The table's syllables are not pure ASCII: this one ends in a lower-case ü, so it must be
    // decoded as UTF-8.
    QTest::newRow("6744 闾") << 6744 << QString::fromUtf8("L\u00fc");
    QTest::newRow("7704 恧") << 7704 << QString::fromUtf8("N\u01d6");
    QTest::newRow("6075 茈 carries a syllable") << 6075 << "CI";
    QTest::newRow("8795") << 8795 << "";
    QTest::newRow("1600") << 1600 << "";
    QTest::newRow("0") << 0 << "";
    QTest::newRow("-1") << -1 << "";
    // The extreme values check that the range test neither overflows nor reads outside a table.
    QTest::newRow("int min") << int(-2147483647 - 1) << "";
    QTest::newRow("int max") << 2147483647 << "";
}

void TstLetters::pinyinOfCode()
{
    QFETCH(int, code);
    QFETCH(QString, syllable);
    QCOMPARE(ChineseLetterHelper::GetPinyin(code), syllable);
}

void TstLetters::level2SyllableOwnsExactlyItsCodes_data()
{
    QTest::addColumn<QString>("syllable");
    // Codes must be listed in ascending order, since the scan collects them that way.
    QTest::addColumn<QList<int>>("codes");
    QTest::newRow("CHU") << "CHU" << QList<int>{5601, 5927, 6680, 6732, 7109, 7238, 7290, 7343, 8150, 8260, 8573, 8777};
    QTest::newRow("ER") << "ER" << QList<int>{5706, 6939, 7177, 7879, 8025, 8660};
    QTest::newRow("GA") << "GA" << QList<int>{6246, 7056, 7057, 7424, 7837};
    QTest::newRow("Lü") << QString::fromUtf8("L\u00fc") << QList<int>{6744, 7321, 7586, 7918, 7989, 8158};
    QTest::newRow("Nǖ") << QString::fromUtf8("N\u01d6") << QList<int>{7704, 7847, 8412};
    QTest::newRow("COU") << "COU" << QList<int>{7308, 7403, 7577};
    QTest::newRow("CEN") << "CEN" << QList<int>{6515, 6825};
    QTest::newRow("M") << "M" << QList<int>{6328};
    QTest::newRow("N") << "N" << QList<int>{6437};
    QTest::newRow("DIA") << "DIA" << QList<int>{6439};
    QTest::newRow("NOU") << "NOU" << QList<int>{8181};
}

void TstLetters::level2SyllableOwnsExactlyItsCodes()
{
    // These syllables sit on the listed level-2 codes and on no other.
    QFETCH(QString, syllable);
    QFETCH(QList<int>, codes);
    QList<int> found;
    // The scan also passes numbers that are no cell, such as 5695 to 5700, so a listed syllable
    // placed there by mistake fails the comparison.
    for (int code = 5601; code <= 8794; ++code) {
        if (ChineseLetterHelper::GetPinyin(code) == syllable)
            found << code;
    }
    QCOMPARE(found, codes);
}

void TstLetters::pinyins_data()
{
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("syllables");
    QTest::newRow("empty") << "GB2312" << "" << "";
    QTest::newRow("中国") << "GB2312" << "中国" << "ZHONGGUO";
    QTest::newRow("股票") << "GB2312" << "股票" << "GUPIAO";
    QTest::newRow("银行") << "GB2312" << "银行" << "YINXING";
    // One-byte characters are skipped here, whereas GetFirstLetters() keeps them.
    QTest::newRow("letters and digits add nothing") << "GB2312" << "A股1" << "GU";
    QTest::newRow("level 2") << "GB2312" << "呒嗯尬褛钕" << QString::fromUtf8("MNGAL\u00fcN\u01d6");
    QTest::newRow("二 on a gap code") << "GB2312" << "一二三" << "YIERSAN";
    // 丂 is 0x8140 in GBK; bytes below 0xA1 lie outside GB2312's rows and cells.
    QTest::newRow("GBK extension adds nothing") << "GBK" << "丂中" << "ZHONG";
}

void TstLetters::pinyins()
{
    QFETCH(QString, codePage);
    QFETCH(QString, text);
    QFETCH(QString, syllables);
    LocalCodePage page(codePage.toLatin1().constData());
    QCOMPARE(ChineseLetterHelper::GetPinyins(text), syllables);
}

void TstLetters::everyLevel1CharacterHasItsLetter()
{
    // Every level-1 character has a syllable, and it begins with the letter
    // of the character's span.
    LocalCodePage page("GB2312");
    QTextCodec* gb = QTextCodec::codecForName("GB2312");
    int characters = 0;
    for (int row = 16; row <= 55; ++row) {
        // Level 1 stops at cell 89 of row 55.
        for (int cell = 1; cell <= (row == 55 ? 89 : 94); ++cell) {
            // Row and cell become bytes by adding 0xA0: row 16, cell 1 gives 0xB0 0xA1.
            const char bytes[] = {char(row + 0xA0), char(cell + 0xA0)};
            const QString ch = gb->toUnicode(bytes, 2);
            const QString syllable = ChineseLetterHelper::GetPinyin(row * 100 + cell);
            // Must come before the comparison, where an empty syllable would equal a missing
            // letter.
            QVERIFY2(!syllable.isEmpty(), qPrintable(ch));
            // Checks two separate tables against each other: the syllable table through the row
            // and cell, the letter spans through the bytes.
            QCOMPARE(syllable.left(1), ChineseLetterHelper::GetFirstLetters(ch));
            ++characters;
        }
    }
    // 39 full rows of 94 and one of 89 make 3755, which shows that the loop bounds covered the
    // whole level.
    QCOMPARE(characters, 3755);
}

QTEST_GUILESS_MAIN(TstLetters)
#include "tst_letters.moc"
