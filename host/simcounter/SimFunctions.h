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

private:
    static const QHash<QByteArray, Handler>& table();
};
