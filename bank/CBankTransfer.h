#pragma once
// The bank-securities transfer page (least form: its heading).
#include "CLumoTradePage.h"

class LUMO_EXPORT CBankTransfer : public CLumoTradePage
{
    Q_OBJECT
public:
    CBankTransfer(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CBankTransfer() override;
};
