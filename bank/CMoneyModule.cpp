#include "CMoneyModule.h"

#include "PagePlaceholder.h"

CMoneyModule::CMoneyModule(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
    , m_placeholder(new PagePlaceholder(this, QStringLiteral("资金")))
{
}

CMoneyModule::~CMoneyModule() = default;

void CMoneyModule::SetElementInfo(QString)
{
    m_placeholder->record(QStringLiteral("SetElementInfo"));
}
