#include "CWtWidget.h"

#include "PagePlaceholder.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CWtWidget::CWtWidget(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , m_placeholder(new PagePlaceholder(this, QStringLiteral("持仓")))
    , m_refresh(new QPushButton(QStringLiteral("刷新"), this))
    , m_display(new QCheckBox(QStringLiteral("显示"), this))
{
    m_refresh->setObjectName(QStringLiteral("pushButton_refresh"));
    m_display->setObjectName(QStringLiteral("checkBox_display"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_display);
    row->addStretch(1);
    row->addWidget(m_refresh);
    m_placeholder->layout()->addLayout(row);
}

CWtWidget::~CWtWidget() = default;

void CWtWidget::displayOnly(Table table, const QString& call, const QString& text)
{
    m_placeholder->record(QStringLiteral("%1(%2)").arg(call, text));
    m_table = table;
    m_placeholder->setHeading(text);
    m_singleTable = true;
}

void CWtWidget::OnlyDisplayHold(QString text)
{
    displayOnly(HoldTable, QStringLiteral("OnlyDisplayHold"), text);
}

void CWtWidget::OnlyDisplayEntrust(QString text)
{
    displayOnly(EntrustTable, QStringLiteral("OnlyDisplayEntrust"), text);
}

void CWtWidget::OnlyDisplayTrade(QString text)
{
    displayOnly(TradeTable, QStringLiteral("OnlyDisplayTrade"), text);
}

void CWtWidget::HideCheckBoxs()
{
    m_placeholder->record(QStringLiteral("HideCheckBoxs"));
    m_refresh->hide();
    m_display->hide();
}

void CWtWidget::SetElementInfo(QString)
{
    m_placeholder->record(QStringLiteral("SetElementInfo"));
}
