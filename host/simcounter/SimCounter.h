#pragma once
// A simulated broker counter: the trading service for the demo host and the
// tests. Stateful by default (three logged-in customers with funds, holdings,
// orders that fill over time, quotes); a scripted mode answers from queues
// per function id. Answers come from a worker thread of its own.
#include "NuqTrade.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <utility>

class QThread;
class SimCounterPrivate;
struct SimSecurity;

class SimCounter : public QObject, public NuqTrade::ITrade
{
    Q_OBJECT
public:
    using Field = QPair<QByteArray, QByteArray>;
    using Row = QList<Field>;
    struct Recorded
    {
        QByteArray funcid;
        QList<Field> fields;   // in the order they were set
        qint64 sentAtNs = 0;   // monotonic clock at SendRequest
        QByteArray custid;     // the customer of the session it was made on
    };
    // Where an answer is emitted: from the counter's worker thread, the
    // default, as the real service does (handlers with automatic connections
    // run queued on the GUI thread, blocking queued connections work; the
    // response is freed after a round trip through the GUI thread, once no
    // handler can still be running in a nested event loop), or on the GUI
    // thread (emitted and freed there in one go; a blocking queued
    // connection would dead-lock there).
    enum class Delivery { WorkerThread, GuiThread };

    explicit SimCounter(QObject* parent = nullptr);
    // A stateful world of that many logged-in customers: the three sample
    // ones, then 10000004, ... with fund accounts 80000004, ...
    explicit SimCounter(int customers, QObject* parent = nullptr);
    ~SimCounter() override;

    // The trading service. A request's id is given when it is made and
    // reads as its field "synid"; SendRequest returns that id.
    NuqTrade::ILoginSession* GetLoginSession(const char* custid) override;
    int SendRequest(NuqTrade::IRequest* request) override;
    QStringList GetAccountList() override;
    const TradeSettings* GetTradeSettings() override;

    // Mutable settings read live through GetTradeSettings.
    TradeSettings& settings();

    // The customer's fund account is reported empty (as if not logged in).
    void setEmptyFundAccount(const QByteArray& custid, bool empty = true);
    // The customer has no shareholder codes in a market: its session lists
    // none and orders there are refused.
    void setNoSecuids(const QByteArray& custid, const QByteArray& market, bool none = true);

    // Queued answers are used first, in either mode. In scripted mode a
    // request with nothing queued gets a success answer with no rows, or the
    // stateful answer when fall-through is on. Refusals, delays and the
    // delivery thread apply in either mode.
    void setScripted(bool on);
    void setFallThrough(bool on);
    void queueRows(const QByteArray& funcid, const QList<Row>& rows);
    void queueFailure(const QByteArray& funcid, const QString& text, int code = -1);
    void queueTimeout(const QByteArray& funcid);   // error code -9999
    // The next SendRequest of the function returns result (0 or less); each
    // call queues one send, and a result above 0 lets that send through, so
    // that a later one is refused.
    void refuseNextSend(const QByteArray& funcid, int result = 0);
    // The next request made for the function reads "synid" "0".
    void zeroNextId(const QByteArray& funcid);
    // The next request of the function only is answered after ms.
    void delayNext(const QByteArray& funcid, int ms);
    // Texts with markup in every answer, as a hostile counter may send
    // them: Texts wraps every value that is not a plain number, Everything
    // every value but the codes and keys a page sends back (and the error
    // texts); the sessions' customer and branch names too. Pages must show
    // them as text.
    enum class Markup { None, Texts, Everything };
    void setMarkup(Markup markup);
    // The markup put around a text.
    static QByteArray withMarkup(const QByteArray& text);

    // Logging out drops the customer from GetAccountList and
    // GetLoginSession; its session object stays valid for pages that hold it.
    void logout(const QByteArray& custid);
    void login(const QByteArray& custid);
    void setDelay(const QByteArray& funcid, int ms);
    // An empty funcid sets the delivery of every function without its own.
    void setDelivery(const QByteArray& funcid, Delivery delivery);

    // Every request sent, in order (also in stateful mode); the latest
    // 100,000 are kept.
    QList<Recorded> requests() const;
    void clearRequests();

    // A row from texts, encoded in the local code page.
    static Row row(std::initializer_list<std::pair<const char*, QString>> fields);
    static QByteArray encode(const QString& text);

    // Stateful world: customers 10000001..10000003 (the second has two
    // Shanghai shareholder codes), funds, holdings, orders, trades, bank
    // accounts, today's new shares, past records. Every interval (2000 ms
    // from the start) prices move and open orders fill; 0 stops both.
    void setFillInterval(int ms);
    void fillStep();                // one fill step of every open order, now
    // A few of today's orders per customer (open, filled, one cancelled),
    // as the demo host shows them; the tests' world starts without orders.
    void placeDemoOrders();
    void quoteStep();               // one price move of every stock, now
    // A copy of a listed security with its current quote; false when the
    // market does not list the code.
    bool security(const QByteArray& market, const QByteArray& code, SimSecurity* out) const;
    double fundAvailable(const QByteArray& custid, const QByteArray& moneytype = "0") const;
    qint64 stockAvailable(const QByteArray& custid, const QByteArray& stkcode) const;
    qint64 stockBalance(const QByteArray& custid, const QByteArray& stkcode) const;

    // Writes the sample configuration (bsflag.txt and the four stock lists,
    // the universe this counter trades) into a folder, creating it.
    static bool installConfig(const QString& folder);

    // Requests sent whose answers are not yet delivered and freed.
    int pendingAnswers() const;
    QThread* workerThread() const;

    // Live SimRequest and SimResponse objects in the process.
    static int liveRequests();
    static int liveResponses();

private:
    std::unique_ptr<SimCounterPrivate> d;
};
