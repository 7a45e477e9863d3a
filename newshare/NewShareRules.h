#pragma once
// Rules of the new-share page that need no widget: board tags, categories
// and remarks of today's shares, the cells of the today grid, the maximum
// shown, the confirmation texts, the default quantities of the batch panel,
// the detail text of the batch order and its result text.
#include "lumotrade_global.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace NewShareRules {

// One "410225" row, its texts as the counter sent them (the name already
// converted by the translator).
struct TodayShare
{
    QString stkname;
    QString stkcode;
    QString market;
    QString fixprice;
    QString newmaxqty;
    QString newminqty;
    QString substktype;
    QString gaintype;
    QString voterighttype;
    QString vieflag;
    QString zczflag;
    QString sbstatus;
};

// The board tag appended to a share's name: from a one-character
// "substktype" of the tag table, else from the code; "" when neither gives one.
LUMO_EXPORT QString boardTag(const QString& substktype, const QString& code);
// "CDR" for the CDR kinds, else "股票".
LUMO_EXPORT QString category(const QString& substktype);
// The remarks of CDR and registration-system shares, in field order.
LUMO_EXPORT QStringList remarks(const TodayShare& share);
// The nine cells of the today grid.
LUMO_EXPORT QStringList todayCells(const TodayShare& share);
// The row of the batch panel (keys as the panel reads them).
LUMO_EXPORT QMap<QString, QString> batchRow(const TodayShare& share, const QString& secuid);
// The name without its board tag: the text before the first "(".
LUMO_EXPORT QString removeBoardTag(const QString& name);

// A text read as a base-10 whole number; anything else (empty, a decimal
// point, a sign-only text, out of range) gives 0.
LUMO_EXPORT qint64 wholeNumber(const QString& text);
// The maximum shown for a "410410" answer: "sgmaxstkqty" when it is at
// least 1 and below "maxstkqty", else "maxstkqty".
LUMO_EXPORT QString maximumText(const QString& maxstkqty, const QString& sgmaxstkqty);
// A quantity text as the spin box value, clamped to its range.
LUMO_EXPORT int spinQuantity(const QString& text);

// The notice of a single subscription, with the STAR or ChiNext line.
LUMO_EXPORT QString subscribeTip(const QString& boardTag);
LUMO_EXPORT QString subscribeConfirmation(const QString& name, const QString& price, qint64 quantity,
                                          const QString& boardTag);

// Quotas of the batch panel, in shares.
struct Quotas
{
    qint64 shanghai = 0;
    qint64 shenzhen = 0;
    qint64 star = 0;
};
// The default quantity of a batch row: the smaller of its limit and the
// quota of its board; 0 for another market.
LUMO_EXPORT qint64 defaultQuantity(const QString& market, const QString& substktype, const QString& maxqty,
                                   const Quotas& quotas);
// Price times quantity, two decimals.
LUMO_EXPORT QString amountText(const QString& price, qint64 quantity);

// One ticked row of the batch panel.
struct BatchChoice
{
    int gridRow = 0;
    QString code;
    QString name;       // with its board tag
    qint64 quantity = 0;
};
// The two confirmations' text of the ticked rows.
LUMO_EXPORT QString batchConfirmation(const QList<BatchChoice>& choices);
// Whether a tagged name belongs to ChiNext or STAR (the text of its tag).
LUMO_EXPORT bool tagIsChiNext(const QString& name);
LUMO_EXPORT bool tagIsStar(const QString& name);

// What a code of the batch needs of today's record.
struct BatchRecord
{
    QString market;
    QString stkcode;
    QString secuid;
    QString price;
};
struct BatchDetail
{
    QString detail;     // "market,code,secuid,price,qty;" per entry
    int num = 0;        // entries written
    QStringList skipped;   // codes without a record
};
// The detail of "410338": one entry per code found among the records.
LUMO_EXPORT BatchDetail batchDetail(const QHash<QString, qint64>& codes,
                                    const QHash<QString, BatchRecord>& records);
// The answer box text, the three values put in in one pass.
LUMO_EXPORT QString batchResultText(const QString& ordered, const QString& failed, const QString& errdetail);

// The amount of a winning row: the shown price times the quantity.
LUMO_EXPORT QString winningAmount(const QString& shownPrice, const QString& matchqty);

} // namespace NewShareRules
