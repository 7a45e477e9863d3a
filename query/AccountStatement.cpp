#include "AccountStatement.h"

#include "PagePlaceholder.h"

AccountStatement::AccountStatement(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
{
    new PagePlaceholder(this, QStringLiteral("对账单"));
}

AccountStatement::~AccountStatement() = default;
