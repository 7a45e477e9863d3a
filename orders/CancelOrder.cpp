#include "CancelOrder.h"

#include "PagePlaceholder.h"

#include <QPushButton>
#include <QVBoxLayout>

CancelOrder::CancelOrder(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , m_placeholder(new PagePlaceholder(this, QStringLiteral("撤单")))
    , m_refresh(new QPushButton(QStringLiteral("刷新"), this))
{
    m_refresh->setObjectName(QStringLiteral("pushButton_refresh"));
    m_placeholder->layout()->addWidget(m_refresh, 0, Qt::AlignRight);
}

CancelOrder::~CancelOrder() = default;

void CancelOrder::SetRefreshBtnHide()
{
    m_placeholder->record(QStringLiteral("SetRefreshBtnHide"));
    m_refresh->hide();
}

void CancelOrder::SetElementInfo(QString)
{
    m_placeholder->record(QStringLiteral("SetElementInfo"));
}
