#pragma once
// The orders panel: the account's holdings, today's orders (all of them or
// only the cancellable ones) and today's trades on a stack, each queried in
// pages of 200 rows; double-clicks, the check column, the cancel buttons and,
// inside the ordinary order page, a tab bar with the user's hot keys.
#include "CLumoTradePage.h"

#include "CancelChoice.h"
#include "LatestRequest.h"
#include "OrderCancelBatch.h"
#include "PagedChain.h"

#include <QHash>
#include <QString>

#include <memory>

class OrderGrid;
class CSwitchEx;
class QLabel;
class SwitchItem;
struct TradeSettings;
namespace NuqTrade { class IResponse; }
namespace Qtitan { class CellClickEventArgs; }
namespace Ui { class CWtWidget; }

class LUMO_EXPORT CWtWidget : public CLumoTradePage
{
    Q_OBJECT
public:
    enum Table { HoldTable = 0, EntrustTable = 1, TradeTable = 2 };
    using StockInfo = OrderCancelBatch::StockInfo;

    CWtWidget(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CWtWidget() override;

    // Display modes of the single-table modules.
    void OnlyDisplayHold(QString title);
    void OnlyDisplayEntrust(QString title);
    void OnlyDisplayTrade(QString title);
    // Hides 只显示可撤 and 刷新.
    void HideCheckBoxs();

    // The tab bar of the ordinary order page.
    void SetTabBarWidget();
    void ChangeStackWidget(int index);
    // A hot key: the tab, and with the orders tab the cancel scope.
    void SelectTabBarWidget(int tab, int scope);
    void RefreshShortCutText();
    // The eight hot-key texts of the settings, in their order; empty
    // without a settings record.
    static QStringList hotKeyTexts(const TradeSettings* settings);

    int shownTable() const;
    // True while no answer of that table is awaited.
    bool isIdle(Table table) const;
    QHash<QString, StockInfo> stockInfos() const;
    OrderGrid* grid(Table table) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signal_OnDoubleClickedHoldTable(QString code);
    void signal_sendMsg(QString msg);

public slots:
    void RefreshFormInfo() override;
    void ClearFormInfo() override;
    QString GetElementInfo() override;
    void SetElementInfo(QString info) override;
    void setCurrCustId(QString custId) override;

    void OnclickedHoldBtn();
    void OnclickedEntrustBtn();
    void OnclickedTradeBtn();
    void OnclickedRefreshBtn();
    void SetAutoRefreshTable();
    void OnclickedDisplayCheck(bool checked);
    void LoadMoreData(int value);
    // The four cancel buttons, each with its scope.
    void OnclickCancel(int scope);
    // The hot keys' cancellation: every row of the model.
    void OnclickCancel2(int scope);
    void OnclickedSelectSameBtn();
    void OnclickedSelectAll();
    void OnclickExportExcel();
    void HandleRspTimeOut();

protected:
    // A closed page sends nothing more: the rest of a running batch is dropped.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Load
    {
        PagedChain chain;
        LatestRequest awaited;
        int lastPageRows = 0;
        bool cancellableView = false;   // the orders request awaited is "410415"
    };

    void InitWidget();
    void InitConnect();
    void initDrawToolTips();
    void wrapEntrustTools();
    void showAccountRemarks();
    void displayOnly(Table table, const QString& title);
    void showTable(Table table);
    void startLoad(Table table);
    // Sends one page of the table; false when nothing went out.
    bool sendPage(Table table);
    void onAnswer(Table table, const NuqTrade::IResponse* response);
    void onHoldAnswer(const NuqTrade::IResponse* response);
    void onOrdersAnswer(const NuqTrade::IResponse* response, bool cancellableView);
    void onTradesAnswer(const NuqTrade::IResponse* response);
    void cellClicked(Qtitan::CellClickEventArgs* args);
    void OnDoubleClickedHoldTable(Qtitan::CellClickEventArgs* args);
    // A double-clicked holding: the order form's stock, and the group's.
    void holdingChosen(const QString& code, const QString& marketName);
    void sendPanelMessage(const QString& code, const QString& marketName);
    void sendCartionBarEnable(bool status);
    // The caption bar's account selector, locked while holdings load.
    void lockHolder(bool locked);
    void forgetLoads();
    void afterLoadStart(Table table);
    void setResultNum(Table table, int n);
    void SetResultLoading();
    QLabel* resultLabel(Table table) const;
    int confirmCancel() const;
    void cancel(int scope, CancelChoice::Road road);

    std::unique_ptr<Ui::CWtWidget> ui;
    SwitchItem* m_holdItem = nullptr;
    SwitchItem* m_entrustItem = nullptr;
    SwitchItem* m_tradeItem = nullptr;
    CSwitchEx* m_pTabBar = nullptr;
    Load m_loads[3];
    bool m_holderLocked = false;
    const TradeSettings* m_pTradeSettings = nullptr;
    std::unique_ptr<OrderGrid> m_grids[3];
    OrderCancelBatch* m_batch = nullptr;
    QLabel* m_pTipLabel = nullptr;
};
