/*
 * Decides which row of a stock-information answer counts and turns its fields into a board and
 * numbers. The chooser shows display names, and pickRow finds the row again by comparing the same
 * GetMarketName text, so both have to use that function. Bad number texts become 0 instead of an
 * error.
 */
#include "StockInfoRules.h"
#include "BoardRules.h"
#include "Func.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSet>

#include <cmath>
#include <limits>

QByteArray StockInfoRules::chooserTable(const QString& code, const QList<Row>& rows)
{
    QJsonArray table;
    QSet<QString> seen;
    for (const Row& r : rows) {
        if (seen.contains(r.market))
            continue;
        seen.insert(r.market);
        table.append(QJsonObject{{QStringLiteral("code"), code},
                                 {QStringLiteral("market"), GetMarketName(r.market)},
                                 {QStringLiteral("stkname"), r.stkname}});
    }
    return QJsonDocument(table).toJson(QJsonDocument::Compact);
}

int StockInfoRules::distinctMarkets(const QList<Row>& rows)
{
    QSet<QString> seen;
    for (const Row& r : rows)
        seen.insert(r.market);
    return seen.size();
}

int StockInfoRules::pickRow(const QList<Row>& rows, const QString& chosenName)
{
    if (rows.isEmpty())
        return -1;
    // With one market there is nothing to choose, so chosenName is not looked at and may be empty.
    if (rows.size() == 1 || distinctMarkets(rows) == 1)
        return 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (GetMarketName(rows.at(i).market) == chosenName)
            return i;
    }
    return -1;
}

StockInfoRules::Board StockInfoRules::boardOf(const QString& submkttype, const QString& stkrzrqflag,
                                              const QString& stk300flag)
{
    StockRow row{{QStringLiteral("stkrzrqflag"), stkrzrqflag}, {QStringLiteral("stk300flag"), stk300flag}};
    const bool named = submkttype == QLatin1String("3ASH") || submkttype == QLatin1String("0KSH")
                       || submkttype == QLatin1String("1KSH");
    // Just these three codes reach boardRulesOf; for another code the flags alone decide the tag,
    // and the code is returned unchanged.
    if (named)
        row.insert(QStringLiteral("submkttype"), submkttype);
    const BoardRules rules = boardRulesOf(row, 0);
    return {rules.tag, named ? rules.submkttype : submkttype};
}

int32_t StockInfoRules::quotePrice(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    // Truncation goes towards zero: "12.34567" becomes 123456. The range is tested on the double
    // because converting one that does not fit into int32_t is undefined.
    const double scaled = std::trunc(v * 10000.0);
    if (!std::isfinite(scaled) || scaled > double(std::numeric_limits<int32_t>::max())
        || scaled < double(std::numeric_limits<int32_t>::min()))
        return 0;
    return int32_t(scaled);
}

int64_t StockInfoRules::quoteVolume(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? int64_t(v) : 0;
}
