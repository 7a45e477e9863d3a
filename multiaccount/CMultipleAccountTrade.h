#pragma once
// The multi-account order page (least form: the side with its button,
// quantity label and order type).
#include "CLumoTradePage.h"

class PagePlaceholder;
class QLabel;
class QPushButton;

class LUMO_EXPORT CMultipleAccountTrade : public CLumoTradePage
{
    Q_OBJECT
public:
    CMultipleAccountTrade(NuqTrade::ITrade* trade, QString params, bool flag, QWidget* parent = nullptr);
    ~CMultipleAccountTrade() override;

    // 0 buy, 1 sell; any other value is only kept.
    void SetBsFlag(int side);
    int side() const { return m_side; }
    QString bsflag() const { return m_bsflag; }

public slots:
    void SetElementInfo(QString info) override;

private:
    void setupAccountTable();

    PagePlaceholder* m_placeholder;
    QPushButton* m_orderButton;
    QLabel* m_quantityLabel;
    bool m_flag;
    int m_side = 0;
    QString m_bsflag;
};
