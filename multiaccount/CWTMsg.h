#pragma once
// The record the multi-account page keeps for every request in flight: an
// order, a cancellation or one account's query. The page owns its records
// and frees them when it replaces their table and when it goes.
#include "lumotrade_global.h"
#include "SessionTicket.h"

#include <QString>

namespace NuqTrade { class ILoginSession; }

class LUMO_EXPORT CWTMsg
{
public:
    explicit CWTMsg(NuqTrade::ILoginSession* session);
    ~CWTMsg();
    CWTMsg(const CWTMsg&) = delete;
    CWTMsg& operator=(const CWTMsg&) = delete;

    qint64 m_requestId = 0;
    int m_status = -1;        // -1 awaited, 0 failed, 1 answered with success
    QString m_message;        // the result line, or the account's failure text
    QString m_fundId;         // fund account of an order
    NuqTrade::ILoginSession* m_pLoginSession;   // the session of a cancellation
    QString m_orderNo;        // "distribute" for a batch order; the order number of a cancellation
    QString m_orderDate;      // the order date of a cancellation
    SessionTicket m_ticket;   // the account a cancellation was confirmed for

    // Records alive in the process.
    static int live();
};
