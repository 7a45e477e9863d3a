#pragma once
// The allotment numbers page (least form: its heading).
#include "CLumoTradePage.h"

class LUMO_EXPORT PairNum : public CLumoTradePage
{
    Q_OBJECT
public:
    PairNum(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~PairNum() override;
};
