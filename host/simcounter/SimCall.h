#pragma once
// Plain records passed between the counter's front, its worker and the
// function handlers.
#include <QByteArray>
#include <QList>
#include <QPair>

using SimField = QPair<QByteArray, QByteArray>;
using SimRow = QList<SimField>;

// One request as the handlers see it: its function id, the customer of the
// session that made it and its fields in the order they were set.
struct SimCall
{
    QByteArray funcid;
    QByteArray custid;
    QList<SimField> fields;
    // Set by the counter's front for a transfer: the "fundpwd" it carried
    // decoded to the customer's fund password (the value itself is wiped).
    bool fundpwdMatches = false;

    // The last value set for the field, or an empty text.
    QByteArray field(const char* name) const
    {
        for (int i = fields.size() - 1; i >= 0; --i) {
            if (fields.at(i).first == name)
                return fields.at(i).second;
        }
        return QByteArray();
    }
    bool has(const char* name) const
    {
        for (const SimField& f : fields) {
            if (f.first == name)
                return true;
        }
        return false;
    }
};

// One answer before it becomes a response object.
struct SimAnswer
{
    bool success = true;
    QByteArray errorMsg;
    int errorCode = 0;
    QList<SimRow> rows;

    static SimAnswer failure(const QByteArray& msg, int code = -1)
    {
        SimAnswer a;
        a.success = false;
        a.errorMsg = msg;
        a.errorCode = code;
        return a;
    }
};
