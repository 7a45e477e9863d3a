#pragma once
// The funds summary panel ("md_zjzj"): the account's name and fund account,
// the currency of the figures, total assets, market value, available,
// withdrawable and balance amounts and the cash product, with an eye button
// that masks them. It paints its own caption strip and frame.
#include "CLumoTradePage.h"
#include "LatestRequest.h"

#include <memory>

namespace Ui { class CMoneyModule; }
namespace NuqTrade { class IResponse; }

class LUMO_EXPORT CMoneyModule : public CLumoTradePage
{
    Q_OBJECT
public:
    CMoneyModule(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CMoneyModule() override;

    void RefreshFormInfo() override;
    QString GetElementInfo() override;
    // Takes the host's element information; the panel keeps nothing of it.
    void SetElementInfo(QString info) override;
    // A switch to another session forgets the answers still due.
    void setCurrCustId(QString custId) override;

    // Toggles the masking; the new value of "amounts shown".
    bool SetVisible();
    bool amountsShown() const { return m_amountsShown; }

    // The style of a currency label, marked (blue) or not (grey).
    static QString currencyStyle(bool marked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnRefresh();
    // Each sends its query; false when the panel went away meanwhile.
    bool OnReqMoneyInfo();
    bool OnReqTotal();
    void OnRspMoneyInfo(const NuqTrade::IResponse* response);
    void OnRspTotal(const NuqTrade::IResponse* response);
    void IsNotVisable();
    void IsVisable();
    void SetMoneyType(const QString& moneytype);
    void showName(const QString& fundText);

    std::unique_ptr<Ui::CMoneyModule> ui;
    bool m_amountsShown = true;
    QString m_totalText;
    QString m_canUseText;
    QString m_canGetText;
    QString m_marketValueText;
    QString m_remainText;
    QString m_cashText;
    LatestRequest m_moneyRequest;
    LatestRequest m_totalRequest;
};
