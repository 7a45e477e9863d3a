/*
 * Puts the order form and the quote panel side by side and connects them, with little logic of its
 * own. The form's signals carry the stock, quotes and price locks to the panel, and clicks in the
 * panel bring prices and volumes back to the form. Refresh and group settings are handed on to the
 * form, which sends and listens by itself. Side and batch mode are also kept here, because the
 * title button needs both to ask the host for another page.
 */
#include "CWtAndHqModule.h"

#include "CWtModule.h"
#include "CommonDlg.h"
#include "EndPointMessage.h"
#include "HelpWindow.h"
#include "Hqpk.h"
#include "OrderPartInfo.h"

#include <EndPoint.h>

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CWtAndHqModule::CWtAndHqModule(NuqTrade::ITrade* trade, QString params, bool compact, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , m_pHqpk(new Hqpk(trade, params, this))
    , m_pWtModule(new CWtModule(trade, params, compact, this))
    , m_pTitleButton(new QPushButton(this))
    , m_pHelpButton(new QPushButton(this))
    , m_compact(compact)
{
    m_pTitleButton->setObjectName(QStringLiteral("titleButton"));
    m_pTitleButton->setFixedHeight(30);
    m_pTitleButton->setFixedWidth(75);
    m_pTitleButton->setStyleSheet(QStringLiteral("border:none;"));
    m_pTitleButton->setCursor(Qt::PointingHandCursor);
    QFont font = m_pTitleButton->font();
    font.setPointSize(11);
    m_pTitleButton->setFont(font);
    // Hidden before the layout takes it; showing it here would open it as
    // a window of its own.
    if (compact)
        m_pTitleButton->hide();

    m_pHelpButton->setObjectName(QStringLiteral("teachButton"));
    m_pHelpButton->setIcon(QIcon(QStringLiteral(":/book")));
    m_pHelpButton->setStyleSheet(QStringLiteral("border:none"));
    connect(m_pHelpButton, &QPushButton::clicked, this, &CWtAndHqModule::onTeachBtnClicked);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 0, 0, 0);
    top->addWidget(m_pTitleButton);
    top->addStretch();
    top->addWidget(m_pHelpButton);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_pWtModule);
    bottom->addWidget(m_pHqpk);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addLayout(bottom);
    setLayout(layout);
    // The two parts are connected once both are built, so nothing the form emits in its
    // constructor reaches the panel.
    InitConnect();
}

// The form, the panel and the buttons are children of this page, and Qt deletes them with it.
CWtAndHqModule::~CWtAndHqModule() = default;

void CWtAndHqModule::InitConnect()
{
    CWtModule* form = m_pWtModule;
    Hqpk* panel = m_pHqpk;
    // Comes from outside the page: a holder's list emits this signal on the page, and the form
    // loads the stock code it carries.
    connect(this, &CWtAndHqModule::signal_OnDoubleClickedHolder, form, &CWtModule::OnDoubleClickedHoldTable);
    // The form also uses this signal to say that it holds no stock, with the code "0" and an empty
    // market.
    connect(form, &CWtModule::signal_setStockToHqpk, panel, &Hqpk::GetStockFromWt);
    connect(form, &CWtModule::signal_setHqData, panel, &Hqpk::SetHqData);
    connect(form, &CWtModule::signal_ClearHqContent, panel, &Hqpk::ClearHqContent);
    connect(form, &CWtModule::signal_setPkData, panel, &Hqpk::UpdateListWidget);
    connect(form, &CWtModule::signal_lockPriceColor, panel, &Hqpk::ChangeLockPriceLabelColor);
    connect(form, &CWtModule::signal_keepNowLockPrice, panel, &Hqpk::keepNowLockPrice);
    connect(form, &CWtModule::signal_newHq, panel, &Hqpk::slot_newHq);
    // The way back: a click in the panel's list fills price and volume, a double click also starts
    // an order, and a click on a single price sets the price alone.
    connect(panel, &Hqpk::signal_onclickedListWidget, form, &CWtModule::SetPriceAndVol);
    connect(panel, &Hqpk::signal_onDoubleclickedListWidget, form, &CWtModule::DoubleClickedHqToWt);
    connect(panel, &Hqpk::signal_onclickedPrice, form, &CWtModule::SetPriceValue);
    connect(panel, &Hqpk::signal_sendLockPrice, form, &CWtModule::ReceiveLockPrice);
    connect(m_pTitleButton, &QPushButton::clicked, this, &CWtAndHqModule::OnclickTitleButton);
}

void CWtAndHqModule::paintEvent(QPaintEvent*)
{
}

void CWtAndHqModule::SetBsFlag(int side)
{
    if (side == 0) {
        m_pTitleButton->setText(tr("买入股票"));
        // setStyleSheet replaces the whole sheet, so the border of the constructor's style has to
        // be given again along with the colour.
        m_pTitleButton->setStyleSheet(QStringLiteral(
            "color:rgb(255 ,48 ,48);border-width: 1px;border-style: solid;border-color: rgb(255 ,48 ,48);border-radius: 2px;"));
        m_pWtModule->SetBsFlag(0);
    } else if (side == 1) {
        m_pTitleButton->setText(tr("卖出股票"));
        m_pTitleButton->setStyleSheet(QStringLiteral(
            "color:rgb(14, 150, 254);;border-width: 1px;border-style: solid;border-color: rgb(14, 150, 254);border-radius: 2px;"));
        m_pWtModule->SetBsFlag(1);
    }
    // Kept for values other than 0 and 1 too; GetElementInfo and the title button read it, while
    // the form hears of 0 and 1 alone.
    m_side = side;
}

void CWtAndHqModule::SetWtsWidget(bool batch)
{
    m_batchMode = batch;
    m_pWtModule->SetWtsWidget(batch);
}

void CWtAndHqModule::SetTitle(QString)
{
}

void CWtAndHqModule::RefreshFormInfo()
{
    // The session is handed over before the refresh. ChangeSession returns at once for an
    // unchanged session, so repeated refreshes do not disturb the form.
    if (m_compact)
        m_pWtModule->ChangeSession(m_pSession);
    m_pWtModule->RefreshFormInfo();
}

void CWtAndHqModule::ClearFormInfo()
{
    // Clearing the form already tells the panel, through signal_setStockToHqpk, that there is no
    // stock; the panel's own clearing follows and so has the last word.
    m_pWtModule->ClearFormInfo();
    m_pHqpk->ClearFormInfo();
}

bool CWtAndHqModule::setScreenGroup(QByteArray group)
{
    // The form sends its host messages under its own copy of the group, so it needs the value as
    // well as this page. The result reported is the base page's.
    m_pWtModule->setScreenGroup(group);
    return CLumoTradePage::setScreenGroup(group);
}

bool CWtAndHqModule::setMessageGroup(QByteArray group)
{
    m_pWtModule->setMessageGroup(group);
    return CLumoTradePage::setMessageGroup(group);
}

bool CWtAndHqModule::setGroupTopic(QByteArray topic)
{
    // The form compares this topic with that of an incoming stock change and ignores the message
    // when they differ.
    m_pWtModule->setGroupTopic(topic);
    return CLumoTradePage::setGroupTopic(topic);
}

QString CWtAndHqModule::GetElementInfo()
{
    return OrderPartInfo::build(m_side, m_pWtModule->GetStockCode(), m_pHqpk->GetD());
}

void CWtAndHqModule::SetElementInfo(QString info)
{
    const OrderPartInfo::Element element = OrderPartInfo::parse(info);
    if (!element.valid)
        return;
    // An element without a code leaves the stock in the form as it is and still applies the
    // levels.
    if (!element.code.isEmpty())
        m_pWtModule->SetStockCode(element.code);
    m_pHqpk->ChangeD(element.levels);
    m_pWtModule->initPanelArea();
}

QString CWtAndHqModule::helpPagePath()
{
    return QStringLiteral("/public/lumo/lumoinfo/kchelp.html");
}

void CWtAndHqModule::onTeachBtnClicked()
{
    // open() may give no dialog; the object name is set on an existing one only.
    if (CCommonDlg* dialog = HelpWindow::open(this, tr("澄川学堂"), helpPagePath(), QSize(600, 480)))
        dialog->setObjectName(QStringLiteral("helpWindow"));
}

void CWtAndHqModule::OnclickTitleButton()
{
    const QString clientId = OrderPartInfo::switchClientId(m_side, m_batchMode);
    // The page does not switch sides itself. The host receives the id worked out from side and
    // batch mode and brings up the other page.
    m_pEndPoint->sendMessage(m_screenGroup, "Trade", EndPointMessage::payload(EndPointMessage::switchWidget(clientId)));
}
