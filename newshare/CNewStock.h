#pragma once
// The new-share subscription page: today's new shares with their board tags
// and the subscription quotas, a single subscription on the left, the
// one-click batch panel, the allotment-number and winning-ballot queries and
// the rules page.
#include "CLumoTradePage.h"
#include "CounterRequest.h"
#include "LatestRequest.h"
#include "SessionTicket.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>

namespace Ui { class CNewStock; }
namespace NuqTrade { class IRequest; class IResponse; }
namespace Qtitan { class Grid; class CellClickEventArgs; }
class CNewStockWidget;
class CSwitchEx;
class ComDataModel;
class QAbstractButton;

class LUMO_EXPORT CNewStock : public CLumoTradePage
{
    Q_OBJECT
public:
    // One of today's new shares.
    struct newStockInfo
    {
        QString stkcode;
        QString stkname;    // without the board tag
        QString market;
        QString secuid;     // the first shareholder code of the market
        QString price;
        QString boardTag;
    };

    CNewStock(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CNewStock() override;

    // Reads for tests and the batch panel.
    const QHash<QString, newStockInfo>& newStocks() const { return m_newStocks; }
    const QList<QMap<QString, QString>>& batchRows() const { return m_batchRows; }
    QString boardTag() const { return m_boardTag; }
    Qtitan::Grid* todayGrid() const { return m_todayGrid; }
    Qtitan::Grid* selectGrid() const { return m_selectGrid; }
    Qtitan::Grid* winningGrid() const { return m_winningGrid; }
    CSwitchEx* querySwitchBar() const { return m_querySwitchBar; }

signals:
    // Hides the batch dialogs after a batch answer.
    void signal_closeWidget();

public slots:
    void RefreshFormInfo() override;
    void ClearFormInfo() override;
    QString GetElementInfo() override;
    void SetElementInfo(QString info) override;
    void setCurrCustId(QString custId) override;

    void OnClickedTodayTable(Qtitan::CellClickEventArgs* args);
    void OnDoubleClickedTodayTable(Qtitan::CellClickEventArgs* args);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A closed page has no session: answers still to come change nothing.
    void closeEvent(QCloseEvent* event) override;

private:
    // Construction.
    void InitWidget();
    void InitConnect();
    void initQueryBar();
    void InitTodayGrid();
    void InitSelectGrid();
    void InitWinningGrid();
    Qtitan::Grid* makeGrid(QLayout* place, ComDataModel** model, const QStringList& headers,
                           const QList<int>& kinds);
    void ChangeTabWidgetIndex(int index);
    // Queries a page of the stack: today's list, allotment numbers, winning ballots.
    void queryPage(int index);
    void resetDates();

    QString fundid() const;
    // After a send: a query's id is kept as one of the current session's; a
    // refused send shows the failure box right after. True when sent.
    bool sent(const CounterRequest::Result& result, bool query);
    // True (once) for the answer of a query made on the current session.
    bool ofThisSession(const NuqTrade::IResponse* response);

    // Today's new shares and quotas.
    void OnReqTodayStockInfo();
    void OnRspTodayStockInfo(const NuqTrade::IResponse* response);
    void OnReqLimitMoney();
    void OnRspLimitMoney(const NuqTrade::IResponse* response);

    // Single subscription.
    void StockNameChange(const QString& name);
    void codeEdited();
    void OnReqCanBuy(const QString& code);
    void OnRspCanBuy(const NuqTrade::IResponse* response);
    void SpinBoxCanBuyChange(int quantity);
    // Sets the quantity and its words.
    void setQuantity(int quantity);
    void OnclickedBuy();
    void OnReqWt(const QString& code, int quantity, const SessionTicket& ticket);
    void OnRspWt(const NuqTrade::IResponse* response);
    void showInvalidCode();

    // Batch subscription.
    void OnclickedBuys();
    void OnHandleBuys(const QHash<QString, qint64>& codes, const SessionTicket& ticket);
    void OnReqWts(const QString& detail, int num, const SessionTicket& ticket);
    void OnRspWts(const NuqTrade::IResponse* response);
    // While a batch is awaited every panel's buy button is disabled.
    void setBatchBusy(bool busy);
    void forgetBatch();

    // Allotment numbers, winning ballots, rules page.
    void OnclickedQuery();
    void OnclickedQuery_win();
    void sendDateQuery(const char* funcid, const char* what, int kind);
    void OnRspQuery(const NuqTrade::IResponse* response);
    void OnRspQuery_win(const NuqTrade::IResponse* response);
    void onTeachBtnClicked();

    Ui::CNewStock* ui;
    Qtitan::Grid* m_todayGrid = nullptr;
    ComDataModel* m_todayModel = nullptr;
    Qtitan::Grid* m_selectGrid = nullptr;
    ComDataModel* m_selectModel = nullptr;
    Qtitan::Grid* m_winningGrid = nullptr;
    ComDataModel* m_winningModel = nullptr;
    QHash<QString, newStockInfo> m_newStocks;
    QString m_lastCode;
    QList<QMap<QString, QString>> m_batchRows;
    QString m_shQuota;
    QString m_szQuota;
    QString m_starQuota;
    QString m_boardTag;
    int m_selectAllOnFocus = 0;
    bool m_firstShow = true;

    CSwitchEx* m_querySwitchBar = nullptr;
    // Queries sent on the current session and not yet answered; emptied
    // when the session changes, so answers of an older session are dropped.
    QSet<quint64> m_sessionQueries;
    // Only the latest maximum query counts.
    LatestRequest m_canBuyRequest;
    // The batch subscription awaited, one at a time.
    LatestRequest m_batchRequest;
};
