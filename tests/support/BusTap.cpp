/*
 * Reads back the messages recorded by the Bus singleton and turns their payloads into JSON objects
 * for tests. Nothing is kept here: each query asks the bus again, so it sees what was sent since
 * the last clear(). Commands and the filter by "cmd" build on messages(), while count() and last()
 * go to the bus directly. In the other direction, inject() serializes an object and passes it on
 * through injectRaw().
 */
#include "BusTap.h"

#include "Bus.h"

#include <QJsonDocument>

using LocalCommunication::Bus;
using LocalCommunication::SentMessage;

namespace {

QJsonObject parse(const QByteArray& payload)
{
    // Broken JSON gives a null document and so an empty object; the message keeps its place in the
    // list.
    return QJsonDocument::fromJson(payload).object();
}

} // namespace

QList<QJsonObject> BusTap::messages(const QByteArray& group, const QByteArray& topic)
{
    QList<QJsonObject> found;
    const QList<SentMessage> sent = Bus::instance()->sentMessages(group, topic);
    for (const SentMessage& m : sent)
        found.append(parse(m.payload));
    return found;
}

QStringList BusTap::commands(const QByteArray& group, const QByteArray& topic)
{
    QStringList found;
    const QList<QJsonObject> all = messages(group, topic);
    for (const QJsonObject& o : all)
        found.append(o.value(QStringLiteral("cmd")).toString());
    return found;
}

QList<QJsonObject> BusTap::messages(const QByteArray& group, const QByteArray& topic, const QString& cmd)
{
    QList<QJsonObject> found;
    const QList<QJsonObject> all = messages(group, topic);
    for (const QJsonObject& o : all) {
        // A missing or non-text "cmd" reads as an empty string, so an empty cmd argument matches
        // such payloads.
        if (o.value(QStringLiteral("cmd")).toString() == cmd)
            found.append(o);
    }
    return found;
}

int BusTap::count(const QByteArray& group, const QByteArray& topic)
{
    return Bus::instance()->sentMessages(group, topic).size();
}

QJsonObject BusTap::last(const QByteArray& group, const QByteArray& topic)
{
    const QList<SentMessage> sent = Bus::instance()->sentMessages(group, topic);
    return sent.isEmpty() ? QJsonObject() : parse(sent.last().payload);
}

QList<QJsonObject> BusTap::sentBy(const LocalCommunication::EndPoint* sender)
{
    QList<QJsonObject> found;
    const QList<SentMessage> sent = Bus::instance()->sentMessages();
    for (const SentMessage& m : sent) {
        if (m.sender == sender)
            found.append(parse(m.payload));
    }
    return found;
}

void BusTap::clear()
{
    // Takes no group or topic, unlike the queries.
    Bus::instance()->clearSentMessages();
}

void BusTap::inject(const QByteArray& group, const QByteArray& topic, const QJsonObject& payload)
{
    injectRaw(group, topic, QJsonDocument(payload).toJson());
}

void BusTap::injectRaw(const QByteArray& group, const QByteArray& topic, const QByteArray& payload)
{
    Bus::instance()->inject(group, topic, payload);
}
