/*
 * Gives the function handlers their common steps: resolving the customer, filtering, building rows
 * and failures, and cutting results into pages. Texts meant for an answer pass through the
 * locale's codec, and failures do so on their own.
 */
#include "SimRows.h"
#include "SimWorld.h"

#include <QDate>
#include <QTextCodec>

QByteArray SimRows::local(const QString& text)
{
    return QTextCodec::codecForLocale()->fromUnicode(text);
}

void SimRows::add(SimRow& row, const char* name, const QByteArray& value)
{
    row.append({QByteArray(name), value});
}

QByteArray SimRows::value(const SimRow& row, const char* name)
{
    for (const SimField& f : row) {
        if (f.first == name)
            return f.second;
    }
    return QByteArray();
}

SimAnswer SimRows::failure(const QString& text, int code)
{
    return SimAnswer::failure(local(text), code);
}

SimAnswer SimRows::single(const SimRow& row)
{
    SimAnswer a;
    a.rows.append(row);
    return a;
}

QList<SimRow> SimRows::page(const QList<SimRow>& rows, const SimCall& call)
{
    bool ok = false;
    int count = call.field("count").toInt(&ok);
    if (!ok || count <= 0)
        count = 200;
    const QByteArray after = call.field("poststr");
    int start = 0;
    if (!after.isEmpty()) {
        // Starting at the end makes an unknown position give an empty page. With rows marked 1 to
        // 5, position "2" and count 2, start becomes 2 and rows 3 and 4 are returned. If several
        // rows share the mark, the last one counts.
        start = rows.size();
        for (int i = 0; i < rows.size(); ++i) {
            for (const SimField& f : rows.at(i)) {
                if (f.first == "poststr" && f.second == after)
                    start = i + 1;
            }
        }
    }
    return rows.mid(start, count);
}

SimAnswer SimRows::paged(const QList<SimRow>& rows, const SimCall& call)
{
    SimAnswer a;
    a.rows = page(rows, call);
    return a;
}

SimCustomer* SimRows::customerOf(SimWorld& world, const SimCall& call, SimAnswer* error)
{
    SimCustomer* c = world.book.customer(call.custid);
    if (!c) {
        *error = failure(QStringLiteral("客户不存在"));
        return nullptr;
    }
    // A call without a fund account skips the ownership check and speaks for the customer as a
    // whole.
    const QByteArray fundid = call.field("fundid");
    if (!fundid.isEmpty() && !c->ownsFundAccount(fundid)) {
        *error = failure(QStringLiteral("资金账号不正确"));
        return nullptr;
    }
    return c;
}

bool SimRows::matches(const QByteArray& wanted, const QByteArray& value)
{
    // Only an empty filter matches everything; an empty value does not match a filter that is set.
    return wanted.isEmpty() || wanted == value;
}

QByteArray SimRows::today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

QByteArray SimRows::number(qint64 n)
{
    return QByteArray::number(n);
}
