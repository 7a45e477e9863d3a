/*
 * Builds the JSON objects of the messages and turns them into payload bytes and back. Most
 * builders start from command, which sets "cmd", and then add their own keys; tradeNotify sets no
 * "cmd". The functions keep no state, so a message is complete once its builder returns. The key
 * and command texts are the wire format, so changing one changes what receivers get.
 */
#include "EndPointMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {

QJsonObject command(const char* cmd)
{
    // Read as Latin-1, so command names should stay plain ASCII.
    return QJsonObject{{QStringLiteral("cmd"), QString::fromLatin1(cmd)}};
}

QJsonObject stockCommand(const char* cmd, const QString& code, int setcode)
{
    QJsonObject message = command(cmd);
    message.insert(QStringLiteral("code"), code);
    message.insert(QStringLiteral("setcode"), setcode);
    return message;
}

} // namespace

QByteArray EndPointMessage::payload(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Indented);
}

QJsonObject EndPointMessage::parse(const QByteArray& payload, bool* ok)
{
    const QJsonDocument doc = QJsonDocument::fromJson(payload);
    // Broken JSON and a top-level array both give false and an empty object. Only ok tells them
    // from a real "{}"; it may be null when the caller does not care.
    if (ok)
        *ok = doc.isObject();
    return doc.object();
}

QJsonObject EndPointMessage::stockChanged(const QString& code, int setcode, const QString& sender)
{
    QJsonObject message = command("StockChanged");
    // The stock's keys sit in a nested "stock" object here, while stockCommand puts code and
    // setcode at the top level.
    message.insert(QStringLiteral("stock"), QJsonObject{{QStringLiteral("code"), code},
                                                        {QStringLiteral("setcode"), setcode},
                                                        {QStringLiteral("sender"), sender}});
    return message;
}

QJsonObject EndPointMessage::nowStock(const QString& code, int setcode)
{
    return stockCommand("NowStock", code, setcode);
}

QJsonObject EndPointMessage::subscribeStock(const QString& code, int setcode)
{
    return stockCommand("SubcribeStock", code, setcode);
}

QJsonObject EndPointMessage::unsubscribeStock(const QString& code, int setcode)
{
    return stockCommand("UnSubcribeStock", code, setcode);
}

QJsonObject EndPointMessage::refreshTableData()
{
    return command("RefreshTableData");
}

// Without "cmd", a receiver has to know this message by other means than its command.
QJsonObject EndPointMessage::tradeNotify(const QString& stkcode, const QString& market)
{
    return QJsonObject{{QStringLiteral("stkcode"), stkcode}, {QStringLiteral("market"), market}};
}

QJsonObject EndPointMessage::holderRequest(bool status)
{
    QJsonObject message = command("HolderRequest");
    message.insert(QStringLiteral("status"), status);
    // The sender is fixed, unlike in stockChanged, where the caller names it.
    message.insert(QStringLiteral("sender"), QStringLiteral("holder"));
    return message;
}

QJsonObject EndPointMessage::accountChanged(const QString& custId)
{
    QJsonObject message = command("AccountChanged");
    message.insert(QStringLiteral("currentAccount"), custId);
    return message;
}

QJsonObject EndPointMessage::openLogin(const QString& screenId)
{
    QJsonObject message = command("openLogin");
    message.insert(QStringLiteral("screenId"), screenId);
    return message;
}

QJsonObject EndPointMessage::switchWidget(const QString& clientId)
{
    QJsonObject message = command("switchWidget");
    message.insert(QStringLiteral("client_id"), clientId);
    // Sent as the text "0", not as a number.
    message.insert(QStringLiteral("funcid"), QStringLiteral("0"));
    return message;
}

QStringList EndPointMessage::accountList(const QJsonObject& message)
{
    QStringList ids;
    // A missing key or a value that is no array gives an empty list.
    const QJsonArray list = message.value(QStringLiteral("accountList")).toArray();
    // An entry that is no string becomes an empty one, so the number 123 turns into "" and the
    // other ids keep their positions.
    for (const QJsonValue& id : list)
        ids.append(id.toString());
    return ids;
}
