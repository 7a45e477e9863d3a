#pragma once
// The single-account buy or sell order form (least form: side, stock text
// and element information; the order entry itself comes with its screen).
#include "CLumoTradePage.h"

class PagePlaceholder;
class QPushButton;

class LUMO_EXPORT CWtModule : public CLumoTradePage
{
    Q_OBJECT
public:
    CWtModule(NuqTrade::ITrade* trade, QString params, bool compact, QWidget* parent = nullptr);
    ~CWtModule() override;

    // 0 buy form, 1 sell form; other values only keep the side.
    void SetBsFlag(int side);
    int side() const { return m_side; }
    bool isCompact() const { return m_compact; }
    // The stock the host gives in the parameters.
    void SetStockInfo(QString params);
    void SetWtsWidget(bool batch);
    bool isBatch() const { return m_batchMode; }

signals:
    void signal_setStockToHqpk(QString stk, QString mkt);

public slots:
    void SetElementInfo(QString info) override;
    void OnDoubleClickedHoldTable(QString code);

private:
    PagePlaceholder* m_placeholder;
    QPushButton* m_orderButton;
    int m_side = 0;
    bool m_compact;
    bool m_batchMode = false;
};
