#include "CWtModule.h"

#include "PagePlaceholder.h"

#include <QPushButton>
#include <QVBoxLayout>

CWtModule::CWtModule(NuqTrade::ITrade* trade, QString params, bool compact, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , m_placeholder(new PagePlaceholder(this, QStringLiteral("买入")))
    , m_orderButton(new QPushButton(QStringLiteral("买入"), this))
    , m_compact(compact)
{
    setObjectName(QStringLiteral("CWtModule"));
    m_orderButton->setObjectName(QStringLiteral("pushButton_wt"));
    m_placeholder->layout()->addWidget(m_orderButton);
}

CWtModule::~CWtModule() = default;

void CWtModule::SetBsFlag(int side)
{
    m_placeholder->record(QStringLiteral("SetBsFlag(%1)").arg(side));
    m_side = side;
    if (side != 0 && side != 1)
        return;
    const QString text = side == 0 ? QStringLiteral("买入") : QStringLiteral("卖出");
    m_orderButton->setText(text);
    m_placeholder->setHeading(text);
}

void CWtModule::SetStockInfo(QString)
{
    m_placeholder->record(QStringLiteral("SetStockInfo"));
}

void CWtModule::SetWtsWidget(bool batch)
{
    m_placeholder->record(QStringLiteral("SetWtsWidget(%1)").arg(batch ? "true" : "false"));
    m_batchMode = batch;
}

void CWtModule::SetElementInfo(QString)
{
    m_placeholder->record(QStringLiteral("SetElementInfo"));
}

void CWtModule::OnDoubleClickedHoldTable(QString code)
{
    m_placeholder->record(QStringLiteral("OnDoubleClickedHoldTable(%1)").arg(code));
}
