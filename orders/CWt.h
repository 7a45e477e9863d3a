#pragma once
// The ordinary and batch order page: the order form with quote panel beside
// the orders panel (least form).
#include "CLumoTradePage.h"

class CWtAndHqModule;
class CWtWidget;
class PagePlaceholder;

class LUMO_EXPORT CWt : public CLumoTradePage
{
    Q_OBJECT
public:
    // side 0 buy, 1 sell.
    CWt(NuqTrade::ITrade* trade, QString params, int side, QWidget* parent = nullptr);
    ~CWt() override;

    // True turns the order form into the batch (split) order form.
    void SetWtsWidget(bool batch);
    CWtAndHqModule* orderPart() const { return m_pWtAndHq; }
    CWtWidget* ordersPanel() const { return m_pWtWidget; }

private:
    PagePlaceholder* m_placeholder;
    CWtAndHqModule* m_pWtAndHq;
    CWtWidget* m_pWtWidget;
};
