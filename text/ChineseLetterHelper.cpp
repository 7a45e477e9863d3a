/*
 * Encodes each UTF-16 unit by itself in the local code page and works from the bytes. The letter
 * path makes one number of them and finds its span in a fixed table. The syllable path makes a row
 * and cell code and looks it up in the level 1 or level 2 table. Units that fit neither are left
 * out.
 */
#include "ChineseLetterHelper.h"
#include "PinyinSyllableTable.h"

#include <algorithm>

namespace {

// Both ends belong to the span.
struct LetterSpan {
    char letter;
    int first;
    int last;
};

// GB2312 level 1 is filed in pinyin order: one span of codes per initial.
const LetterSpan kSpans[] = {
    {'A', 45217, 45252}, {'B', 45253, 45760}, {'C', 45761, 46317}, {'D', 46318, 46825},
    {'E', 46826, 47009}, {'F', 47010, 47296}, {'G', 47297, 47613}, {'H', 47614, 48118},
    {'J', 48119, 49061}, {'K', 49062, 49323}, {'L', 49324, 49895}, {'M', 49896, 50370},
    {'N', 50371, 50613}, {'O', 50614, 50621}, {'P', 50622, 50905}, {'Q', 50906, 51386},
    {'R', 51387, 51445}, {'S', 51446, 52217}, {'T', 52218, 52697}, {'W', 52698, 52979},
    {'X', 52980, 53688}, {'Y', 53689, 54480}, {'Z', 54481, 55289},
};

const char* level1Syllable(int code)
{
    using namespace PinyinSyllableTable;
    if (code < kLevel1[0].first || code > kLevel1End)
        return "";
    // Must run before the gap test, which would answer "" for a real character such as 二 at 2294.
    for (int i = 0; i < kLevel1GapCharacterCount; ++i) {
        if (kLevel1GapCharacters[i].first == code)
            return kLevel1GapCharacters[i].syllable;
    }
    // The gap list must stay sorted for the binary search.
    if (std::binary_search(kLevel1Gaps, kLevel1Gaps + kLevel1GapCount, code))
        return "";
    // Finds the first entry that starts after the code; the one before it owns the code. 1602 lies
    // between A at 1601 and AI at 1603, so it gives A. The lower bound check above ensures that
    // there is an entry before.
    const Level1Entry* next = std::upper_bound(kLevel1, kLevel1 + kLevel1Count, code,
                                               [](int c, const Level1Entry& e) { return c < e.first; });
    return (next - 1)->syllable;
}

} // namespace

bool ChineseLetterHelper::In(wchar_t lower, wchar_t upper, wchar_t value)
{
    // wchar_t is unsigned on some platforms; the casts keep negative bounds in order.
    const qint32 lo = qint32(lower);
    const qint32 hi = qint32(upper);
    const qint32 v = qint32(value);
    return lo <= v && v <= hi;
}

char ChineseLetterHelper::Convert(int code)
{
    for (const LetterSpan& span : kSpans) {
        if (In(wchar_t(span.first), wchar_t(span.last), wchar_t(code)))
            return span.letter;
    }
    if (code >= 0 && code <= 127)
        return char(code);
    return 0;
}

int ChineseLetterHelper::CodeOf(QChar unit)
{
    const QByteArray local = QString(unit).toLocal8Bit();
    if (local.size() == 2)
        return uchar(local.at(0)) * 256 + uchar(local.at(1));
    if (local.size() == 1)
        return uchar(local.at(0));
    // Convert() turns -1 into 0, so such a unit yields no letter.
    return -1;
}

QString ChineseLetterHelper::GetFirstLetter(const QString& text)
{
    if (text.isEmpty())
        return QString();
    const char letter = Convert(CodeOf(text.at(0)));
    return letter ? QString(QChar(uchar(letter))) : QString();
}

QString ChineseLetterHelper::GetFirstLetters(const QString& text)
{
    QString letters;
    for (const QChar unit : text) {
        const char letter = Convert(CodeOf(unit));
        if (letter)
            letters += QChar(uchar(letter));
    }
    return letters;
}

QString ChineseLetterHelper::GetPinyins(const QString& text)
{
    QString out;
    for (const QChar unit : text) {
        const QByteArray local = QString(unit).toLocal8Bit();
        if (local.size() != 2 || uchar(local.at(0)) < 0xA1 || uchar(local.at(1)) < 0xA1)
            continue;
        // 16160 is 160 x 100 + 160, which takes 0xA0 off both bytes: 0xB0 0xA1 gives 17600 + 161 -
        // 16160 = 1601.
        out += GetPinyin(uchar(local.at(0)) * 100 + uchar(local.at(1)) - 16160);
    }
    return out;
}

QString ChineseLetterHelper::GetPinyin(int code)
{
    using namespace PinyinSyllableTable;
    // Codes below the first wrap round to huge unsigned numbers, so one comparison checks both
    // ends, and the smallest int does not overflow.
    if (unsigned(code) - unsigned(kLevel2First) <= unsigned(kLevel2Last - kLevel2First))
        return QString::fromUtf8(kLevel2[code - kLevel2First]);
    return QString::fromUtf8(level1Syllable(code));
}
