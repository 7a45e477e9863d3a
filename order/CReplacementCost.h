#pragma once
// Resets the recorded cost price of one holding: the profit-and-loss cost
// or the buying cost, sent to the counter as a "410452" request.
#include "CLumoTradePage.h"
#include "SessionTicket.h"

#include <QHash>
#include <QString>

namespace Ui { class CReplacementCost; }
namespace NuqTrade { class IResponse; }

class LUMO_EXPORT CReplacementCost : public CLumoTradePage
{
    Q_OBJECT
public:
    CReplacementCost(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CReplacementCost() override;

    // Keys "profitprice", "stkCode", "stkName", "costprice", "market".
    void SetCostData(QHash<QString, QString> data);

signals:
    void signal_updatePrice(QString costPrice, QString profitPrice);

private:
    void InitWidget();
    void InitConnect();
    void OnclickRadioBtn1();
    void OnclickRadioBtn2();
    void SetPrice(QString text);
    void OnclickYesBtn();
    void OnclickNoBtn();
    void OnReqReplaceCost();
    void OnRspReplaceCost(const NuqTrade::IResponse* response);
    // The shareholder code shown, empty when there is none.
    QString shownSecuid() const;

    Ui::CReplacementCost* form;
    QHash<QString, QString> m_costData;
    QString m_costPrice;
    QString m_profitPrice;
    // The account whose holding the dialog shows: the reset goes out for it
    // only.
    SessionTicket m_ticket;
};
