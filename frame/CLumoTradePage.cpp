/*
 * Keeps what a trade page shares with its host: the service, the current customer's session and a
 * message end point with two topic subscriptions. The constructor opens the end point and finds
 * the first session from the parameters; setCurrCustId switches it later and has the page refresh
 * or clear itself. The message group has to be set before a topic, because subscribing uses the
 * group stored at that moment.
 */
#include "CLumoTradePage.h"

#include "CLumoCaptionBar.h"

#include <EndPoint.h>
#include <NuqTrade.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString custIdOf(const QString& params)
{
    const QJsonDocument doc = QJsonDocument::fromJson(params.toUtf8());
    // Text that is no JSON object, or a custid that is missing or not a string, gives an empty id.
    return doc.isObject() ? doc.object().value(QStringLiteral("custid")).toString() : QString();
}

} // namespace

CLumoTradePage::CLumoTradePage(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : QWidget(parent)
    , m_pTrade(trade)
{
    m_pEndPoint = new LocalCommunication::EndPoint(nullptr);
    m_pEndPoint->connect(QCoreApplication::applicationDirPath());
    if (m_pTrade)
        m_pSession = m_pTrade->GetLoginSession(custIdOf(params).toUtf8().constData());
    // A virtual call in a constructor runs this class's own empty Init, not an override.
    Init();
    m_params = params;
}

CLumoTradePage::~CLumoTradePage()
{
    delete m_pEndPoint;
}

bool CLumoTradePage::RefreshTimeOut()
{
    const qint64 now = static_cast<quint32>(currentEpochSeconds());
    // The limit itself is still refused: with a last time of 100 and an interval of 10, 110 fails
    // and 111 passes. A refusal leaves the kept time alone, so repeated calls do not postpone the
    // next refresh.
    if (now - m_lastRefreshTime <= m_refreshInterval)
        return false;
    m_lastRefreshTime = now;
    return true;
}

qint64 CLumoTradePage::currentEpochSeconds() const
{
    return QDateTime::currentSecsSinceEpoch();
}

void CLumoTradePage::RefreshFormInfo() {}
void CLumoTradePage::ClearFormInfo() {}
void CLumoTradePage::TradeInputValue(QString) {}
void CLumoTradePage::PutFocus() {}

QWidget* CLumoTradePage::GetCaption()
{
    return new CLumoCaptionBar(m_pTrade, this);
}

QString CLumoTradePage::GetElementInfo() { return QString(); }
void CLumoTradePage::SetElementInfo(QString) {}

bool CLumoTradePage::setScreenGroup(QByteArray group)
{
    m_screenGroup = group;
    return true;
}

bool CLumoTradePage::setMessageGroup(QByteArray group)
{
    m_messageGroup = group;
    return true;
}

bool CLumoTradePage::setMultiTopic(QByteArray topic)
{
    return resubscribe(m_multiTopic, topic);
}

bool CLumoTradePage::setGroupTopic(QByteArray topic)
{
    return resubscribe(m_groupTopic, topic);
}

bool CLumoTradePage::resubscribe(QByteArray& current, const QByteArray& topic)
{
    if (!current.isEmpty()) {
        m_pEndPoint->unsubscribe(m_messageGroup, current);
        // Cleared before the new attempt, so after a failed subscribe the old topic is not taken
        // for a live one.
        current.clear();
    }
    if (!m_pEndPoint->subscribe(m_messageGroup, topic))
        return false;
    current = topic;
    return true;
}

void CLumoTradePage::setCurrCustId(QString custId)
{
    m_currCustId = custId;
    if (m_pTrade) {
        m_pSession = m_pTrade->GetLoginSession(custId.toUtf8().constData());
        if (m_pSession) {
            RefreshFormInfo();
            return;
        }
    }
    // Reached without a service as well as without a session for this customer.
    m_pSession = nullptr;
    ClearFormInfo();
}

QString CLumoTradePage::getCurrCustId() { return m_currCustId; }
void CLumoTradePage::setAccountsList(QStringList accounts) { m_accountsList = accounts; }
QStringList CLumoTradePage::getAccountsList() { return m_accountsList; }
void CLumoTradePage::Init() {}

void CLumoTradePage::closeEvent(QCloseEvent* event)
{
    // The pointers are dropped, not deleted. A later setCurrCustId then takes the clearing path.
    m_pSession = nullptr;
    m_pTrade = nullptr;
    QWidget::closeEvent(event);
}
