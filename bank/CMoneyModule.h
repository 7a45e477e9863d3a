#pragma once
// The funds summary panel (least form: its heading).
#include "CLumoTradePage.h"

class PagePlaceholder;

class LUMO_EXPORT CMoneyModule : public CLumoTradePage
{
    Q_OBJECT
public:
    CMoneyModule(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CMoneyModule() override;

public slots:
    // Takes the host's element information; the panel keeps nothing of it.
    void SetElementInfo(QString info) override;

private:
    PagePlaceholder* m_placeholder;
};
