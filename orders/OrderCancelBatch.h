#pragma once
// The batch cancellation both cancel screens share: the orders of a scope,
// the empty-choice box, the confirmation, a progress box titled "撤单" and
// one "410413" request per order, sent from a queue at least 10 ms apart on
// the batch's session, one progress line per answer row and one
// "TradeNotify" per cancelled order. Closing the box re-queries the page.
#include "lumotrade_global.h"

#include "CancelChoice.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CMessageBox;
class SendQueue;
namespace NuqTrade { class ITrade; class ILoginSession; class IResponse; }
namespace LocalCommunication { class EndPoint; }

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
    // What the batch reads of its page, at the moment it needs it.
    struct PageAccess
    {
        std::function<NuqTrade::ITrade*()> trade;
        std::function<NuqTrade::ILoginSession*()> session;
        std::function<LocalCommunication::EndPoint*()> endPoint;
        // The order's stock (market, stkcode), empty texts when unknown.
        std::function<QPair<QString, QString>(const QString& ordersno)> stockOf;
        // Runs when the progress box closes.
        std::function<void()> refresh;
        // 1 asks before a scope is cancelled.
        std::function<int()> confirmCancel;
    };

    OrderCancelBatch(QWidget* page, Style style, PageAccess access);
    ~OrderCancelBatch() override;

    // The cancel command over the page's rows: the empty-choice box, the
    // question when confirmCancel is 1, then the batch.
    void command(int scope, CancelChoice::Road road, const QVector<CancelChoice::Row>& rows);
    // One double-clicked order: the question is always asked.
    void single(const CancelChoice::Order& order, const QString& question, bool withOpText);
    // Runs one batch over a non-empty set.
    void run(const QVector<CancelChoice::Order>& orders);
    // Drops what is not yet sent (account switch, cleared page).
    void stop();

    bool isRunning() const;
    // The request id of each sent cancel and the order number it cancels.
    QHash<int, QString> requests() const { return m_reqOrders; }

signals:
    // One result line for the progress box.
    void signal_sendMsg(QString msg);

private:
    void sendOne(const CancelChoice::Order& order);
    void onAnswer(const NuqTrade::IResponse* response);
    void sendTradeNotify(const QString& stkcode, const QString& market);
    void answerRow(const NuqTrade::IResponse* response, int row, const QString& ordersno);

    QWidget* m_page;
    Style m_style;
    PageAccess m_access;
    SendQueue* m_queue;
    NuqTrade::ILoginSession* m_batchSession = nullptr;
    QHash<int, QString> m_reqOrders;
    QPointer<CMessageBox> m_box;
};
