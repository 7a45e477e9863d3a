/*
 * Gives pages and host their handle on the shared Bus: each call is passed on with this object as
 * its identity, and incoming messages arrive through the messageReceived signal that the bus
 * emits.
 */
#include "EndPoint.h"
#include "Bus.h"

namespace LocalCommunication {

EndPoint::EndPoint(QObject* parent) : QObject(parent) {}

EndPoint::~EndPoint()
{
    // Subscriptions are matched by address, so one left behind could be taken for that of a later
    // end point at the same address.
    Bus::instance()->detachAll(this);
}

bool EndPoint::connect(const QString& applicationDir)
{
    // Every end point of the process shares one bus, whatever the folder.
    Q_UNUSED(applicationDir)
    return true;
}

bool EndPoint::subscribe(const QByteArray& group, const QByteArray& topic)
{
    return Bus::instance()->attach(this, group, QList<QByteArray>{topic});
}

bool EndPoint::subscribe(const QByteArray& group, const QList<QByteArray>& topics)
{
    // False means that none of the topics was added.
    return Bus::instance()->attach(this, group, topics);
}

void EndPoint::unsubscribe(const QByteArray& group, const QByteArray& topic)
{
    Bus::instance()->detach(this, group, topic);
}

QByteArray EndPoint::request(const QByteArray& name, const QByteArray& argument)
{
    return Bus::instance()->answer(name, argument);
}

void EndPoint::sendMessage(const QByteArray& group, const QByteArray& topic, const QByteArray& payload)
{
    Bus::instance()->publish(this, group, topic, payload);
}

} // namespace LocalCommunication
