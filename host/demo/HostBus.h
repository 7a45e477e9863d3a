#pragma once
// The host's side of the message bus: it answers "CurrentStock", publishes
// the logged-in accounts, runs the quote service and reports what the pages
// send to the host.
#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace NuqTrade { class ITrade; }
namespace LocalCommunication { class EndPoint; }
class QuoteService;

class HostBus : public QObject
{
    Q_OBJECT
public:
    HostBus(NuqTrade::ITrade* trade, const QByteArray& screenGroup, QObject* parent = nullptr);
    ~HostBus() override;

    // {"accountList": [...]} on ("Global", "AccountChanged").
    void publishAccounts();
    QuoteService* quotes() const { return m_quotes; }
    QJsonObject currentStock() const { return m_currentStock; }

signals:
    void messageLogged(const QString& line);
    // A page asked the host to show another module ("switchWidget").
    void switchRequested(const QString& moduleId);

private:
    void onMessage(const QByteArray& topic, const QByteArray& payload, const QByteArray& group);
    QByteArray answerCurrentStock() const;

    NuqTrade::ITrade* m_trade;
    LocalCommunication::EndPoint* m_endPoint;
    QuoteService* m_quotes;
    QJsonObject m_currentStock;
};
