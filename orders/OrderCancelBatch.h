#pragma once
// The batch cancellation both cancel screens share: the orders of a scope,
// the empty-choice box, the confirmation, a progress box titled "撤单" and
// one "410413" request per order, sent from a queue at least 10 ms apart on
// the account the user confirmed, one progress line per answer row and one
// "TradeNotify" per cancelled order.
//
// A confirmed batch goes out in full, each order once: while it runs, a new
// command or double-click does nothing. Only the page going, or its account
// changing or logging out, ends it early; the box then says how many went.
// Closing the box only hides it, and the page's re-query follows the
// batch's last send.
#include "lumotrade_global.h"

#include "CancelChoice.h"
#include "SessionTicket.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CLumoTradePage;
class CMessageBox;
class SendQueue;
namespace NuqTrade { class IResponse; }

class LUMO_EXPORT OrderCancelBatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int GapMs = 10;

    // Where the two screens differ.
    struct Style
    {
        CancelChoice::Page page = CancelChoice::OrdersPanel;
        int colour = 3;               // of the confirmation's large text
        bool translateMsgok = false;  // "msgok" through the traditional-text conversion
        const char* sendLog = "";
        const char* answerLog = "";
        const char* notifyLog = "";
    };
    // The stock of a listed cancellable order, named by the trade
    // notification after its cancel.
    struct StockInfo
    {
        QString market;
        QString stkcode;
    };

    // refresh re-queries the page once the progress box has closed and the
    // batch has sent its last cancel; confirmCancel (1 asks before a scope
    // is cancelled) is read at each command.
    OrderCancelBatch(CLumoTradePage* page, Style style, std::function<void()> refresh,
                     std::function<int()> confirmCancel);
    ~OrderCancelBatch() override;

    // The cancel command over the page's rows, for the page's current
    // account: the empty-choice box, the question when confirmCancel is 1,
    // then the batch.
    void command(int scope, CancelChoice::Road road, const QVector<CancelChoice::Row>& rows);
    // One double-clicked order of the page's current account. The question,
    // always asked, opens one turn of the event loop later, once the grid's
    // own double-click handling has returned.
    void singleLater(const CancelChoice::Order& order, const QString& question, bool withOpText);
    // Runs one batch over a non-empty set on the ticket's account, when the
    // ticket still holds for the page and no batch is running.
    bool run(const SessionTicket& ticket, const QVector<CancelChoice::Order>& orders);
    // Drops what is not yet sent: the page is going.
    void stop();

    bool isRunning() const;

    // The stocks of the orders a cancellable-orders answer listed.
    void clearStocks() { m_stockInfos.clear(); }
    void recordStock(const QString& ordersno, const QString& market, const QString& stkcode);
    QHash<QString, StockInfo> stockInfos() const { return m_stockInfos; }
    // The request id of each sent cancel and the order number it cancels.
    QHash<int, QString> requests() const { return m_reqOrders; }

signals:
    // One result line for the progress box.
    void signal_sendMsg(QString msg);

private:
    void single(const SessionTicket& ticket, const CancelChoice::Order& order, const QString& question,
                bool withOpText);
    // True, with a log line, while a batch is running.
    bool refuseWhileRunning() const;
    void sendOne(const CancelChoice::Order& order);
    void onBoxClosed();
    void onFinished();
    void onCutShort(int sent, int total);
    void onAnswer(const NuqTrade::IResponse* response);
    void sendTradeNotify(const QString& stkcode, const QString& market);
    void answerRow(const NuqTrade::IResponse* response, int row, const QString& ordersno);

    CLumoTradePage* m_page;
    Style m_style;
    std::function<void()> m_refresh;
    std::function<int()> m_confirmCancel;
    QHash<QString, StockInfo> m_stockInfos;
    SendQueue* m_queue;
    SessionTicket m_ticket;                // the running batch's account
    bool m_refreshAfterRun = false;        // the box closed while the batch ran
    QHash<int, QString> m_reqOrders;
    QPointer<CMessageBox> m_box;
};
