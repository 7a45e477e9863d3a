#pragma once
// Counter functions of the past records, each by date range and in pages:
// orders ("411511"), trades ("411513"), allotment numbers ("411518"),
// winning lots ("411519"), delivery notes ("411520") and the account
// statement ("411525").
#include "SimCall.h"

class SimWorld;

class SimHistoryFunctions
{
public:
    static SimAnswer orders(SimWorld& w, const SimCall& call);
    static SimAnswer trades(SimWorld& w, const SimCall& call);
    static SimAnswer allotments(SimWorld& w, const SimCall& call);
    static SimAnswer winnings(SimWorld& w, const SimCall& call);
    static SimAnswer delivery(SimWorld& w, const SimCall& call);
    static SimAnswer statement(SimWorld& w, const SimCall& call);
};
