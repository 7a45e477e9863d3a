#pragma once
// The four per-account queries of the multi-account page's tabs as data:
// holdings, today's orders, cancellable orders and today's trades. A kind
// gives its function id, its request fields, its page rule, its failure
// texts, its tab and the order of its final steps; its row builder turns
// one answer row into the grid's cell texts. Pure functions.
#include "lumotrade_global.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class LUMO_EXPORT AccountQueryKind
{
public:
    enum Id { Holdings, Orders, Cancellable, Trades };
    using Field = QPair<QByteArray, QByteArray>;
    // A field of the answer row as text ("" when missing).
    using Reader = std::function<QString(const char* field)>;
    // The display text of an order-type code.
    using BsText = std::function<QString(const QString& code)>;

    Id id = Holdings;
    QByteArray funcid;
    int tab = 1;                  // the query tab that shows the grid
    bool pagesAtLeast = false;    // a next page after 200 or more rows, else exactly 200
    bool boxBeforeGrid = false;   // trades: failure box and count before the grid is published
    QString sendFailure;          // "%1": the fund id
    QString answerFailure;        // "%1": the fund id, "%2": the counter's text

    static AccountQueryKind of(Id id);

    // The request fields in order, with the account's cursor.
    QList<Field> fields(const QByteArray& fundid, const QByteArray& cursor) const;
    // True when an account whose last page had rows may ask for the next.
    bool wantsNextPage(int rows) const;

    QStringList headers() const;
    QList<int> columnKinds() const;

    // The cells of one answer row. fundid is the queried account (trades
    // take their first cell from it).
    QStringList cells(const Reader& field, const QString& fundid, const BsText& bsText) const;

    static QStringList holdingCells(const Reader& field);
    static QStringList orderCells(const Reader& field, const BsText& bsText);
    static QStringList cancellableCells(const Reader& field, const BsText& bsText);
    static QStringList tradeCells(const Reader& field, const QString& fundid, const BsText& bsText);
    // "成交类型" and "成交状态" of a "matchtype".
    static QPair<QString, QString> matchType(const QString& code);
};
