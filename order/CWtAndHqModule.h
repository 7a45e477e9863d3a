#pragma once
// The order form beside the quote panel (least form: the order form, its
// side title and the element information).
#include "CLumoTradePage.h"

class CWtModule;
class PagePlaceholder;
class QPushButton;

class LUMO_EXPORT CWtAndHqModule : public CLumoTradePage
{
    Q_OBJECT
public:
    CWtAndHqModule(NuqTrade::ITrade* trade, QString params, bool compact, QWidget* parent = nullptr);
    ~CWtAndHqModule() override;

    void SetBsFlag(int side);
    void SetWtsWidget(bool batch);
    CWtModule* orderForm() const { return m_pWtModule; }

signals:
    void signal_OnDoubleClickedHolder(QString code);

public slots:
    void SetElementInfo(QString info) override;

private:
    PagePlaceholder* m_placeholder;
    CWtModule* m_pWtModule;
    QPushButton* m_pTitleButton;
    int m_side = 0;
};
