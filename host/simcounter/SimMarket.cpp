/*
 * Builds a list of securities from text files and moves their quotes at random. Loading parses a
 * record, classifies it by the prefix of its code and appends it, so a stored security already has
 * its market, type and opening quotes. The lookups return pointers into that same list, and the
 * price step changes it in place. A new load clears the list, so pointers obtained earlier must
 * not be kept across it.
 */
#include "SimMarket.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace {

bool startsWithAny(const QByteArray& code, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes) {
        if (code.startsWith(p))
            return true;
    }
    return false;
}

// The prefix decides the market as well as the type: a "900" code moves to market "D", so a lookup
// under "1" does not find it. Among the bond prefixes only "11" gets the 20 percent limit: 113001
// gets 20, 019547 gets 10.
void classifyShanghai(SimSecurity* s)
{
    const QByteArray& c = s->code;
    s->market = "1";
    if (c.startsWith("688") || c.startsWith("689")) {
        s->submkttype = c.startsWith("689") ? "1KSH" : "0KSH";
        s->limitPercent = 20;
    } else if (c.startsWith("900")) {
        s->market = "D";
        s->moneytype = "1";
        s->decimals = 3;
    } else if (startsWithAny(c, {"50", "51", "52", "56", "58"})) {
        s->stktype = "L";
        s->decimals = 3;
    } else if (startsWithAny(c, {"11", "01", "02", "13"})) {
        s->stktype = "8";
        s->bondintr = 0.35;
        s->decimals = 3;
        s->limitPercent = c.startsWith("11") ? 20 : 10;
    }
}

void classifyShenzhen(SimSecurity* s)
{
    const QByteArray& c = s->code;
    s->market = "2";
    if (c.startsWith("300") || c.startsWith("301")) {
        s->submkttype = "0003";
        s->limitPercent = 20;
    } else if (c.startsWith("200")) {
        s->market = "H";
        s->moneytype = "2";
    } else if (startsWithAny(c, {"15", "16", "18"})) {
        s->stktype = "L";
        s->decimals = 3;
    } else if (startsWithAny(c, {"10", "11", "12"})) {
        s->stktype = "8";
        s->bondintr = 0.42;
        s->decimals = 3;
        s->limitPercent = c.startsWith("12") ? 20 : 10;
    }
}

} // namespace

// The fixed seed makes the random draws the same on every run, so the same lists and the same
// number of steps give the same quotes.
SimMarket::SimMarket() : m_random(20240101u) {}

bool SimMarket::classify(const QByteArray& exchange, SimSecurity* s)
{
    if (s->code.size() != 6 || s->preClose <= 0)
        return false;
    s->submkttype = "0000";
    s->stktype = "0";
    s->moneytype = "0";
    if (exchange == "sh")
        classifyShanghai(s);
    else
        classifyShenzhen(s);
    // Runs after the board rules, because it narrows only a limit still at 10: a 688 code with ST
    // in its name keeps its 20 percent.
    if (s->name.contains(QLatin1String("ST")) && s->stktype == "0" && s->limitPercent == 10)
        s->limitPercent = 5;
    s->preClose = s->round(s->preClose);
    s->open = s->last = s->high = s->low = s->preClose;
    return true;
}

void SimMarket::load(const QString& folder)
{
    m_securities.clear();
    readFile(folder + QStringLiteral("/sz_stkinfo.txt"), "sz");
    readFile(folder + QStringLiteral("/sh_stkinfo.txt"), "sh");
    readFile(folder + QStringLiteral("/sz_stkother.txt"), "sz");
    readFile(folder + QStringLiteral("/sh_stkother.txt"), "sh");
}

// Records "code,name,previous close[,flags]" separated by ";"; the flags
// hold "R" (margin trading), "300" (index member) and "I" (an index).
void SimMarket::readFile(const QString& path, const QByteArray& exchange)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QStringList records = in.readLine().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& record : records) {
            const QStringList f = record.split(QLatin1Char(','));
            if (f.size() < 3)
                continue;
            SimSecurity s;
            s.code = f.at(0).trimmed().toLatin1();
            s.name = f.at(1).trimmed();
            s.preClose = f.at(2).toDouble();
            // A record of three parts yields empty flags here, which leaves all three marks false.
            const QString flags = f.value(3);
            s.marginable = flags.contains(QLatin1Char('R'));
            s.index300 = flags.contains(QLatin1String("300"));
            s.index = flags.contains(QLatin1Char('I'));
            // The first record of a market and code wins, so the order of the files in load
            // matters. The same code may stand once per market, as 000001 in both "1" and "2".
            if (classify(exchange, &s) && !find(s.market, s.code))
                m_securities.append(s);
        }
    }
}

const SimSecurity* SimMarket::find(const QByteArray& market, const QByteArray& code) const
{
    for (const SimSecurity& s : m_securities) {
        if (s.code == code && (market.isEmpty() || s.market == market))
            return &s;
    }
    return nullptr;
}

QList<const SimSecurity*> SimMarket::findCode(const QByteArray& code) const
{
    QList<const SimSecurity*> found;
    for (const SimSecurity& s : m_securities) {
        if (s.code == code)
            found.append(&s);
    }
    return found;
}

// Every price moves by up to three ticks, within its limits.
void SimMarket::step()
{
    for (SimSecurity& s : m_securities) {
        // Draws 0 to 6 and shifts them to -3 to 3; with a tick of 0.01, a price of 10.00 lands
        // between 9.97 and 10.03 before the limits apply.
        const int ticks = m_random.bounded(7) - 3;
        const double moved = s.round(s.last + ticks * s.tick());
        s.last = std::min(s.upPrice(), std::max(s.downPrice(), moved));
        s.high = std::max(s.high, s.last);
        s.low = std::min(s.low, s.last);
    }
}
