/*
 * Finds the stock entries that contain a typed text and returns their code-and-name parts, ranked
 * for a drop-down. setEntries splits each entry at its first comma and keeps, under one shared
 * index, the two strings, a one-byte-per-unit copy of them and a 64-bit summary of their
 * characters. match chooses how one entry is tested, on the byte copy or on the QStrings, and
 * hands that test to collect, which orders the hits by the kind of text and the mode. Both tests
 * report the same positions, so the ranking does not depend on which one ran.
 */
#include "StockSearch.h"
#include "Func.h"

#include <string_view>

namespace {

// Replaces NUL, 0x01 itself and every non-ASCII unit in the byte copy, so a text with such a unit
// cannot be looked up there; keyable turns it away.
const char kOther = 0x01;

// Appends exactly one byte per UTF-16 unit, so a part's size() is also its length in the buffer
// and a byte offset is also a character position.
void appendKey(QByteArray& keys, const QString& part)
{
    for (const QChar c : part)
        keys.append(c.unicode() < 0x80 && c.unicode() > kOther ? char(c.unicode()) : kOther);
}

// True when every unit of text is plain ASCII that the key image keeps.
bool keyable(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 || c.unicode() <= kOther)
            return false;
    }
    return true;
}

// The class of a unit in an entry's summary: each digit and each letter
// (either case) a class of its own, every other unit one of 28 by its value.
int classOf(ushort unit)
{
    // Results run from 0 to 63, one per bit: '7' gives 7, 'b' and 'B' both give 11, and ',' (44)
    // gives 36 + 44 % 28 = 52. Units that share a class can only let an entry through to the real
    // search, not hide a match.
    if (unit >= '0' && unit <= '9')
        return unit - '0';
    if (unit >= 'A' && unit <= 'Z')
        return 10 + unit - 'A';
    if (unit >= 'a' && unit <= 'z')
        return 10 + unit - 'a';
    return 36 + unit % 28;
}

// One bit for every class of the units of text.
quint64 classesOf(const QString& text)
{
    quint64 classes = 0;
    for (const QChar c : text)
        classes |= quint64(1) << classOf(c.unicode());
    return classes;
}

// Each position counts from the start of its own part: head 8 and rest 2 give first() = 2, head -1
// and rest 5 give 5.
struct Hit {
    int head = -1;
    int rest = -1;
    bool any() const { return head >= 0 || rest >= 0; }
    // First position of the text in either part, or -1.
    int first() const { return head < 0 ? rest : (rest < 0 ? head : qMin(head, rest)); }
};

} // namespace

StockSearch::StockSearch(const QStringList& entries, Prefilter prefilter)
    : m_prefilter(prefilter)
{
    setEntries(entries);
}

// Replaces the whole list. Apart from m_keys, which is reached through the spans, each container
// gets one element per entry in the same order, because the search reads them all by one index.
void StockSearch::setEntries(const QStringList& entries)
{
    m_heads.clear();
    m_rests.clear();
    m_keys.clear();
    m_spans.clear();
    m_classes.clear();
    m_spans.reserve(entries.size());
    m_classes.reserve(entries.size());
    for (const QString& entry : entries) {
        const int comma = entry.indexOf(QLatin1Char(','));
        // Without a comma the whole entry becomes the head and the rest stays empty; any later
        // comma remains in the rest.
        const QString head = comma < 0 ? entry : entry.left(comma);
        const QString rest = comma < 0 ? QString() : entry.mid(comma + 1);
        Spans spans;
        spans.head = m_keys.size();
        spans.headLength = head.size();
        appendKey(m_keys, head);
        spans.rest = m_keys.size();
        spans.restLength = rest.size();
        appendKey(m_keys, rest);
        m_spans.append(spans);
        // Taken from the whole entry, so it includes the classes of both parts and the prefilter
        // cannot drop an entry that matches in either.
        m_classes.append(classesOf(entry));
        m_heads.append(head);
        m_rests.append(rest);
    }
}

// Visits the whole list before it outputs anything, since a late entry may hold the text nearer
// the start of its initials than an early one.
template <typename Find>
QStringList StockSearch::collectByInitials(int limit, Find find) const
{
    // byPosition[group][p]: entries whose initials hold the text first at p;
    // outside[group]: entries that hold it only in the code-and-name part.
    QVector<QVector<int>> byPosition[2];
    QVector<int> outside[2];
    for (int i = 0; i < m_heads.size(); ++i) {
        const Hit hit = find(i);
        if (!hit.any())
            continue;
        const QChar lead = m_heads.at(i).isEmpty() ? QChar() : m_heads.at(i).at(0);
        const int g = lead == QLatin1Char('0') || lead == QLatin1Char('3') || lead == QLatin1Char('6') ? 0 : 1;
        if (hit.rest < 0) {
            outside[g].append(i);
            continue;
        }
        // Positions have no upper bound here, so the buckets grow as needed: a first hit at 4
        // creates buckets 0 to 4.
        if (byPosition[g].size() <= hit.rest)
            byPosition[g].resize(hit.rest + 1);
        byPosition[g][hit.rest].append(i);
    }
    QStringList out;
    for (int g = 0; g < 2; ++g) {
        // As the last bucket these come after every position of their own group, yet before the
        // next group.
        byPosition[g].append(outside[g]);
        for (const QVector<int>& bucket : byPosition[g]) {
            for (int i : bucket) {
                if (out.size() >= limit)
                    return out;
                out.append(m_heads.at(i));
            }
        }
    }
    return out;
}

template <typename Find>
QStringList StockSearch::collect(const QString& text, int limit, Mode mode, Find find) const
{
    QStringList out;
    const int n = m_heads.size();
    // Has to precede the ranking below, which stops on out.size() == limit; a negative limit would
    // never meet that.
    if (limit <= 0)
        return out;
    if (StringIsPureDigital(text)) {
        // Typing "60" with a limit of 2 on 000600, 600000, 601600 gives 600000 and 601600; 000600
        // waits in later and is used only if out has room left.
        const bool sixFirst = text.startsWith(QLatin1Char('6'));
        QStringList later;
        for (int i = 0; i < n && out.size() < limit; ++i) {
            if (!find(i).any())
                continue;
            const bool six = m_heads.at(i).startsWith(QLatin1Char('6'));
            (six == sixFirst ? out : later).append(m_heads.at(i));
        }
        for (int i = 0; i < later.size() && out.size() < limit; ++i)
            out.append(later.at(i));
        return out;
    }
    if (text.size() == 1) {
        for (int i = 0; i < n && out.size() < limit; ++i) {
            if (find(i).any())
                out.append(m_heads.at(i));
        }
        return out;
    }
    if (mode == InitialsOnly)
        return collectByInitials(limit, find);
    // buckets[group][position]: entry indexes in list order.
    QVector<int> buckets[2][kMaxPosition];
    for (int i = 0; i < n; ++i) {
        const int p = find(i).first();
        // A first hit at position 20 or beyond leaves the entry out of the results instead of
        // ranking it last.
        if (p < 0 || p >= kMaxPosition)
            continue;
        // An empty head yields a null QChar, which places the entry in the second group.
        const QChar lead = m_heads.at(i).isEmpty() ? QChar() : m_heads.at(i).at(0);
        const bool early = lead == QLatin1Char('0') || lead == QLatin1Char('3') || lead == QLatin1Char('6');
        buckets[early ? 0 : 1][p].append(i);
        if (early && p == 0 && buckets[0][0].size() >= limit)
            break;  // nothing can come before these
    }
    for (auto& group : buckets) {
        for (const QVector<int>& bucket : group) {
            for (int i : bucket) {
                if (out.size() == limit)
                    return out;
                out.append(m_heads.at(i));
            }
        }
    }
    return out;
}

QStringList StockSearch::match(const QString& typed, int limit, Mode mode) const
{
    const QString text = StringIsPureDigital(typed) ? typed : typed.toUpper();
    // An entry holds the text only if it holds every class of its units.
    const quint64 wanted = m_prefilter == SummaryFirst ? classesOf(text) : 0;
    const quint64* classes = m_classes.constData();
    if (keyable(text) && !text.contains(QLatin1Char(','))) {
        const QByteArray needleBytes = text.toLatin1();
        // The view does not own its bytes, so needleBytes has to live until collect returns.
        const std::string_view needle(needleBytes.constData(), size_t(needleBytes.size()));
        const char* keys = m_keys.constData();
        return collect(text, limit, mode, [&](int i) {
            Hit hit;
            // A bit left over is a class the text needs and the entry lacks: "6A" wants bits 6 and
            // 10, so an entry without an A is skipped unread. Under ScanAll wanted is 0 and
            // nothing is skipped here.
            if (wanted & ~classes[i])
                return hit;
            const Spans& s = m_spans.at(i);
            const std::string_view head(keys + s.head, size_t(s.headLength));
            const std::string_view rest(keys + s.rest, size_t(s.restLength));
            const size_t h = head.find(needle);
            const size_t r = rest.find(needle);
            hit.head = h == std::string_view::npos ? -1 : int(h);
            hit.rest = r == std::string_view::npos ? -1 : int(r);
            return hit;
        });
    }
    // Used for texts whose units the byte copy cannot tell apart, such as Chinese characters.
    return collect(text, limit, mode, [&](int i) {
        Hit hit;
        if (wanted & ~classes[i])
            return hit;
        hit.head = m_heads.at(i).indexOf(text);
        hit.rest = m_rests.at(i).indexOf(text);
        return hit;
    });
}
