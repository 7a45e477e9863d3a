#pragma once
// The holdings / today's orders / today's trades panel (least form: the
// single-table choice, its heading and the hidden controls).
#include "CLumoTradePage.h"

class PagePlaceholder;
class QCheckBox;
class QPushButton;

class LUMO_EXPORT CWtWidget : public CLumoTradePage
{
    Q_OBJECT
public:
    enum Table { HoldTable = 0, EntrustTable = 1, TradeTable = 2 };

    CWtWidget(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CWtWidget() override;

    void OnlyDisplayHold(QString text);
    void OnlyDisplayEntrust(QString text);
    void OnlyDisplayTrade(QString text);
    // Hides the refresh button and the display check box.
    void HideCheckBoxs();

    int currentTable() const { return m_table; }
    bool isSingleTable() const { return m_singleTable; }

signals:
    void signal_OnDoubleClickedHoldTable(QString code);

public slots:
    void SetElementInfo(QString info) override;

private:
    void displayOnly(Table table, const QString& call, const QString& text);

    PagePlaceholder* m_placeholder;
    QPushButton* m_refresh;
    QCheckBox* m_display;
    int m_table = HoldTable;
    bool m_singleTable = false;
};
