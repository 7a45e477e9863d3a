#pragma once
// Helpers of the function handlers: texts in the local code page, rows,
// failures, paging and the customer a request speaks for.
#include "SimCall.h"

#include <QString>

class SimWorld;
struct SimCustomer;

class SimRows
{
public:
    static QByteArray local(const QString& text);
    static void add(SimRow& row, const char* name, const QByteArray& value);
    static QByteArray value(const SimRow& row, const char* name);   // empty when absent
    static SimAnswer failure(const QString& text, int code = -1);
    static SimAnswer single(const SimRow& row);
    // Rows after the one whose "poststr" equals the call's "poststr", at most
    // the call's "count" (200 when absent); none after an unknown "poststr".
    static QList<SimRow> page(const QList<SimRow>& rows, const SimCall& call);
    static SimAnswer paged(const QList<SimRow>& rows, const SimCall& call);
    // The customer of the session; a fund account given with the request
    // must be the customer's own. Null with *error set otherwise.
    static SimCustomer* customerOf(SimWorld& world, const SimCall& call, SimAnswer* error);
    static bool matches(const QByteArray& wanted, const QByteArray& value);
    static QByteArray today();
    static QByteArray number(qint64 n);
};
