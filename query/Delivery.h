#pragma once
// The delivery notes page (least form: its heading).
#include "CLumoTradePage.h"

class LUMO_EXPORT Delivery : public CLumoTradePage
{
    Q_OBJECT
public:
    Delivery(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~Delivery() override;
};
