#pragma once
// The cancel-order page: today's cancellable orders of the account
// ("410415", pages of 200 rows as the view scrolls to its bottom), cancelled
// checked, all, buys or sells, or one by double-click.
#include "CLumoTradePage.h"

#include "LatestRequest.h"
#include "OrderCancelBatch.h"
#include "PagedChain.h"

#include <QHash>
#include <QString>

#include <memory>

class OrderGrid;
namespace NuqTrade { class IResponse; }
namespace Qtitan { class CellClickEventArgs; }
namespace Ui { class CancelOrder; }

class LUMO_EXPORT CancelOrder : public CLumoTradePage
{
    Q_OBJECT
public:
    using StockInfo = OrderCancelBatch::StockInfo;

    CancelOrder(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CancelOrder() override;

    void SetRefreshBtnHide();
    OrderGrid* grid() const { return m_grid.get(); }
    bool isLoading() const { return m_awaited.pending(); }
    QHash<QString, StockInfo> stockInfos() const;

signals:
    void signal_sendMsg(QString msg);

public slots:
    void RefreshFormInfo() override;
    void ClearFormInfo() override;
    QString GetElementInfo() override;
    void SetElementInfo(QString info) override;
    void setCurrCustId(QString custId) override;

    void RefreshCancelOrder();
    void OnSelAll();
    void OnclickCancel(int scope);
    void OnclickedSelectSameBtn();
    void OnclickedSave();

protected:
    // A closed page sends nothing more: the rest of a running batch is dropped.
    void closeEvent(QCloseEvent* event) override;

private:
    void InitWidget();
    void InitConnect();
    void RequestCancelOrder();
    void UpdateCancelOrder(const NuqTrade::IResponse* response);
    void onMyScrollClicked(int value);
    void cellClicked(Qtitan::CellClickEventArgs* args);
    void OnDoubleClickedEntrustTable(Qtitan::CellClickEventArgs* args);
    void SetResultLoading();
    void SetResultNum(int n);
    int confirmCancel() const;

    std::unique_ptr<Ui::CancelOrder> ui;
    std::unique_ptr<OrderGrid> m_grid;
    PagedChain m_chain;
    LatestRequest m_awaited;
    int m_lastPageRows = 0;
    OrderCancelBatch* m_batch = nullptr;
};
