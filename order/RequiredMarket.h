#pragma once
// The market that the next stock-information answer must carry, and the
// code it was set for. A preset stock, the fill-code button or a followed
// "StockChanged" sets it together with the code it names; it holds only for
// the request of that code. A request for another code drops it first, and
// so does a request that is not sent.
#include "lumotrade_global.h"

#include <QString>

class LUMO_EXPORT RequiredMarket
{
public:
    // Counter market code ("1", "2", or empty for any) required for code.
    void set(const QString& code, const QString& market);
    // Before a request for code: a requirement set for another code is dropped.
    void requesting(const QString& code);
    // The required market, empty for any.
    QString market() const { return m_market; }
    QString code() const { return m_code; }
    bool isEmpty() const { return m_market.isEmpty(); }
    void clear();

private:
    QString m_code;
    QString m_market = QStringLiteral("");   // empty, not null
};
