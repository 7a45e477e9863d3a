#pragma once
// The funds-and-shares page: the current account's money in a strip of
// labels and its holdings in a grid with the profit ratio and position share
// of each holding; four buttons open the total-asset, repurchase and
// holdings-summary tables and the field meanings in container dialogs.
#include "CLumoTradePage.h"

#include "LatestRequest.h"
#include "PagedChain.h"

#include <QSize>

#include <memory>

namespace Ui { class CapitalStock; }
namespace NuqTrade { class IResponse; }
class QLabel;
class QueryGrid;

class LUMO_EXPORT CapitalStock : public CLumoTradePage
{
    Q_OBJECT
public:
    CapitalStock(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CapitalStock() override;

    // Queries money, total assets and holdings again; nothing while a
    // holdings load is under way.
    void RefreshFormInfo() override;
    // A new customer abandons a running load (its answers are dropped) and
    // refreshes for that customer.
    void setCurrCustId(QString custId) override;

    void SetResultLoading();
    void SetResultNum(int n);

public slots:
    void OnRspMoneyInfo(const NuqTrade::IResponse* response);
    void OnRspTotal(const NuqTrade::IResponse* response);
    void OnRspHolder(const NuqTrade::IResponse* response);

private:
    void InitList();
    void InitMainView();
    void InitConnect();

    // Each returns false when the page was deleted while a prompt was open.
    bool OnReqMoneyInfo();
    bool OnReqTotal();
    bool OnReqHolder();

    void OnclickedRefreshBtn();
    void OnclickTotalAssetBtn();
    void OnclickBuyBackBtn();
    void OnclickStockBtn();
    void OnclickedFieldsMeanBtn();

    // Idle again: 刷新 enabled, the next refresh starts a new load.
    void endLoad();
    void abandonLoad();
    // The position share of the rows shown, after the total has changed.
    void updatePositions();
    // The params of a dialog: those of the page for its current customer.
    QString dialogParams() const;
    void openDialog(QWidget* content, const QString& title, const QSize& size, bool fixedSize);
    template <class Table> void openTable(const QString& title);
    QList<QLabel*> moneyLabels() const;

    Ui::CapitalStock* ui;
    std::unique_ptr<QueryGrid> m_grid;
    // The holdings load: the cursor sent, the rows so far and when it ends.
    PagedChain m_chain;
    double m_totalAsset = 0;
    bool m_ready = true;
    // Bumped by every refresh and abandoned load; a refresh that finds it
    // changed after a prompt stops there.
    int m_generation = 0;
    LatestRequest m_moneyRequest;
    LatestRequest m_totalRequest;
    LatestRequest m_holdRequest;
};
