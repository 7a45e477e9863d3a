#pragma once
// The history orders page (least form: its heading).
#include "CLumoTradePage.h"

class LUMO_EXPORT HistoryEntrust : public CLumoTradePage
{
    Q_OBJECT
public:
    HistoryEntrust(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~HistoryEntrust() override;
};
