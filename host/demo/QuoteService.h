#pragma once
// The host's "PelnoraQuote" service: stocks subscribed by the pages get a
// "QuoteChanged" message on their quote topic about once a second. With a
// simulated counter it quotes the counter's own prices (level volumes in
// lots); without one, or for a code the counter does not list, prices that
// wander inside the day's limits.
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QRandomGenerator>
#include <QString>

class QTimer;
class SimCounter;
namespace LocalCommunication { class EndPoint; }

class QuoteService : public QObject
{
    Q_OBJECT
public:
    QuoteService(LocalCommunication::EndPoint* endPoint, QObject* parent = nullptr);

    // {"cmd":"SubcribeStock"/"UnSubcribeStock","setcode":n,"code":...}
    void handle(const QJsonObject& message);
    // The counter whose prices are quoted; null for made-up prices.
    void setCounter(const SimCounter* counter) { m_counter = counter; }
    int subscriptionCount() const { return m_stocks.size(); }
    // Quote topic of a stock: "SH" for setcode 1 and any other, "SZ" for 0.
    static QByteArray quoteTopic(int setcode, const QString& code);

private:
    struct Stock
    {
        int setcode = 1;
        QString code;
        int subscribers = 0;
        double close = 0;
        double open = 0;
        double now = 0;
        double high = 0;
        double low = 0;
    };

    void publishAll();
    void move(Stock& stock);
    QJsonObject quote(const Stock& stock) const;
    // The counter's quote of the stock; empty when it does not list it.
    QJsonObject counterQuote(const Stock& stock) const;
    static QString key(int setcode, const QString& code);

    LocalCommunication::EndPoint* m_endPoint;
    QTimer* m_timer;
    QHash<QString, Stock> m_stocks;
    QRandomGenerator m_random;
    const SimCounter* m_counter = nullptr;
};
