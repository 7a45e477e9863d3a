#include "HistoryEntrust.h"

#include "PagePlaceholder.h"

HistoryEntrust::HistoryEntrust(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
{
    new PagePlaceholder(this, QStringLiteral("历史委托"));
}

HistoryEntrust::~HistoryEntrust() = default;
