/*
 * Connects buttons to cancel scopes and end point messages to a page refresh, and applies a size
 * given as JSON to a widget. The page is the context of each connection, so the connections end
 * with it; the callbacks are copied into them, and whatever those refer to must live as long.
 */
#include "OrdersPageKit.h"

#include "CLumoTradePage.h"
#include "CancelChoice.h"
#include "EndPointMessage.h"
#include "ModuleEntry.h"

#include <EndPoint.h>

#include <QAbstractButton>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

void OrdersPageKit::connectCancelButtons(CLumoTradePage* page, QAbstractButton* checked, QAbstractButton* all,
                                         QAbstractButton* buys, QAbstractButton* sells,
                                         const std::function<void(int scope)>& cancel)
{
    const QPair<QAbstractButton*, int> buttons[] = {{checked, CancelChoice::CheckedOrders},
                                                    {all, CancelChoice::AllOrders},
                                                    {buys, CancelChoice::BuyOrders},
                                                    {sells, CancelChoice::SellOrders}};
    for (const auto& b : buttons) {
        // The scope is copied and captured by value because the array is gone by the time a click
        // arrives.
        const int scope = b.second;
        QObject::connect(b.first, &QAbstractButton::clicked, page, [cancel, scope]() { cancel(scope); });
    }
}

bool OrdersPageKit::isRefreshTableData(const QByteArray& payload)
{
    bool ok = false;
    const QJsonObject message = EndPointMessage::parse(payload, &ok);
    // A "cmd" that is missing or not a string reads as "" and does not match.
    return ok
        && message.value(QStringLiteral("cmd")).toString().compare(QLatin1String("RefreshTableData"),
                                                                    Qt::CaseInsensitive) == 0;
}

void OrdersPageKit::onRefreshTableData(CLumoTradePage* page, const char* logPrefix,
                                       const std::function<void()>& refresh)
{
    // logPrefix is kept as a bare pointer, so it must outlive the connection, as a string literal
    // does.
    auto onMessage = [logPrefix, refresh](const QByteArray&, const QByteArray& payload, const QByteArray&) {
        if (!isRefreshTableData(payload))
            return;
        qDebug().noquote() << logPrefix << QString::fromUtf8(payload);
        refresh();
    };
    QObject::connect(page->getLEndPoint(), &LocalCommunication::EndPoint::messageReceived, page, onMessage);
    // The global end point is tested only now, so one set later is not listened to. A message
    // arriving on both end points refreshes twice.
    if (g_endpoint)
        QObject::connect(g_endpoint, &LocalCommunication::EndPoint::messageReceived, page, onMessage);
}

void OrdersPageKit::resizeFromElementInfo(QWidget* widget, const QString& info)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(info.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return;
    // toInt gives 0 for a missing or non-numeric value, so {"width": 300} alone changes nothing.
    const int width = doc.object().value(QStringLiteral("width")).toInt();
    const int height = doc.object().value(QStringLiteral("height")).toInt();
    if (width != 0 && height != 0)
        widget->resize(width, height);
}
