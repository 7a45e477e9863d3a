#pragma once
// The account statement page (least form: its heading).
#include "CLumoTradePage.h"

class LUMO_EXPORT AccountStatement : public CLumoTradePage
{
    Q_OBJECT
public:
    AccountStatement(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~AccountStatement() override;
};
