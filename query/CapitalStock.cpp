#include "CapitalStock.h"

#include "PagePlaceholder.h"

CapitalStock::CapitalStock(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
{
    new PagePlaceholder(this, QStringLiteral("资金股份"));
}

CapitalStock::~CapitalStock() = default;
