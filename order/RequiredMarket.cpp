/*
 * Keeps one required market with its code, stores a null market as empty, and drops both when
 * another code is requested.
 */
#include "RequiredMarket.h"

void RequiredMarket::set(const QString& code, const QString& market)
{
    m_code = code;
    m_market = market.isNull() ? QStringLiteral("") : market;
}

void RequiredMarket::requesting(const QString& code)
{
    if (code != m_code)
        clear();
}

void RequiredMarket::clear()
{
    m_code.clear();
    m_market = QStringLiteral("");
}
