#include "CWt.h"

#include "CWtAndHqModule.h"
#include "CWtWidget.h"
#include "PagePlaceholder.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CWt::CWt(NuqTrade::ITrade* trade, QString params, int side, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , m_placeholder(new PagePlaceholder(this, side == 1 ? QStringLiteral("卖出") : QStringLiteral("买入")))
    , m_pWtAndHq(new CWtAndHqModule(trade, params, false))
    , m_pWtWidget(new CWtWidget(trade, params))
{
    m_pWtAndHq->SetBsFlag(side);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pWtAndHq);
    row->addWidget(m_pWtWidget, 1);
    m_placeholder->layout()->addLayout(row);
    connect(m_pWtWidget, &CWtWidget::signal_OnDoubleClickedHoldTable, m_pWtAndHq,
            &CWtAndHqModule::signal_OnDoubleClickedHolder);
}

CWt::~CWt() = default;

void CWt::SetWtsWidget(bool batch)
{
    m_placeholder->record(QStringLiteral("SetWtsWidget(%1)").arg(batch ? "true" : "false"));
    m_pWtAndHq->SetWtsWidget(batch);
}
