/*
 * Carries messages between the end points of one process and answers named requests. Publishing
 * records the message, emits messageSent and then queues one call per matching subscription, so
 * receivers run later from their event loop. Requests take another path: answer calls the
 * registered responder directly and returns its result. Subscriptions, responders and the record
 * of sent messages live in the one shared Private object.
 */
#include "Bus.h"
#include "EndPoint.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>

namespace LocalCommunication {

namespace {

struct Subscription
{
    QPointer<EndPoint> endPoint;
    // Matching uses this plain address because the guarded pointer turns null when the object
    // dies, which would leave nothing to compare.
    const EndPoint* key = nullptr;   // stays comparable after the end point is gone
    QByteArray group;
    QByteArray topic;

    bool matches(const EndPoint* who, const QByteArray& g, const QByteArray& t) const
    {
        return key == who && group == g && topic == t;
    }
};

} // namespace

struct Bus::Private
{
    QList<Subscription> subscriptions;
    QHash<QByteArray, Bus::Responder> responders;
    QList<SentMessage> sent;
    bool failNext = false;

    bool subscribed(const EndPoint* who, const QByteArray& group, const QByteArray& topic) const
    {
        for (const Subscription& s : subscriptions) {
            if (s.matches(who, group, topic))
                return true;
        }
        return false;
    }

    QList<QPointer<EndPoint>> receivers(const QByteArray& group, const QByteArray& topic) const
    {
        QList<QPointer<EndPoint>> found;
        for (const Subscription& s : subscriptions) {
            if (s.group == group && s.topic == topic && s.endPoint)
                found.append(s.endPoint);
        }
        return found;
    }
};

Bus::Bus() : d(new Private)
{
    // Lets the message type travel through queued connections and QVariant.
    qRegisterMetaType<LocalCommunication::SentMessage>();
}

Bus* Bus::instance()
{
    // Never destroyed: end points may outlive every other object of the process.
    static Bus* bus = new Bus;
    return bus;
}

void Bus::setResponder(const QByteArray& name, Responder responder)
{
    d->responders.insert(name, std::move(responder));
}

void Bus::removeResponder(const QByteArray& name)
{
    d->responders.remove(name);
}

QList<SentMessage> Bus::sentMessages() const
{
    return d->sent;
}

QList<SentMessage> Bus::sentMessages(const QByteArray& group, const QByteArray& topic) const
{
    QList<SentMessage> found;
    for (const SentMessage& m : d->sent) {
        if (m.group == group && m.topic == topic)
            found.append(m);
    }
    return found;
}

void Bus::clearSentMessages()
{
    d->sent.clear();
}

void Bus::inject(const QByteArray& group, const QByteArray& topic, const QByteArray& payload)
{
    // Goes straight to delivery, so the message is neither recorded nor announced through
    // messageSent.
    deliver(group, topic, payload);
}

void Bus::failNextSubscribe()
{
    // Works once, for the next attach by whichever end point comes first.
    d->failNext = true;
}

bool Bus::isSubscribed(const EndPoint* endPoint, const QByteArray& group, const QByteArray& topic) const
{
    return d->subscribed(endPoint, group, topic);
}

bool Bus::attach(EndPoint* endPoint, const QByteArray& group, const QList<QByteArray>& topics)
{
    // Returns before the loop, so a failed call adds none of its topics.
    if (d->failNext) {
        d->failNext = false;
        return false;
    }
    for (const QByteArray& topic : topics) {
        // Skipping an existing entry keeps a repeated subscription from delivering each message
        // twice, and lets one detach end it.
        if (!d->subscribed(endPoint, group, topic))
            d->subscriptions.append(Subscription{endPoint, endPoint, group, topic});
    }
    return true;
}

void Bus::detach(const EndPoint* endPoint, const QByteArray& group, const QByteArray& topic)
{
    // Runs backwards so that a removal does not shift entries still to be visited.
    for (int i = d->subscriptions.size() - 1; i >= 0; --i) {
        if (d->subscriptions.at(i).matches(endPoint, group, topic))
            d->subscriptions.removeAt(i);
    }
}

void Bus::detachAll(const EndPoint* endPoint)
{
    for (int i = d->subscriptions.size() - 1; i >= 0; --i) {
        if (d->subscriptions.at(i).key == endPoint)
            d->subscriptions.removeAt(i);
    }
}

QByteArray Bus::answer(const QByteArray& name, const QByteArray& argument) const
{
    auto it = d->responders.constFind(name);
    // An empty std::function counts as no responder, since calling it would throw.
    if (it == d->responders.constEnd() || !it.value())
        return QByteArray();
    return it.value()(argument);
}

void Bus::publish(const EndPoint* sender, const QByteArray& group, const QByteArray& topic,
                  const QByteArray& payload)
{
    SentMessage message;
    // Kept as a bare address that is not cleared when the end point dies, so it serves to identify
    // the sender, not to reach it.
    message.sender = sender;
    message.group = group;
    message.topic = topic;
    message.payload = payload;
    d->sent.append(message);
    emit messageSent(message);
    deliver(group, topic, payload);
}

void Bus::deliver(const QByteArray& group, const QByteArray& topic, const QByteArray& payload)
{
    // The receivers are fixed here: an end point that subscribes after this moment does not get
    // the message, even if the queue has not run yet.
    const QList<QPointer<EndPoint>> receivers = d->receivers(group, topic);
    for (const QPointer<EndPoint>& receiver : receivers) {
        // Queued on the receiver: an end point deleted in between gets nothing,
        // and one that unsubscribed in between gets nothing either.
        QMetaObject::invokeMethod(receiver.data(), [this, receiver, group, topic, payload]() {
            // Checks the state at delivery time, so an end point that unsubscribed and subscribed
            // again in between still gets the message.
            if (receiver && d->subscribed(receiver.data(), group, topic))
                emit receiver->messageReceived(topic, payload, group);
        }, Qt::QueuedConnection);
    }
}

} // namespace LocalCommunication
