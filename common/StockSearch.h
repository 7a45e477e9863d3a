#pragma once
#include "lumotrade_global.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

// The code search over the stock search list (entries "code   name,INITIALS"):
// what the order form's drop-down shows for a typed text.
//
// Digits: entries containing them; those whose code begins with 6 first when
// the text begins with 6, else last. One other character: entries containing
// it (upper-cased). Two or more: entries containing the upper-cased text,
// those beginning with 0, 3 or 6 first; within each group by the first
// position (0 to 19) of the text in the code-and-name part or the initials.
// Each group keeps the list order; at most `limit` results.
//
// In the initials mode, for two or more characters, only the position of the
// text in the initials counts (without a bound); entries that hold the text
// only in their code-and-name part follow the others of their group.
class LUMO_EXPORT StockSearch
{
public:
    enum Mode { AnyPart, InitialsOnly };
    static const int kMaxItems = 31;
    static const int kMaxPosition = 20;

    // Whether match first skips the entries whose character summary lacks
    // one of the typed characters (the results are the same either way).
    enum Prefilter { SummaryFirst, ScanAll };

    StockSearch() = default;
    explicit StockSearch(const QStringList& entries, Prefilter prefilter = SummaryFirst);
    void setEntries(const QStringList& entries);
    int size() const { return m_heads.size(); }

    // The "code   name" parts of the matches, in drop-down order.
    QStringList match(const QString& text, int limit = kMaxItems, Mode mode = AnyPart) const;

private:
    struct Spans {
        int head, headLength, rest, restLength;
    };
    template <typename Find>
    QStringList collect(const QString& text, int limit, Mode mode, Find find) const;
    template <typename Find>
    QStringList collectByInitials(int limit, Find find) const;

    QStringList m_heads;  // part before the first ","
    QStringList m_rests;  // part after it
    // ASCII image of every entry (other units as 0x01), one span per part.
    QByteArray m_keys;
    QVector<Spans> m_spans;
    // Per entry, one bit for each class of the characters it holds.
    QVector<quint64> m_classes;
    Prefilter m_prefilter = SummaryFirst;
};
