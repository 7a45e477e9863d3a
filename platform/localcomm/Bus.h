#pragma once
// The in-process bus behind every EndPoint, with the host's responders and
// the taps that tests use.
#include "localcomm_global.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>

namespace LocalCommunication {

class EndPoint;

struct SentMessage
{
    const EndPoint* sender = nullptr;
    QByteArray group;
    QByteArray topic;
    QByteArray payload;
};

class LOCALCOMM_EXPORT Bus : public QObject
{
    Q_OBJECT
public:
    using Responder = std::function<QByteArray(const QByteArray& argument)>;

    static Bus* instance();

    // The host answers synchronous requests by name ("CurrentStock").
    void setResponder(const QByteArray& name, Responder responder);
    void removeResponder(const QByteArray& name);

    // Test taps.
    QList<SentMessage> sentMessages() const;
    QList<SentMessage> sentMessages(const QByteArray& group, const QByteArray& topic) const;
    void clearSentMessages();
    // Delivers a message as if sent by an end point outside the process.
    void inject(const QByteArray& group, const QByteArray& topic, const QByteArray& payload);
    void failNextSubscribe();
    bool isSubscribed(const EndPoint* endPoint, const QByteArray& group, const QByteArray& topic) const;

signals:
    // Every published message, after it has been recorded.
    void messageSent(const LocalCommunication::SentMessage& message);

private:
    Bus();
    friend class EndPoint;
    // The end point side of the bus.
    bool attach(EndPoint* endPoint, const QByteArray& group, const QList<QByteArray>& topics);
    void detach(const EndPoint* endPoint, const QByteArray& group, const QByteArray& topic);
    void detachAll(const EndPoint* endPoint);
    QByteArray answer(const QByteArray& name, const QByteArray& argument) const;
    void publish(const EndPoint* sender, const QByteArray& group, const QByteArray& topic,
                 const QByteArray& payload);
    void deliver(const QByteArray& group, const QByteArray& topic, const QByteArray& payload);

    struct Private;
    Private* d;
};

} // namespace LocalCommunication

Q_DECLARE_METATYPE(LocalCommunication::SentMessage)
