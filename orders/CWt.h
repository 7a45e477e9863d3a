#pragma once
// The ordinary and batch order page: the order part (order form beside its
// quote panel) and the orders panel with its tab bar side by side. A
// double-clicked holding reaches the order form; the hot keys of the
// settings switch the panel's tabs and cancel orders when the host installs
// the page as event filter.
#include "CLumoTradePage.h"

class CWtAndHqModule;
class CWtWidget;
struct TradeSettings;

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

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void RefreshFormInfo() override;
    bool setScreenGroup(QByteArray group) override;
    bool setMessageGroup(QByteArray group) override;
    // The inner pages follow the account the caption bar picks.
    void setCurrCustId(QString custId) override;

private:
    void InitWidget();
    void InitConnect();
    void setHLayout();
    void setVLayout();
    void removeLayout();

    CWtAndHqModule* m_pWtAndHq;
    CWtWidget* m_pWtWidget;
    const TradeSettings* m_pSettings = nullptr;
};
