#pragma once
// The multi-account page: one order form whose order goes out once for every
// ticked logged-in account, the quantity spread over the accounts by one of
// eleven schemes, with the embedded quote panel and the per-account tabs of
// funds, holdings, today's orders, cancellable orders and trades.
#include "CLumoTradePage.h"
#include "AccountQueryKind.h"
#include "CWTMsg.h"
#include "DistributionScheme.h"
#include "LatestRequest.h"
#include "MultiOrderRules.h"
#include "NuqTrade.h"
#include "PagedChain.h"
#include "RequiredMarket.h"
#include "SessionTicket.h"
#include <initializer_list>

#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class CMessageToolTip;
class Ui_CMultipleAccountTrade;
class ComDataModel;
class QLabel;
class QListWidget;
class SendQueue;
class StockSearch;
namespace Qtitan {
class CellClickEventArgs;
class DragArgs;
class Grid;
class GridColumnBase;
}

class LUMO_EXPORT CMultipleAccountTrade : public CLumoTradePage
{
    Q_OBJECT
public:
    CMultipleAccountTrade(NuqTrade::ITrade* trade, QString params, bool compact, QWidget* parent = nullptr);
    ~CMultipleAccountTrade() override;

    // 0 buy page, 1 sell page; builds the account grid.
    void SetBsFlag(int side);
    int side() const { return m_side; }
    QString bsflag() const { return m_bsflag; }
    bool IsBuy() const { return m_side == 0; }

    void InitWidget();
    void InitConnect();
    bool eventFilter(QObject* watched, QEvent* event) override;

    void SetStockInfo(QString json);
    QString GetStockCode() const { return m_code; }
    void SetStockCode(QString code);
    void ChangeSession(NuqTrade::ILoginSession* session);
    void SetAutoRefresh(bool on) { m_autoRefresh = on; }

    // Stock entry.
    int SetStockListItems(QString text);
    void SearchStockCode(int row);
    void OnReqStockInfo();
    void SetMarketBuyWay(QString market, QString submkttype);
    void Subcribe();
    void UnSubcribe();
    void sendPanelMessage();
    void hqLink(QString code, int setcode);

    // Account grid and schemes.
    void InitAccountTabel();
    void AccountReflesh();
    void OnReqAccountInfo();
    void OnReqHoldCount();
    void ReqCanBuy();
    qint64 setCanBuy(double amount);
    qint64 getCanUse(int row, qint64 quantity);
    void AutoSetNumber(int divisor);
    void distribiteScheme(int index);
    void setAssignedMoney(int row);
    void equalCountAssigned() { runScheme(0); }
    void equalFundAssigned() { runScheme(1); }
    void fund_AssignedByOrder() { runScheme(2); }
    void fund_EqualAssigned() { runScheme(3); }
    void fund_AssignedByAvalRatio() { runScheme(4); }
    void fund_AssignedByTotalAssetRatio() { runScheme(5); }
    void count_AssignedByOrder() { runScheme(6); }
    void count_EqualAssigned() { runScheme(7); }
    void count_AssignedByAvalRatio() { runScheme(8); }
    void count_AssignedByTotalAssetRatio() { runScheme(9); }
    void assignedByHoldCountRatio() { runScheme(10); }

    // Query tabs.
    void InitHoldTabel();
    void InitEntrustTabel();
    void InitTraderTabel();
    void InitCanCancerTabel();
    void OnReqHoldData(bool more) { requestBatch(AccountQueryKind::Holdings, more); }
    void OnReqEntrustData(bool more) { requestBatch(AccountQueryKind::Orders, more); }
    void OnReqTraderData(bool more) { requestBatch(AccountQueryKind::Trades, more); }
    void OnReqCanCancerData(bool more) { requestBatch(AccountQueryKind::Cancellable, more); }
    void SetResultNum(int count);
    bool OnReqCancelOrder(QHash<quint64, CWTMsg*> records);

    // Empty operations kept for the host.
    void OnRspCanSell(const NuqTrade::IResponse*) {}
    void ShowLockPriceListWidget() {}
    void OnSelectLockPrice(const QModelIndex&) {}
    void SelectLockPrice(int) {}
    void ShowNumberListWidget() {}

    // For tests: the grids' models, null until built.
    ComDataModel* accountModel() const { return m_accountModel; }
    ComDataModel* queryModel(AccountQueryKind::Id id) const;
    Qtitan::Grid* queryGrid(AccountQueryKind::Id id) const;
    Qtitan::Grid* accountGrid() const { return m_accountGrid; }
    QListWidget* codeList() const { return m_pCodeList; }
    QLabel* marketLabel() const { return m_pMarketLabel; }
    CMessageToolTip* toolTip() const { return m_pToolTip; }
    QWidget* quotePanel() const { return m_pHqpk; }

signals:
    void signal_setHqData(int decimals, NuqTrade::hq_stockData data);
    void signal_setPkData(QJsonObject quote);
    void signal_sendMsg(QString msg);

public slots:
    void RefreshFormInfo() override;
    void ClearFormInfo() override;
    QString GetElementInfo() override;
    void SetElementInfo(QString info) override;

    void clear();
    void OnclickedStockCode(const QModelIndex& index);
    void ChangeBuyWay(int index);
    void OnChangePrice(double value);
    void OnDoublePriceEditFinished();
    void SetPriceValue(QString price);
    void DoubleClickedHqToWt(QString price);
    void OnRspStockInfo(const NuqTrade::IResponse* rsp);
    void onModuleMessage(QString topic, QByteArray payload);

    void OnRspMoneyInfo(const NuqTrade::IResponse* rsp);
    void OnRspHoldCount(const NuqTrade::IResponse* rsp);
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>());
    void cellClicked(Qtitan::CellClickEventArgs* args);
    void columnMoved(const Qtitan::GridColumnBase* column, int fromVisualIndex);
    void endAccountDragDrop(Qtitan::DragArgs* args);
    void changeDistribiteScheme(int index);
    void OnOperNum(int value);
    void OnclickAllBtn() { AutoSetNumber(1); }
    void OnclickHalfBtn() { AutoSetNumber(2); }
    void OnclickThirdBtn() { AutoSetNumber(3); }
    void OnclickQuarterBtn() { AutoSetNumber(4); }
    void OnclickFifthBtn() { AutoSetNumber(5); }

    void OnWt();
    void OnRspEntrustStatus(const NuqTrade::IResponse* response);
    void onDoSomething(int type);

    void OnclickSwitchSearch(int index);
    void ChangeSearchAccount(int index);
    void OnclickSearch();
    void OnclickCheckedBtn();
    void MoreSearchData(int value);
    void OnRspHoldData(const NuqTrade::IResponse* rsp) { answerBatch(AccountQueryKind::Holdings, rsp); }
    void OnUpdateEntrust(const NuqTrade::IResponse* rsp) { answerBatch(AccountQueryKind::Orders, rsp); }
    void OnRspTradeData(const NuqTrade::IResponse* rsp) { answerBatch(AccountQueryKind::Trades, rsp); }
    void OnRspCanCancerData(const NuqTrade::IResponse* rsp) { answerBatch(AccountQueryKind::Cancellable, rsp); }
    // 0 撤单 (the ticked orders), 1 全撤, 2 撤买, 3 撤卖.
    void OnclickCancer(int which = 0);
    void OnDoubleClickedHoldTable(Qtitan::CellClickEventArgs* args);
    void OnRspOrderCancel(const NuqTrade::IResponse* response);

private:
    // One per-account query kind's state: its records, its cursors and
    // whether its last batch has run its final step.
    struct Batch
    {
        AccountQueryKind kind;
        QHash<QString, CWTMsg*>* records = nullptr;
        QHash<QString, PagedChain>* pages = nullptr;
        bool finished = true;
    };
    struct Account
    {
        QString fundid;
        NuqTrade::ILoginSession* session = nullptr;
    };
    // One account's order of a run, as confirmed: the row's figures and the
    // account they are for.
    struct PlannedOrder
    {
        QString fundid, quantity, secuid;
        SessionTicket ticket;
        MultiOrderRules::Detail detail;   // a batch order's pieces; empty for a single order
    };
    // What every order of a run carries.
    struct OrderTerms
    {
        QString code, market, bsflag, price;
    };
    // A cancellable order of a grid row, read when it was double-clicked.
    struct CancelTarget
    {
        QString fundid, orderNo, name, date;
    };

    using AnswerSlot = void (CMultipleAccountTrade::*)(const NuqTrade::IResponse*);
    using Fields = QList<QPair<QByteArray, QByteArray>>;
    // Makes the request on the session with its fields in order, ties its
    // answer to slot, hands its id to registered (before the send) and sends
    // it. The id, or 0 when the request has none or the send is refused.
    qint64 sendRequest(NuqTrade::ILoginSession* session, const char* funcid, const Fields& fields, AnswerSlot slot,
                       const std::function<void(qint64)>& registered);
    // The record of an answer's request id, and the fund id it is filed under.
    static CWTMsg* recordOf(const QHash<QString, CWTMsg*>& table, uint64_t requestId, QString* fundid);
    // An answer's text in the local code page; a null text reads as empty.
    static QString localText(const char* text);

    // The code edit's part of the event filter; true: the event is consumed.
    bool stockCodeEvent(QEvent* event);
    void showCodeList(int rows);
    void codeFeedback();
    bool marketOrderShown() const;
    double workingPrice() const;
    void writeShareholderCodes();
    QString askMarket(const QByteArray& table);
    void setupQuotePanel(const QString& params);
    QStringList orderTypeTexts(const QString& market, const QString& submkt) const;
    QString orderTypeCode(int index) const;

    QList<Account> loggedInAccounts() const;
    // The account's first shareholder code in the current market, empty when
    // it has none there. False when no stock is loaded or the fund account is
    // not logged in: then the grid keeps what it shows.
    bool secuidOf(const QHash<QString, NuqTrade::ILoginSession*>& sessions, const QString& fundid,
                  QString* code) const;
    bool filterPasses(const QString& fundid) const;
    void runScheme(int index);
    void updateDistributedTotal();
    void writeCell(ComDataModel* model, int row, int column, const QString& text, bool notify);
    void maybeFinishFunds();
    void maybeFinishHoldCount();
    QString failureTexts(const QHash<QString, CWTMsg*>& records, bool* pending) const;

    Batch& batch(AccountQueryKind::Id id);
    ComDataModel* shownOrdersModel() const;
    void requestBatch(AccountQueryKind::Id id, bool more);
    void answerBatch(AccountQueryKind::Id id, const NuqTrade::IResponse* rsp);
    void finishBatch(AccountQueryKind::Id id);
    bool batchOpen(AccountQueryKind::Id id) const;
    void buildQueryGrid(AccountQueryKind::Id id, QLayout* layout);
    // The fund account is still logged in on that session.
    bool accountOfRow(const QString& fundid, NuqTrade::ILoginSession** session) const;
    // The logged-in accounts by fund account.
    QHash<QString, NuqTrade::ILoginSession*> sessionsByFund() const;
    // A refused send's box, one turn later: the send may have been made from
    // inside a widget's own handling (a tab, a combo box, a scroll bar, a key
    // filter). Then, with the page still there, next.
    void refusedLater(const QString& text, const std::function<void()>& next = {});

    // The order run.
    bool orderFormReady(const QString& code, qint64* limit);
    QVector<PlannedOrder> plannedOrders(const OrderTerms& terms, qint64 limit) const;
    bool rowEligible(int row) const;
    void sendOrder(const PlannedOrder& order, const OrderTerms& terms);
    // The cancel run.
    void askCancelOne(const CancelTarget& target);
    void sendCancel(CWTMsg* record);
    // A run ended (its last send, or a refusal): a re-query asked for while
    // it sent follows now.
    void runEnded();

    // The account grid: the checks changed; the usable total of the ticked rows.
    void checksChanged();
    QString tickedUsableText();
    // Tells the views of the account grid that these columns changed, in one
    // notice that the page's own change reaction ignores.
    void announceColumns(int first, int last);
    // Widens the account grid's columns to their figures when they are narrower.
    void fitAccountColumns(std::initializer_list<int> columns);

    // Frees a table's records and empties it.
    template <typename Key>
    static void replaceRecords(QHash<Key, CWTMsg*>& table)
    {
        qDeleteAll(table);
        table.clear();
    }

    std::unique_ptr<Ui_CMultipleAccountTrade> ui;

    int m_side = 0;
    QListWidget* m_pCodeList = nullptr;
    QLabel* m_pMarketLabel = nullptr;
    QString m_code;
    QString m_market;
    QString m_bsflag;
    QString m_submkt;
    QString m_phytime;
    bool m_typesLoading = false;
    double m_lastPrice = 0;
    QString m_unit;
    QString m_lastCodeText;
    QStringList m_stockList;
    std::shared_ptr<const StockSearch> m_search;   // the code search over m_stockList
    QString m_lastPriceText;
    bool m_autoRefresh = true;
    bool m_compact;
    QString m_uuid;
    bool m_announceStock = true;
    bool m_subscribed = false;
    bool m_focusPrice = true;
    RequiredMarket m_msgMarket;    // the market preset for one code's request
    CMessageToolTip* m_pToolTip = nullptr;
    QWidget* m_pHqpk = nullptr;
    QHash<QString, QString> m_holdQtyMap;
    QHash<QString, QString> m_holdAvlMap;
    QHash<quint64, CWTMsg*> m_orderMsgs;
    QHash<QString, CWTMsg*> m_holdCountMsgs;
    QHash<QString, CWTMsg*> m_holdMsgs;
    QHash<QString, CWTMsg*> m_entrustMsgs;
    QHash<QString, CWTMsg*> m_traderMsgs;
    QHash<QString, CWTMsg*> m_fundMsgs;
    // Per fund id, the paging of its last query (cursor and page rows).
    QHash<QString, PagedChain> m_holdPoststr;
    QHash<QString, PagedChain> m_entrustPoststr;
    QHash<QString, PagedChain> m_traderPoststr;
    QHash<quint64, CWTMsg*> m_cancelMsgs;
    bool m_fillingGrid = false;
    double m_fundAvlTotal = 0;
    qint64 m_sellableTotal = 0;
    int m_curSearchTab = 0;
    Qtitan::Grid* m_pHoldGrid = nullptr;
    Qtitan::Grid* m_accountGrid = nullptr;
    Qtitan::Grid* m_pTraderGrid = nullptr;
    Qtitan::Grid* m_pEntrustGrid = nullptr;
    Qtitan::Grid* m_pCanCancelGrid = nullptr;
    ComDataModel* m_pHoldModel = nullptr;
    ComDataModel* m_accountModel = nullptr;
    ComDataModel* m_pTraderModel = nullptr;
    ComDataModel* m_pEntrustModel = nullptr;
    ComDataModel* m_pCanCancelModel = nullptr;

    bool m_fundsFinished = true;
    bool m_holdFinished = true;
    LatestRequest m_stockRequest;
    Batch m_batches[4];
    SendQueue* m_orderQueue = nullptr;
    SendQueue* m_cancelQueue = nullptr;
    bool m_announcing = false;      // the page's own notice of changed columns
    bool m_requeryAfterRun = false; // a progress box closed while its run sent
};
