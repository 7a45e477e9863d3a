#include "Delivery.h"

#include "PagePlaceholder.h"

Delivery::Delivery(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
{
    new PagePlaceholder(this, QStringLiteral("交割单"));
}

Delivery::~Delivery() = default;
