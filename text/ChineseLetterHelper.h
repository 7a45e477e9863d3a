#pragma once
#include "lumotrade_global.h"

#include <QString>

// First pinyin letters and pinyin syllables of Chinese text, found from each
// character's place in GB2312 through the process's local 8-bit code page
// (letters come out only under GB2312, GBK or GB18030). No state.
class LUMO_EXPORT ChineseLetterHelper
{
public:
    ChineseLetterHelper() = delete;

    // lower <= value <= upper, as signed numbers.
    static bool In(wchar_t lower, wchar_t upper, wchar_t value);
    // Letter of a character code (first byte x 256 + second byte), the code
    // itself for 0..127, else 0.
    static char Convert(int code);
    // Letter of the first character only, or "".
    static QString GetFirstLetter(const QString& text);
    // Letters of all characters; those without a letter are left out.
    static QString GetFirstLetters(const QString& text);

    // Syllables of the text's GB2312 characters, joined, upper case.
    static QString GetPinyins(const QString& text);
    // Syllable of a row/cell code (row x 100 + cell), or "".
    static QString GetPinyin(int code);

private:
    // Character code of one UTF-16 unit's local form; -1 when it has none.
    static int CodeOf(QChar unit);
};
