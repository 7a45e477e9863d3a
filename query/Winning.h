#pragma once
// The winning lots page (least form: its heading).
#include "CLumoTradePage.h"

class LUMO_EXPORT Winning : public CLumoTradePage
{
    Q_OBJECT
public:
    Winning(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~Winning() override;
};
