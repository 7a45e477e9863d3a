#include "CBankTransfer.h"

#include "PagePlaceholder.h"

CBankTransfer::CBankTransfer(NuqTrade::ITrade* trade, QString params, QWidget* parent)
    : CLumoTradePage(trade, params, parent)
{
    new PagePlaceholder(this, QStringLiteral("银证转账"));
}

CBankTransfer::~CBankTransfer() = default;
