#pragma once
#include "lumotrade_global.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Pinyin readings of the CJK characters U+4E00..U+9FA5 and the first
// letters of names built from them.
class LUMO_EXPORT Hanz2Piny
{
public:
    static const unsigned short kFirst = 0x4E00;
    static const unsigned short kLast = 0x9FA5;
    static const int kTableSize = kLast - kFirst + 1;
    // At most this many combinations come out of getFirstLetter.
    static const int kMaxCombinations = 256;

    // Readings of one character, each a lower-case syllable and its tone
    // digit, blank-separated; "u:" is u with diaeresis, "e^" e with
    // circumflex. Index = code point - kFirst.
    static const char* const pinyin_list_with_tone_[kTableSize];

    // The readings of c in table order; none outside the table's range, one
    // empty reading where the table has none. flag has no effect.
    static std::vector<std::string> toPinyinFromUnicode(unsigned short c, bool flag);

    // Combinations of first letters, one letter per UTF-16 unit: a character
    // of the table gives each distinct first letter of its readings, in table
    // order; any other unit (and a table character without reading) stands
    // for itself. Capped at kMaxCombinations, in that order.
    static QStringList getFirstLetter(const QString& text);

    // The first of those combinations, without building the others.
    static QString firstLetters(const QString& text);

private:
    // The distinct first letters of c's readings, in table order.
    static QString lettersOf(QChar c);
};
