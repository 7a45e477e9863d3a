#pragma once
// The funds-and-shares page (least form: its heading).
#include "CLumoTradePage.h"

class LUMO_EXPORT CapitalStock : public CLumoTradePage
{
    Q_OBJECT
public:
    CapitalStock(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CapitalStock() override;
};
