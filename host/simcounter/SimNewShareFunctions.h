#pragma once
// Counter functions of new shares: today's list ("410225"), the quotas
// ("410224"), and the maximum and the subscription, which come as
// "410410" and "410411" on a new share's code.
#include "SimCall.h"

class SimWorld;
struct SimNewShare;

class SimNewShareFunctions
{
public:
    static SimAnswer today(SimWorld& w, const SimCall& call);
    static SimAnswer quotas(SimWorld& w, const SimCall& call);
    static SimAnswer maxQty(SimWorld& w, const SimCall& call, const SimNewShare& share);
    static SimAnswer subscribe(SimWorld& w, const SimCall& call, const SimNewShare& share);
};
