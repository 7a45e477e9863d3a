#include "CMultipleAccountTrade.h"

#include "PagePlaceholder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString buyButtonStyle()
{
    return QStringLiteral("QPushButton{color:white;background-color:rgb(255, 43, 72);border-radius:2px;}");
}

QString sellButtonStyle()
{
    return QStringLiteral("QPushButton{color:white;background-color:rgb(14, 150, 254);border-radius:2px;}");
}

} // namespace

CMultipleAccountTrade::CMultipleAccountTrade(NuqTrade::ITrade* trade, QString params, bool flag, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , m_placeholder(new PagePlaceholder(this, QStringLiteral("多账户交易")))
    , m_orderButton(new QPushButton(QStringLiteral("买入"), this))
    , m_quantityLabel(new QLabel(QStringLiteral("可用资金:"), this))
    , m_flag(flag)
{
    m_orderButton->setObjectName(QStringLiteral("pushButton_order"));
    m_quantityLabel->setObjectName(QStringLiteral("label_quantity"));
    auto* row = new QHBoxLayout;
    row->addWidget(m_quantityLabel);
    row->addStretch(1);
    row->addWidget(m_orderButton);
    m_placeholder->layout()->addLayout(row);
}

CMultipleAccountTrade::~CMultipleAccountTrade() = default;

void CMultipleAccountTrade::SetBsFlag(int side)
{
    m_placeholder->record(QStringLiteral("SetBsFlag(%1)").arg(side));
    m_side = side;
    if (side == 1) {
        m_orderButton->setText(QStringLiteral("卖出"));
        m_quantityLabel->setText(QStringLiteral("可卖数量:"));
        m_bsflag = QStringLiteral("0S");
        m_orderButton->setStyleSheet(sellButtonStyle());
    } else if (side == 0) {
        m_orderButton->setText(QStringLiteral("买入"));
        m_quantityLabel->setText(QStringLiteral("可用资金:"));
        m_bsflag = QStringLiteral("0B");
        m_orderButton->setStyleSheet(buyButtonStyle());
    }
    setupAccountTable();
}

void CMultipleAccountTrade::setupAccountTable()
{
    m_placeholder->record(QStringLiteral("setupAccountTable"));
}

void CMultipleAccountTrade::SetElementInfo(QString)
{
    m_placeholder->record(QStringLiteral("SetElementInfo"));
}
