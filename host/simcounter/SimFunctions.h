#pragma once
// The counter functions of the simulated counter, one handler per function
// id. A handler runs with the world locked and returns the whole answer.
#include "SimCall.h"

#include <QHash>

class SimWorld;

class SimFunctions
{
public:
    using Handler = SimAnswer (*)(SimWorld& world, const SimCall& call);

    // The answer of the function, or a failure for an unknown function id.
    static SimAnswer answer(SimWorld& world, const SimCall& call);
    static bool knows(const QByteArray& funcid);

    // Rows after the one whose "poststr" equals the call's "poststr", at most
    // the call's "count" (200 when absent).
    static QList<SimRow> page(const QList<SimRow>& rows, const SimCall& call);

private:
    static const QHash<QByteArray, Handler>& table();
};
