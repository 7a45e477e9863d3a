#pragma once
// The history trades page (least form: its heading).
#include "CLumoTradePage.h"

class LUMO_EXPORT HistorySucceedTrade : public CLumoTradePage
{
    Q_OBJECT
public:
    HistorySucceedTrade(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~HistorySucceedTrade() override;
};
