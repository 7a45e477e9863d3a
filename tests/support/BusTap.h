#pragma once
// What pages published on the in-process bus, parsed as JSON, and messages
// injected as if from the host.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace LocalCommunication { class EndPoint; }

class BusTap
{
public:
    // Payloads sent on (group, topic), oldest first; non-objects as {}.
    static QList<QJsonObject> messages(const QByteArray& group, const QByteArray& topic);
    // The "cmd" texts of those payloads.
    static QStringList commands(const QByteArray& group, const QByteArray& topic);
    // Only the payloads with this "cmd".
    static QList<QJsonObject> messages(const QByteArray& group, const QByteArray& topic, const QString& cmd);
    static int count(const QByteArray& group, const QByteArray& topic);
    // The latest payload on (group, topic), or {}.
    static QJsonObject last(const QByteArray& group, const QByteArray& topic);
    // Payloads sent by one end point.
    static QList<QJsonObject> sentBy(const LocalCommunication::EndPoint* sender);
    static void clear();

    // Delivers a message to the subscribers as if the host had sent it.
    static void inject(const QByteArray& group, const QByteArray& topic, const QJsonObject& payload);
    static void injectRaw(const QByteArray& group, const QByteArray& topic, const QByteArray& payload);
};
