#pragma once
// Base of every page the library hands to the host: the trading service and
// the current customer's session, the page's own message end point with its
// groups and topics, and the operations by which the host and the caption
// bar drive the page.
#include "lumotrade_global.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>

class QCloseEvent;
namespace NuqTrade { class ITrade; class ILoginSession; }
namespace LocalCommunication { class EndPoint; }

class LUMO_EXPORT CLumoTradePage : public QWidget
{
    Q_OBJECT
public:
    // The host makes its pages without a parent: they stay top-level until
    // it places them. A page built inside another is its child from the
    // start, so that its widgets are styled once, in their place.
    CLumoTradePage(NuqTrade::ITrade* trade, QString params, QWidget* parent = nullptr);
    ~CLumoTradePage() override;

    LocalCommunication::EndPoint* getLEndPoint() const { return m_pEndPoint; }
    // The trading service and the current session; both null once closed.
    NuqTrade::ITrade* tradeService() const { return m_pTrade; }
    NuqTrade::ILoginSession* loginSession() const { return m_pSession; }
    QByteArray getScreenId() const { return m_screenGroup; }
    QByteArray GetMessageGroup() const { return m_messageGroup; }
    QByteArray getGroupTopic() const { return m_groupTopic; }
    QString GetParams() const { return m_params; }

    // True, and the time is kept, when more than the refresh interval has
    // passed since the last refresh it allowed.
    bool RefreshTimeOut();

signals:
    void siganl_setCaptionBarEnable(bool enable);

public slots:
    virtual void RefreshFormInfo();
    virtual void ClearFormInfo();
    virtual void TradeInputValue(QString value);
    virtual void PutFocus();
    // A new caption bar for this page; the caller owns it.
    virtual QWidget* GetCaption();
    virtual QString GetElementInfo();
    virtual void SetElementInfo(QString info);
    virtual bool setScreenGroup(QByteArray group);
    virtual bool setMessageGroup(QByteArray group);
    virtual bool setMultiTopic(QByteArray topic);
    virtual bool setGroupTopic(QByteArray topic);
    virtual void setCurrCustId(QString custId);
    virtual QString getCurrCustId();
    virtual void setAccountsList(QStringList accounts);
    virtual QStringList getAccountsList();
    virtual void Init();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Whole seconds since 1970; the refresh throttle's clock.
    virtual qint64 currentEpochSeconds() const;

    NuqTrade::ITrade* m_pTrade = nullptr;
    NuqTrade::ILoginSession* m_pSession = nullptr;
    QByteArray m_screenGroup;
    QByteArray m_messageGroup;
    QByteArray m_multiTopic;
    QByteArray m_groupTopic;
    LocalCommunication::EndPoint* m_pEndPoint = nullptr;
    int m_refreshInterval = 10;
    qint64 m_lastRefreshTime = -1;
    QString m_currCustId;
    QStringList m_accountsList;
    QString m_params;

private:
    bool resubscribe(QByteArray& current, const QByteArray& topic);
};
