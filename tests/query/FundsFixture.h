/*
 * Builds scripted counter rows for the page and table-dialog tests and reads the results back. The
 * row builders feed SimCounter's queue; the readers turn a grid model, a label or the recorded
 * requests into plain strings, byte arrays and counts that a test can compare whole. Nothing here
 * keeps state, so the helpers can be called in any order.
 */
#pragma once
// Rows and looks shared by the tests of the funds-and-shares page and its
// table dialogs.
#include "CComDataModel.h"
#include "SimCounter.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace FundsFixture {

inline const char* custA() { return "10000001"; }
inline const char* custB() { return "10000002"; }

inline QString paramsOf(const char* custid)
{
    // The id goes into the JSON text unescaped, so it must hold no quotes or backslashes.
    return QStringLiteral(R"({"custid":"%1","needRefresh":true})").arg(QString::fromLatin1(custid));
}

// n rows of a paged answer; row i has "poststr" prefix + (first + i) and
// the fields of make(i).
template <class Make>
QList<SimCounter::Row> pagedRows(int n, int first, const QString& prefix, Make make)
{
    QList<SimCounter::Row> rows;
    for (int i = 0; i < n; ++i) {
        SimCounter::Row row = make(first + i);
        // The cursor goes in last, so a test can blank it through page.last().last(). With prefix
        // "A" and first 1, two rows carry A1 and A2.
        row.append({"poststr", SimCounter::encode(prefix + QString::number(first + i))});
        rows.append(row);
    }
    return rows;
}

inline QList<SimCounter::Row> holdings(int n, int first = 1, const QString& prefix = QString())
{
    return pagedRows(n, first, prefix, [](int i) {
        return SimCounter::row({{"stkcode", QString::number(600000 + i)}, {"stkname", QStringLiteral("股票")},
                                {"mktval", QStringLiteral("100")}, {"proincome", QStringLiteral("10")},
                                {"profitprice", QStringLiteral("9")}, {"market", QStringLiteral("1")}});
    });
}

inline QStringList column(const ComDataModel* model, int c)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->getData(r, c);
    return texts;
}

inline QStringList row(const ComDataModel* model, int r)
{
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->getData(r, c);
    return texts;
}

inline QString labelText(const QWidget* owner, const char* name)
{
    const auto* label = owner->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label yields a marker with its name, so the comparison fails readably instead of
    // dereferencing null.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QString::fromLatin1(name));
}

inline QList<QByteArray> values(const SimCounter& counter, const QByteArray& funcid, const QByteArray& field)
{
    QList<QByteArray> list;
    for (const SimCounter::Recorded& r : counter.requests()) {
        if (r.funcid != funcid)
            continue;
        for (const SimCounter::Field& f : r.fields) {
            // A field sent empty adds an empty entry; a field not sent adds none.
            if (f.first == field)
                list << f.second;
        }
    }
    return list;
}

inline int sends(const SimCounter& counter, const QByteArray& funcid)
{
    int n = 0;
    for (const SimCounter::Recorded& r : counter.requests())
        n += r.funcid == funcid ? 1 : 0;
    return n;
}

} // namespace FundsFixture
