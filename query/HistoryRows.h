#pragma once
// The history query pages as data: for each page its counter function, the
// request fields in the order the counter expects them, its columns, the
// cells of one answer row, its colour column and its texts. The fee columns
// of the delivery notes and the month buttons of the statement are worked
// out here too. No widgets: the pages only wire these into their forms.
#include "lumotrade_global.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace HistoryRows {

enum Kind { Orders, Trades, Allotments, Winnings, Delivery, Statement };

// When the result label shows the loading text.
enum class Loading {
    BeforeEveryRequest,   // each page request, once the account is known
    AfterSend,            // each page request the counter took
    OnceAtQuery           // once, when the query starts
};

struct Page
{
    const char* className;     // translation context and log lines
    const char* funcid;
    const char* requestName;   // request operation, for the log line
    const char* handlerName;   // answer handler, for the log line
    const char* failedText;    // result label after a failed answer
    Loading loading;
};
LUMO_EXPORT const Page& page(Kind kind);

// Value kinds of the grid model: 1 integer, 2 decimal, 3 text.
struct Column
{
    const char* header;
    int kind;
};
LUMO_EXPORT QVector<Column> columns(Kind kind);
// The column whose value colours the whole row, -1 for none.
LUMO_EXPORT int colorColumn(Kind kind);

// What one page request carries besides the fixed values.
struct RequestValues
{
    QString windowBegin;   // "yyyyMMdd"
    QString windowEnd;
    QByteArray fundid;
    QByteArray bankcode;   // the account's, sent by the history orders page
    QByteArray moneytype;  // the statement's currency of the query
    QByteArray cursor;     // "poststr", empty on a window's first page
};
using Fields = QList<QPair<QByteArray, QByteArray>>;
LUMO_EXPORT Fields requestFields(Kind kind, const RequestValues& values);

// An answer row's field as text, empty when absent.
using FieldOf = std::function<QString(const char* name)>;
// Display text of an order-type code.
using OrderTypeText = std::function<QString(const QString& code)>;
LUMO_EXPORT QStringList row(Kind kind, const FieldOf& field, const OrderTypeText& orderType);

// 交易类别: the text of "bsflag2", or of "bsflag" when it is empty; with the
// cancel mark, 撤单 is appended when "cancelflag" is "T" in any case.
LUMO_EXPORT QString tradeKind(const FieldOf& field, const OrderTypeText& orderType, bool cancelMark);

// Delivery notes: the fee total |fundeffect - matchamt| in six significant
// digits ("0.00" without an amount and for 融券购回), the commission and the
// regulatory fees split by "fee_jsxf".
LUMO_EXPORT QString feeTotal(const QString& matchamt, const QString& fundeffect, const QString& digestname);
LUMO_EXPORT QPair<QString, QString> commissionAndFees(const QString& feeSxf, const QString& feeJsxf);

// The statement's month buttons. A step that is refused leaves valid false.
struct Range
{
    bool valid = false;
    QDateTime start;
    QDateTime end;
};
// 上个月: the whole previous month; refused when the start lies after now.
LUMO_EXPORT Range previousMonth(const QDateTime& start, const QDateTime& now);
// 下个月: the next month, up to now when it is the current one; refused
// when the start already lies in the current month or later.
LUMO_EXPORT Range nextMonth(const QDateTime& start, const QDateTime& now);

// Result label texts.
LUMO_EXPORT QString loadingText(Kind kind);
LUMO_EXPORT QString countText(Kind kind, int rows);

} // namespace HistoryRows
