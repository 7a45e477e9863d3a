#pragma once
// Rules of the bank-securities transfer page that need no widget: the
// checks and the confirmation of a transfer, the bank list of a fund
// account and currency, and the cell texts of the four record grids.
#include "lumotrade_global.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class QDate;

namespace TransferRules {

// Reads one field of one answer row as text ("" when the field is missing).
using FieldReader = std::function<QString(const char* field)>;

enum Direction { BankToSecurity = 0, SecurityToBank = 1 };

// One bank account bound to a fund account, as the bank-account answer
// gives it ("sourcetype" "0" or "2").
struct BankCard
{
    QString fundid;
    QString bankname;
    QString bankcode;
    QString currencyName;
};

// The unit of the confirmation for a currency code: "0" 元, "1" 美元,
// "2" 港元, anything else nothing.
LUMO_EXPORT QString unitOf(const QString& moneyCode);
// An amount passes when its text reads as a number above 0; an empty or
// unreadable text (two points, a lone point) reads as 0.
LUMO_EXPORT bool amountAccepted(const QString& amountText);
// The summary the user confirms, values put in as they are.
LUMO_EXPORT QString confirmText(Direction direction, const QString& fundid, const QString& bankName,
                                const QString& amountText, const QString& unit);
// The text up to its first line break.
LUMO_EXPORT QString firstLine(const QString& text);
// The bank-account rows the page keeps.
LUMO_EXPORT bool keepsBankRow(const QString& sourcetype);
// The bank names of a fund account in a currency, in list order.
LUMO_EXPORT QStringList bankNamesFor(const QList<BankCard>& cards, const QString& fundid,
                                     const QString& currencyName);
// A date range passes when its end is not before its start (dates only).
LUMO_EXPORT bool rangeInOrder(const QDate& start, const QDate& end);

// Cell texts of one answer row in each record grid.
LUMO_EXPORT QStringList fundRow(const FieldReader& field, const QString& sessionFundid);
// Today's and the history grid: the same ten cells.
LUMO_EXPORT QStringList transferRow(const FieldReader& field, const QMap<QString, QString>& bankCodeToName);
LUMO_EXPORT QStringList planRow(const FieldReader& field);

// Header texts (untranslated) of the four grids.
LUMO_EXPORT QStringList fundHeaders();
LUMO_EXPORT QStringList todayHeaders();
LUMO_EXPORT QStringList planHeaders();
LUMO_EXPORT QStringList historyHeaders();

} // namespace TransferRules
