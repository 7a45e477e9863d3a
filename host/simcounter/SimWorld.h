#pragma once
// The simulated counter's state: market, accounts, bank accounts, new
// shares and past records behind one lock. The worker thread answers from
// it; the GUI thread reads it for the sessions and the tests.
#include "SimBank.h"
#include "SimBook.h"
#include "SimHistory.h"
#include "SimMarket.h"
#include "SimNewShares.h"

#include <QMutex>

class SimWorld
{
public:
    SimWorld() : book(&market), bank(&book) {}
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    mutable QMutex mutex;
    SimMarket market;
    SimBook book;
    SimBank bank;
    SimNewShares newShares;
    SimHistory history;
};
