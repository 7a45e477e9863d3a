#include "CWt.h"

#include "CWtAndHqModule.h"
#include "CWtModule.h"
#include "CWtWidget.h"
#include "OrderHotKeys.h"

#include <NuqTrade.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QTimer>

CWt::CWt(NuqTrade::ITrade* trade, QString params, int side, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , m_pWtAndHq(new CWtAndHqModule(trade, params, false, this))
    , m_pWtWidget(new CWtWidget(trade, params, this))
{
    m_pWtAndHq->setFixedWidth(454);
    m_pWtAndHq->setMinimumHeight(20);
    m_pWtWidget->setMinimumWidth(200);
    m_pWtAndHq->SetBsFlag(side);
    m_pWtWidget->SetTabBarWidget();
    m_pWtWidget->OnclickedHoldBtn();
    m_pSettings = m_pTrade ? m_pTrade->GetTradeSettings() : nullptr;
    InitConnect();
    setHLayout();
    update();
}

CWt::~CWt() = default;

void CWt::InitWidget()
{
}

void CWt::InitConnect()
{
    connect(m_pWtWidget, &CWtWidget::signal_OnDoubleClickedHoldTable, m_pWtAndHq,
            &CWtAndHqModule::signal_OnDoubleClickedHolder);
    connect(m_pWtAndHq, &CWtAndHqModule::signal_AutoRefreshData, m_pWtWidget, &CWtWidget::SetAutoRefreshTable);
}

void CWt::setHLayout()
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pWtAndHq);
    layout->addWidget(m_pWtWidget);
    layout->setContentsMargins(0, 0, 0, 0);
}

void CWt::setVLayout()
{
    auto* layout = new QGridLayout;
    layout->addWidget(m_pWtAndHq, 0, 0);
    layout->addWidget(m_pWtWidget, 1, 0, 1, 2);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
}

void CWt::removeLayout()
{
    delete layout();
}

void CWt::SetWtsWidget(bool batch)
{
    m_pWtAndHq->SetWtsWidget(batch);
}

void CWt::RefreshFormInfo()
{
    QPointer<CWt> self(this);
    m_pWtWidget->RefreshFormInfo();
    if (!self)   // a refused send's prompt may have outlived the page
        return;
    m_pWtAndHq->RefreshFormInfo();
    m_pWtWidget->RefreshShortCutText();
}

bool CWt::setScreenGroup(QByteArray group)
{
    m_pWtWidget->setScreenGroup(group);
    m_pWtAndHq->setScreenGroup(group);
    return true;
}

bool CWt::setMessageGroup(QByteArray group)
{
    m_pWtWidget->setMessageGroup(group);
    m_pWtAndHq->setMessageGroup(group);
    return true;
}

// The page's own session follows the id without a refresh of its own: the
// panel refreshes once on its new session, the order form takes the same.
// The panel already showing that customer (its first holdings query went
// out while the page was built) is neither cleared nor loaded again.
void CWt::setCurrCustId(QString custId)
{
    m_currCustId = custId;
    m_pSession = m_pTrade ? m_pTrade->GetLoginSession(custId.toUtf8().constData()) : nullptr;
    QPointer<CWt> self(this);
    if (!m_pSession || m_pSession != m_pWtWidget->loginSession())
        m_pWtWidget->setCurrCustId(custId);
    if (!self)
        return;
    if (CWtModule* form = m_pWtAndHq->orderForm())
        form->setCurrCustId(custId);
    if (self)
        m_pWtWidget->RefreshShortCutText();
}

bool CWt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return CLumoTradePage::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = QKeySequence(int(key->modifiers()) | key->key()).toString(QKeySequence::PortableText);
    event->accept();
    OrderHotKeys::Action action;
    if (!OrderHotKeys::match(text, CWtWidget::hotKeyTexts(m_pSettings), &action))
        return CLumoTradePage::eventFilter(watched, event);
    // A cancel asks its question: not inside the key's own delivery.
    QTimer::singleShot(0, m_pWtWidget, [panel = m_pWtWidget, action]() {
        panel->SelectTabBarWidget(action.tab, action.scope);
    });
    return true;
}
