/*
 * Turns bus traffic into host actions. The constructor joins two groups through one end point, and
 * both deliver into onMessage, which logs the message and then routes it to the quote service, a
 * module-switch signal or the remembered stock. That remembered stock is what the CurrentStock
 * responder hands out, so a NowStock message changes later answers. publishAccounts goes the other
 * way and runs only when its owner calls it.
 */
#include "HostBus.h"
#include "QuoteService.h"

#include <Bus.h>
#include <EndPoint.h>
#include <NuqTrade.h>
#include <SimCounter.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

using LocalCommunication::Bus;
using LocalCommunication::EndPoint;

HostBus::HostBus(NuqTrade::ITrade* trade, const QByteArray& screenGroup, QObject* parent)
    : QObject(parent),
      m_trade(trade),
      m_endPoint(new EndPoint(this)),
      m_quotes(new QuoteService(m_endPoint, this)),
      m_currentStock{{"code", "600000"}, {"setcode", 1}}
{
    m_endPoint->connect(QCoreApplication::applicationDirPath());
    // The quotes agree with the counter the pages trade on.
    m_quotes->setCounter(dynamic_cast<const SimCounter*>(trade));
    m_endPoint->subscribe("Global", QList<QByteArray>{"TradeNotify", "Trade", "PelnoraQuote"});
    m_endPoint->subscribe(screenGroup, QList<QByteArray>{"Pelnora", "Trade"});
    connect(m_endPoint, &EndPoint::messageReceived, this, &HostBus::onMessage);
    // The callback captures this and sits in the shared Bus instance, so the destructor has to
    // take it out again.
    Bus::instance()->setResponder("CurrentStock", [this](const QByteArray&) { return answerCurrentStock(); });
}

HostBus::~HostBus()
{
    Bus::instance()->removeResponder("CurrentStock");
}

void HostBus::publishAccounts()
{
    // Without a trade object an empty accountList still goes out.
    const QStringList accounts = m_trade ? m_trade->GetAccountList() : QStringList();
    const QJsonObject message{{"accountList", QJsonArray::fromStringList(accounts)}};
    m_endPoint->sendMessage("Global", "AccountChanged", QJsonDocument(message).toJson());
}

QByteArray HostBus::answerCurrentStock() const
{
    return QJsonDocument(m_currentStock).toJson(QJsonDocument::Compact);
}

void HostBus::onMessage(const QByteArray& topic, const QByteArray& payload, const QByteArray& group)
{
    const QJsonDocument document = QJsonDocument::fromJson(payload);
    const QString where = QString::fromUtf8(group + '/' + topic);
    if (!document.isObject()) {
        emit messageLogged(where + QStringLiteral("  (不是 JSON 对象，已忽略)"));
        return;
    }
    const QJsonObject message = document.object();
    emit messageLogged(where + QStringLiteral("  ") + QString::fromUtf8(document.toJson(QJsonDocument::Compact)));
    const QString cmd = message.value(QStringLiteral("cmd")).toString();
    // The topic is tested before cmd, so a PelnoraQuote message goes to the quote service whatever
    // its cmd says.
    if (topic == "PelnoraQuote") {
        m_quotes->handle(message);
    } else if (cmd == QLatin1String("switchWidget")) {
        // "client_id" is "stock:" followed by the module id.
        const QString client = message.value(QStringLiteral("client_id")).toString();
        // "stock:ptmr" emits "ptmr", as the prefix is six characters long. Ids without it are
        // dropped after logging.
        if (client.startsWith(QLatin1String("stock:")))
            emit switchRequested(client.mid(6));
    } else if (cmd == QLatin1String("NowStock")) {
        // The host's quote window follows the page's stock.
        m_currentStock = QJsonObject{{"code", message.value(QStringLiteral("code")).toString()},
                                     {"setcode", message.value(QStringLiteral("setcode")).toInt()}};
    }
}
