#pragma once
// The simulated counter's state: market and accounts behind one lock. The
// worker thread answers from it; the GUI thread reads it for the sessions
// and the tests.
#include "SimBook.h"
#include "SimMarket.h"

#include <QMutex>

class SimWorld
{
public:
    SimWorld() : book(&market) {}
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    mutable QMutex mutex;
    SimMarket market;
    SimBook book;
};
