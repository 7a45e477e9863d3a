#pragma once
// The cancel-order page (least form: its refresh button).
#include "CLumoTradePage.h"

class PagePlaceholder;
class QPushButton;

class LUMO_EXPORT CancelOrder : public CLumoTradePage
{
    Q_OBJECT
public:
    CancelOrder(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CancelOrder() override;

    void SetRefreshBtnHide();

public slots:
    void SetElementInfo(QString info) override;

private:
    PagePlaceholder* m_placeholder;
    QPushButton* m_refresh;
};
