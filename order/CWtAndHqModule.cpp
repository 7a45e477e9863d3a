#include "CWtAndHqModule.h"

#include "CWtModule.h"
#include "PagePlaceholder.h"

#include <QPushButton>
#include <QVBoxLayout>

CWtAndHqModule::CWtAndHqModule(NuqTrade::ITrade* trade, QString params, bool compact, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , m_placeholder(new PagePlaceholder(this, QStringLiteral("委托盘口")))
    , m_pWtModule(new CWtModule(trade, params, compact))
    , m_pTitleButton(new QPushButton(this))
{
    m_pTitleButton->setObjectName(QStringLiteral("titleButton"));
    m_pTitleButton->setVisible(!compact);
    m_placeholder->layout()->addWidget(m_pTitleButton);
    m_placeholder->layout()->addWidget(m_pWtModule);
    connect(this, &CWtAndHqModule::signal_OnDoubleClickedHolder, m_pWtModule,
            &CWtModule::OnDoubleClickedHoldTable);
}

CWtAndHqModule::~CWtAndHqModule() = default;

void CWtAndHqModule::SetBsFlag(int side)
{
    m_placeholder->record(QStringLiteral("SetBsFlag(%1)").arg(side));
    if (side == 0) {
        m_pTitleButton->setText(QStringLiteral("买入股票"));
        m_pTitleButton->setStyleSheet(QStringLiteral(
            "color:rgb(255 ,48 ,48);border-width: 1px;border-style: solid;border-color: rgb(255 ,48 ,48);border-radius: 2px;"));
        m_pWtModule->SetBsFlag(0);
    } else if (side == 1) {
        m_pTitleButton->setText(QStringLiteral("卖出股票"));
        m_pTitleButton->setStyleSheet(QStringLiteral(
            "color:rgb(14, 150, 254);;border-width: 1px;border-style: solid;border-color: rgb(14, 150, 254);border-radius: 2px;"));
        m_pWtModule->SetBsFlag(1);
    }
    m_side = side;
}

void CWtAndHqModule::SetWtsWidget(bool batch)
{
    m_placeholder->record(QStringLiteral("SetWtsWidget(%1)").arg(batch ? "true" : "false"));
    m_pWtModule->SetWtsWidget(batch);
}

void CWtAndHqModule::SetElementInfo(QString info)
{
    m_placeholder->record(QStringLiteral("SetElementInfo"));
    Q_UNUSED(info)
}
