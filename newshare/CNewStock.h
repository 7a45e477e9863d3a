#pragma once
// The new-share subscription page (least form: its heading and the size
// taken from the element information).
#include "CLumoTradePage.h"

class PagePlaceholder;

class LUMO_EXPORT CNewStock : public CLumoTradePage
{
    Q_OBJECT
public:
    CNewStock(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CNewStock() override;

public slots:
    // Resizes the page to the JSON's "width" and "height" when both are set.
    void SetElementInfo(QString info) override;

private:
    PagePlaceholder* m_placeholder;
};
