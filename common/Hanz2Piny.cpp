/*
 * Looks up pinyin readings in a table indexed by code point minus kFirst, so a range check with
 * inTable comes before each lookup. toPinyinFromUnicode splits an entry into whole readings, while
 * the other methods take only the letter that starts a reading. getFirstLetter multiplies those
 * letters out across the text; firstLetters keeps the first one for each character.
 */
#include "Hanz2Piny.h"

namespace {

bool inTable(ushort c)
{
    return c >= Hanz2Piny::kFirst && c <= Hanz2Piny::kLast;
}

} // namespace

std::vector<std::string> Hanz2Piny::toPinyinFromUnicode(unsigned short c, bool flag)
{
    Q_UNUSED(flag)
    std::vector<std::string> readings;
    if (!inTable(c))
        return readings;
    const std::string text = pinyin_list_with_tone_[c - kFirst];
    std::string::size_type start = 0;
    for (;;) {
        // An entry without a blank is pushed whole in one pass, which is how an empty entry yields
        // one empty reading.
        const std::string::size_type blank = text.find(' ', start);
        readings.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    return readings;
}

QString Hanz2Piny::lettersOf(QChar c)
{
    if (!inTable(c.unicode()))
        return QString(c);
    QString letters;
    const char* text = pinyin_list_with_tone_[c.unicode() - kFirst];
    // Set at the start and after each blank, so only the first letter of a reading is looked at:
    // "zhong1 chong2" gives "zc", "hao3 hao4" just "h".
    bool atStart = true;
    for (const char* p = text; *p; ++p) {
        if (*p == ' ') {
            atStart = true;
        } else if (atStart) {
            atStart = false;
            if (!letters.contains(QLatin1Char(*p)))
                letters += QLatin1Char(*p);
        }
    }
    return letters.isEmpty() ? QString(c) : letters;
}

QStringList Hanz2Piny::getFirstLetter(const QString& text)
{
    QStringList combinations;
    for (const QChar c : text) {
        const QString letters = lettersOf(c);
        QStringList next;
        // lettersOf never returns an empty string, so only the first character finds the list
        // empty.
        if (combinations.isEmpty()) {
            for (const QChar l : letters)
                next << QString(l);
        } else {
            for (const QString& head : qAsConst(combinations)) {
                // Letters "ab" then "cd" give ac, ad, bc, bd. Nine characters of two letters each
                // would make 512, so both loops stop at the cap.
                if (next.size() == kMaxCombinations)
                    break;
                for (const QChar l : letters) {
                    if (next.size() == kMaxCombinations)
                        break;
                    next << head + l;
                }
            }
        }
        combinations.swap(next);
    }
    return combinations;
}

QString Hanz2Piny::firstLetters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!inTable(c.unicode())) {
            out += c;
            continue;
        }
        // An empty entry begins with its terminating zero, and the character then stands for
        // itself.
        const char first = *pinyin_list_with_tone_[c.unicode() - kFirst];
        out += first ? QChar(QLatin1Char(first)) : c;
    }
    return out;
}
