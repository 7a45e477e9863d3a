#include "PairNum.h"

#include "PagePlaceholder.h"

PairNum::PairNum(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
{
    new PagePlaceholder(this, QStringLiteral("配号查询"));
}

PairNum::~PairNum() = default;
