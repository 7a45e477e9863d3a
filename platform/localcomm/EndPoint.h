#pragma once
// Local message end point: JSON messages on (group, topic) pairs between the
// pages and the host of one process.
#include "localcomm_global.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace LocalCommunication {

class LOCALCOMM_EXPORT EndPoint : public QObject
{
    Q_OBJECT
public:
    explicit EndPoint(QObject* parent = nullptr);
    ~EndPoint() override;

    // Joins the bus of the application in the given folder; true on success.
    bool connect(const QString& applicationDir);
    bool subscribe(const QByteArray& group, const QByteArray& topic);
    bool subscribe(const QByteArray& group, const QList<QByteArray>& topics);
    void unsubscribe(const QByteArray& group, const QByteArray& topic);
    // Synchronous question to the host; empty when nobody answers.
    QByteArray request(const QByteArray& name, const QByteArray& argument);
    // Publishes to every end point subscribed to (group, topic), the sender
    // included; delivery is queued through the event loop.
    void sendMessage(const QByteArray& group, const QByteArray& topic, const QByteArray& payload);

signals:
    void messageReceived(QByteArray topic, QByteArray payload, QByteArray group);
};

} // namespace LocalCommunication
