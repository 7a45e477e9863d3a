#pragma once
// The quote panel beside an order form: ask and bid levels over a price
// summary for one stock, fed by the host's pushed quotes or by polling the
// counter quote; clicks on levels and prices go back to the form.
#include "CLumoTradePage.h"
#include "LatestRequest.h"

#include <NuqTrade.h>

#include <QJsonObject>
#include <QMap>
#include <QString>

namespace Ui { class Hqpk; }
class ItemWidget;
class QModelIndex;
class QTimer;

class LUMO_EXPORT Hqpk : public CLumoTradePage
{
    Q_OBJECT
public:
    Hqpk(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~Hqpk() override;

    int GetD() const;
    static void GetColor();
    // The row widget of a list row (null outside the list).
    ItemWidget* rowWidget(int row) const;
    int rowCount() const;
    int quoteSource() const { return m_quoteSource; }
    QString stockCode() const { return m_stockCode; }
    QString market() const { return m_market; }

signals:
    void signal_onclickedListWidget(QString price, QString volume);
    void signal_onDoubleclickedListWidget(QString price, QString volume);
    void signal_onclickedPrice(QString price);
    void signal_sendLockPrice(double price);

public slots:
    void GetStockFromWt(QString code, QString market);
    void UpdateListWidget(QJsonObject quote);
    void slot_newHq(const QMap<QString, QString>& quote);
    void SetHqData(int decimals, NuqTrade::hq_stockData data);
    void ClearHqContent();
    // Rows are numbered as in a five-level list (0..4 ask 5..1, 5..9 bid
    // 1..5, -1 none), whatever the panel's own level count.
    void ChangeLockPriceLabelColor(int row);
    void keepNowLockPrice(int row);
    void ChangeD(int levels);
    void ClearFormInfo() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void InitWidget();
    void InitConnect();
    void Subcribe(const QString& code, const QString& market);
    void UnSubcribe();
    void dropSubscription();
    void ReqJZJYHq(const QString& code, const QString& market);
    void RespJZJYHq(const NuqTrade::IResponse* response);
    void RespSubcribe(const QJsonObject& quote);
    void SetHqData2(const QMap<QString, QString>& quote);
    void sendPriceTowt();
    void onModuleMessage(QByteArray topic, QByteArray payload);
    void OnclickedListWidget(const QModelIndex& index);
    void OnDoubleclickedListWidget(const QModelIndex& index);
    void pollQuote();

    Ui::Hqpk* form;
    int m_levelCount = 5;
    int m_priceDecimals = 2;
    int m_quoteSource = 0;
    QString m_stockCode;
    QString m_market;
    QTimer* m_pollTimer;
    int m_lockRow = -1;
    // The stock whose pushed quotes are subscribed (end-point mode).
    QString m_subscribedCode;
    QString m_subscribedMarket;
    LatestRequest m_quoteRequest;
};
