#include "Winning.h"

#include "PagePlaceholder.h"

Winning::Winning(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
{
    new PagePlaceholder(this, QStringLiteral("中签查询"));
}

Winning::~Winning() = default;
