#include "HistorySucceedTrade.h"

#include "PagePlaceholder.h"

HistorySucceedTrade::HistorySucceedTrade(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
{
    new PagePlaceholder(this, QStringLiteral("历史成交"));
}

HistorySucceedTrade::~HistorySucceedTrade() = default;
