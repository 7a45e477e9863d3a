#pragma once
// The single-account buy or sell order form: stock code, shareholder code,
// order type, price and quantity (or an amount of money), and the order
// button. A page of its own for the lightning and element modules, and the
// left half of the order form with quote panel.
#include "CLumoTradePage.h"
#include "LatestRequest.h"
#include "RequiredMarket.h"
#include "SessionTicket.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <NuqTrade.h>

#include <memory>

namespace Ui { class CWtModule; }
class CMessageBox;
class CMessageToolTip;
class QKeyEvent;
class QLineEdit;
class SendQueue;
class StockSearch;
class QListWidget;
struct TradeSettings;

class LUMO_EXPORT CWtModule : public CLumoTradePage
{
    Q_OBJECT
public:
    CWtModule(NuqTrade::ITrade* trade, QString params, bool compact, QWidget* parent = nullptr);
    ~CWtModule() override;

    // 0 buy form, 1 sell form; other values only keep the side.
    void SetBsFlag(int side);
    bool IsBuy() const { return m_side == 0; }
    // Batch (split) order form on or off.
    void SetWtsWidget(bool on);
    // The stock the host presets (JSON with "custid", "code", "name",
    // "price", "setcode"), then its stock information.
    void SetStockInfo(QString json);
    // Hides the fill-code button, the position area and the funds line.
    void initPanelArea();
    void ChgWtView();
    QString GetStockCode() const { return m_stockCode; }
    // Only puts the text into the code field: no search, no request.
    void SetStockCode(QString text);
    void ChangeSession(NuqTrade::ILoginSession* session);
    // A lighter clearing than ClearFormInfo; keeps the stock and the lists.
    void clear();

    // The order types of a market and board, and the remembered one chosen.
    void SetMarketBuyWay(QString market, QString submkttype);
    void setEntrustTypeByBsflag(const QString& bsflag);

    // Code search (the drop-down of the code field).
    int SetStockListItems(QString text);
    void SearchStockCode(int row);
    void SetPriceCursorLast();

    // Quote linkage and price locking.
    void SetLockPrice(QJsonObject quote);
    void sendPanelMessage();
    void hqLink(QString code, int setcode);
    void Subcribe();
    void UnSubcribe();
    void SelectLockPrice(int row);
    void KeepHqLockColor();

    // Quantities.
    void ReqCanBuy();
    void FillInVolBox(int n);
    void ClickWtVol(int row);
    void setWtVolNullChoose();
    void SelectNumber(int row);
    void AutoSetNumber(int n);
    void AutoSetNumber2(int percent);
    void SelectAllNum();

    // Order placement.
    void OnReqWt(double price, int qty);
    void AfterWtClear();
    void RefreshTableData();
    void sendTradeNotifyMessage();
    QList<int> SetFixedSplit(int total, int per);
    QList<int> SetRandSplit(int total, int high, int low);
    QList<int> SetDescSplit(int total, int first, int decrement);
    int GetRandom(int high, int low);

    // State read by the containers and the tests.
    int side() const { return m_side; }
    bool isCompact() const { return m_compact; }
    bool isBatch() const { return m_batchMode; }
    QString market() const { return m_market; }
    QString bsflag() const { return m_bsflag; }
    QString submkttype() const { return m_submkttype; }
    QString unit() const { return m_unit; }
    int entryMode() const { return m_entryMode; }
    QString requiredMarket() const { return m_lastQuoteSetcode.market(); }
    int batchMaxQty() const { return m_batchMaxQty; }
    int batchMinQty() const { return m_batchMinQty; }
    int batchQtyStep() const { return m_batchQtyStep; }
    double totalAssets() const { return m_totalAssets; }
    const TradeSettings* tradeSettings() const { return m_pTradeSettings; }

signals:
    void signal_setStockToHqpk(QString stk, QString mkt);
    void signal_setHqData(int decimals, NuqTrade::hq_stockData data);
    void signal_setPkData(QJsonObject quote);
    void signal_lockPriceColor(int row);
    void signal_keepNowLockPrice(int row);
    void signal_sendWtsRspMsg(QString line);
    void signal_ClearHqContent();
    void signal_newHq(const QMap<QString, QString>& data);

public slots:
    void RefreshFormInfo() override;
    void ClearFormInfo() override;
    QString GetElementInfo() override;
    void SetElementInfo(QString json) override;

    // Stock information.
    void OnReqStockInfo();
    void OnRspStockInfo(const NuqTrade::IResponse* response);
    void GetHqStkCode();
    // Funds line.
    void GetMyCanUse();
    void OnRspMyCanUse(const NuqTrade::IResponse* response);
    void HidePerAera();
    // Order types.
    void ChangeBuyWay(int index);

    // Code entry.
    void OnclickedStockCode(const QModelIndex& index);
    // Quote linkage and the quote panel's clicks.
    void onModuleMessage(QString topic, QByteArray payload);
    void ShowLockPriceListWidget();
    void OnSelectLockPrice(const QModelIndex& index);
    void ReceiveLockPrice(double price);
    void SetPriceValue(QString price);
    void SetPriceAndVol(QString price, QString volume);
    void DoubleClickedHqToWt(QString price, QString volume);
    void OnDoubleClickedHoldTable(QString code);
    // Quantities.
    void OnRspCanBuy(const NuqTrade::IResponse* response);
    void OnOperNum(qulonglong value);
    void OnSelectNumber(const QModelIndex& index);
    void ShowNumberListWidget();
    void OnclickAllBtn();
    void OnclickHalfBtn();
    void OnclickThirdBtn();
    void OnclickQuarterBtn();
    void OnclickFifthBtn();
    void OnDoublePriceEditFinished();
    void OnChangePrice(double value);
    void OnMoveOutVol();
    // Order placement.
    void OnWt();
    void OnRspEntrustStatus(const NuqTrade::IResponse* response);
    void SetTradeSplit(int index);
    void HandleWtsRspFinished(int result);
    void OnReset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void InitWidget();
    void InitConnect();
    void hideCompactSet();
    void setSplitInputsVisible(bool visible);
    void fillSecuids(const QString& market);
    bool sessionHasFund() const;
    // The steps of a stock-information answer.
    void applyStockRow(const QHash<QString, QString>& row);
    void applyDefaultPrice(const QHash<QString, QString>& row);
    void announceStock(const QHash<QString, QString>& row, int decimals);
    void showStockError(const QString& text, bool selectCode);
    void finishStockAnswer(uint64_t requestId);

    // What one order carries, as the user confirmed it, and the account it
    // was confirmed for.
    struct OrderTicket
    {
        SessionTicket account;
        QString code, market, submkttype, bsflag, priceText, secuid;
        int side = 0;
    };
    OrderTicket ticketOfForm(double price) const;
    bool sendOrder(const OrderTicket& ticket, int qty);
    void orderSendFailed();
    void startBatch(const QList<int>& split, const OrderTicket& ticket);
    bool batchRunning() const;
    void batchEnded();
    void batchCutShort(int sent, int total);
    void afterBatch();
    // The order of a double-clicked quote level, once the panel's list has
    // returned from its double-click.
    void orderAtLevel();
    // "请求失败!" of a refused query, one turn later: the query may have
    // been asked from inside a widget's own handler.
    void showRefusedLater();
    QString orderInputError(qint64* quantity, bool* focusPrice) const;
    bool batchPlanOf(qint64 quantity, QList<int>* split, QString* error);
    QString confirmationOf(qint64 quantity, const QList<int>& split) const;
    bool showTooManyOrders();
    // The key filter, one widget at a time; true when consumed.
    bool filterCodeEdit(QEvent* event);
    void takeUpCodeText();
    bool filterPriceBox(QEvent* event);
    bool filterQuantityBox(QEvent* event);
    bool filterPopupList(QListWidget* list, QEvent* event);
    bool filterSplitInput(QObject* watched, QEvent* event);
    void switchInputMode();
    void focusPriceOrQuantity();
    void focusSelected(QWidget* widget);
    void focusInInput(int target);
    QPoint numberListTopLeft() const;
    bool isMarketOrder() const;
    qint64 maximumQuantity() const;
    void setQuantityBox(qint64 value);
    void emptyQuantityBox();

    QPointer<CMessageBox> m_batchBox;
    SendQueue* m_batchQueue = nullptr;
    // The maximum-quantity request whose answer applies.
    LatestRequest m_canBuyRequest;
    // The stock of the order just placed, for the trade notification.
    QString m_notifyCode;
    QString m_notifyMarket;
    // The code field's text is not taken up while set: the field takes it
    // up at its next event.
    bool m_holdCodeText = false;
    // The batch's box was closed before its last send: the clearing and the
    // re-query wait for it.
    bool m_afterBatchPending = false;

    Ui::CWtModule* ui;

    int m_side = 0;
    QListWidget* m_stockListWidget = nullptr;
    QListWidget* m_lockPriceListWidget = nullptr;
    QListWidget* m_numberListWidget = nullptr;
    QLineEdit* m_priceLineEdit = nullptr;
    QString m_stockCode;
    QString m_market;
    QString m_bsflag;
    QString m_submkttype;
    QString m_phytime;
    bool m_fillingOrderTypes = false;
    double m_refPrice = 0;
    QString m_unit;
    QString m_lastCodeText;
    QStringList m_stockList;
    std::shared_ptr<const StockSearch> m_stockSearch;
    QString m_refPriceText;
    QString m_afterHoursPrice;
    bool m_compact = false;
    QString m_uuid;
    bool m_broadcastStock = true;
    bool m_quoteLinked = false;
    bool m_focusAfterInfo = true;
    // The market the next stock-information answer must carry, held for the
    // request of the code it was set for.
    RequiredMarket m_lastQuoteSetcode;
    CMessageToolTip* m_pToolTip = nullptr;
    QHash<QString, QString> m_positionStrategy;
    QString m_upPrice;
    QString m_downPrice;
    int m_inputByAmount = 0;
    qint64 m_lastQuantity = -1;
    qint64 m_lastAmount = -1;
    const TradeSettings* m_pTradeSettings = nullptr;
    int m_qtyDivisor = 0;
    int m_buyQtyChoice = 0;
    int m_sellQtyChoice = 0;
    qint64 m_levelVolume = 0;
    bool m_batchMode = false;
    bool m_batchAllSucceeded = true;
    double m_totalAssets = -1.0;
    double m_stockValue = 0;
    int m_selectAllTarget = 0;
    int m_entryMode = 0;
    bool m_keepPresetPrice = false;
    int m_focusInput = 0;
    // Batch limits of the last stock; those of a main-board stock until then.
    int m_batchMaxQty = 1000000;
    int m_batchMinQty = 100;
    int m_batchQtyStep = 100;

    // The stock-information and funds requests whose answers the form awaits.
    LatestRequest m_stockInfoRequest;
    LatestRequest m_fundsRequest;
};
