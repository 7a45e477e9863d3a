/*
 * Turns answer fields and form values into the texts the transfer page shows, and decides its
 * yes-or-no checks. The functions here keep no state of their own between calls. Row and header
 * functions are tied by position: fundRow() to fundHeaders(), planRow() to planHeaders(), and
 * transferRow() to both todayHeaders() and historyHeaders(). A cell added, moved or dropped in one
 * needs the same change in its partner.
 */
#include "TransferRules.h"

#include "Func.h"

#include <QDate>

namespace TransferRules {

QString unitOf(const QString& moneyCode)
{
    if (moneyCode == QLatin1String("0"))
        return QStringLiteral("元");
    if (moneyCode == QLatin1String("1"))
        return QStringLiteral("美元");
    if (moneyCode == QLatin1String("2"))
        return QStringLiteral("港元");
    // With no unit the summary of confirmText() simply ends in the amount and a blank.
    return QString();
}

bool amountAccepted(const QString& amountText)
{
    bool ok = false;
    const double value = amountText.toDouble(&ok);
    // Both halves count: "1.2.3" fails on ok, "0" and "-5" are read well but fail on the value,
    // "0.01" passes.
    return ok && value > 0;
}

QString confirmText(Direction direction, const QString& fundid, const QString& bankName,
                    const QString& amountText, const QString& unit)
{
    const QString heading = direction == BankToSecurity ? QStringLiteral("[银行转券商]")
                                                        : QStringLiteral("[券商转银行]");
    // One pass: a "%" inside a value is not taken for a placeholder.
    return QStringLiteral("%1\n资金账号: %2\n转账银行: %3\n转账金额: %4 %5")
        .arg(heading, fundid, bankName, amountText, unit);
}

QString firstLine(const QString& text)
{
    const int end = text.indexOf(QLatin1Char('\n'));
    // Without a break the whole text is returned; "a\nb" has its break at 1 and gives "a", and a
    // text that begins with a break gives an empty one.
    return end < 0 ? text : text.left(end);
}

bool keepsBankRow(const QString& sourcetype)
{
    return sourcetype == QLatin1String("0") || sourcetype == QLatin1String("2");
}

QStringList bankNamesFor(const QList<BankCard>& cards, const QString& fundid, const QString& currencyName)
{
    QStringList names;
    for (const BankCard& card : cards) {
        // Both must match exactly, so currencyName has to be spelled as in the cards. Equal names
        // are not merged, and no match gives an empty list.
        if (card.fundid == fundid && card.currencyName == currencyName)
            names << card.bankname;
    }
    return names;
}

bool rangeInOrder(const QDate& start, const QDate& end)
{
    // Written as "not before" so that a range of a single day passes.
    return !(end < start);
}

QStringList fundRow(const FieldReader& field, const QString& sessionFundid)
{
    QString fundid = field("fundid");
    // Compared before the mark is added. The cell of the session's own account then reads like
    // "1001(主)" and no longer equals the bare account number.
    if (fundid == sessionFundid)
        fundid += QStringLiteral("(主)");
    // toInt() gives 0 for a missing or unreadable currency code, so such a row gets the name of
    // code 0.
    return {fundid, GetBzName(field("moneytype").toInt()), field("bankname"), ErrorPriceResult(field("fundbal")),
            field("fundavl"), field("maxdraw")};
}

QStringList transferRow(const FieldReader& field, const QMap<QString, QString>& bankCodeToName)
{
    // A bank code that is not in the map gives an empty bank cell, and the row keeps its ten
    // cells.
    return {field("sno"),
            field("fundid"),
            bankCodeToName.value(field("bankcode")),
            GetBankTranid(field("banktranid")),
            GetBzName(field("moneytype").toInt()),
            ErrorPriceResult(field("fundeffect")),
            field("operdate"),
            OpertimeFormat(field("opertime")),
            GetTransferStatus(field("status").toInt()),
            field("errormsg")};
}

namespace {

// The nine headers the today and history grids share; each caller appends its own tenth, for the
// errormsg cell. The list is returned by value, so one caller's addition does not reach the other.
QStringList transferHeaders()
{
    return {QStringLiteral("合同号"),   QStringLiteral("资金账号"), QStringLiteral("银行名称"),
            QStringLiteral("业务类型"), QStringLiteral("币种"),     QStringLiteral("转账金额"),
            QStringLiteral("成交日期"), QStringLiteral("成交时间"), QStringLiteral("处理结果")};
}

} // namespace

QStringList planRow(const FieldReader& field)
{
    // Bank and business type come as names in the answer itself, so unlike transferRow() no code
    // map is needed. The status is passed on as text, not as a number.
    return {field("sno"),
            field("sysdate"),
            field("fundid"),
            field("bankname"),
            field("banktranidname"),
            GetBzName(field("moneytype").toInt()),
            ErrorPriceResult(field("fundeffect")),
            field("plandate"),
            field("dodate"),
            field("dosno"),
            GetTransferPlanStatus(field("status")),
            field("retinfo")};
}

QStringList fundHeaders()
{
    return {QStringLiteral("资金账号"), QStringLiteral("币种"),     QStringLiteral("银行名称"),
            QStringLiteral("资金金额"), QStringLiteral("可用资金"), QStringLiteral("可取资金")};
}

QStringList todayHeaders()
{
    return transferHeaders() << QStringLiteral("附加信息");
}

QStringList historyHeaders()
{
    return transferHeaders() << QStringLiteral("错误信息");
}

QStringList planHeaders()
{
    return {QStringLiteral("计划流水号"),   QStringLiteral("计划创建日期"), QStringLiteral("资金账号"),
            QStringLiteral("银行名称"),     QStringLiteral("业务类型"),     QStringLiteral("币种"),
            QStringLiteral("转账金额"),     QStringLiteral("计划执行日期"), QStringLiteral("实际执行日期"),
            QStringLiteral("转账流水号"),   QStringLiteral("计划状态"),     QStringLiteral("处理结果")};
}

} // namespace TransferRules
