#pragma once
// Counter functions of the bank transfers: bank accounts ("410601"), the
// transfer ("410605"), today's ("410608"), past ("410609") and planned
// ("410611") transfers.
#include "SimCall.h"

class SimWorld;

class SimBankFunctions
{
public:
    static SimAnswer accounts(SimWorld& w, const SimCall& call);
    static SimAnswer transfer(SimWorld& w, const SimCall& call);
    static SimAnswer today(SimWorld& w, const SimCall& call);
    static SimAnswer history(SimWorld& w, const SimCall& call);
    static SimAnswer plans(SimWorld& w, const SimCall& call);
};
