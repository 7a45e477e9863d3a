#pragma once
// The messages pages exchange through the end points: their JSON forms and
// the payload text they travel in.
#include "lumotrade_global.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class LUMO_EXPORT EndPointMessage
{
public:
    // The indented UTF-8 JSON text every published message travels in.
    static QByteArray payload(const QJsonObject& message);
    // The payload as a JSON object; *ok is false for anything else.
    static QJsonObject parse(const QByteArray& payload, bool* ok);

    static QJsonObject stockChanged(const QString& code, int setcode, const QString& sender);
    static QJsonObject nowStock(const QString& code, int setcode);
    static QJsonObject subscribeStock(const QString& code, int setcode);
    static QJsonObject unsubscribeStock(const QString& code, int setcode);
    static QJsonObject refreshTableData();
    static QJsonObject tradeNotify(const QString& stkcode, const QString& market);
    static QJsonObject holderRequest(bool status);
    static QJsonObject accountChanged(const QString& custId);
    static QJsonObject openLogin(const QString& screenId);
    static QJsonObject switchWidget(const QString& clientId);

    // The host's list of logged-in accounts ("accountList").
    static QStringList accountList(const QJsonObject& message);
};
