#pragma once
// The road of every counter request: a session whose account has a fund id,
// the request made on it with its fields in order, its answer connected to a
// handler of the page, the send through the trading service, and a debug
// line of what was sent.
#include "lumotrade_global.h"

#include "LatestRequest.h"

#include <NuqTrade.h>

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QObject;
class QWidget;

class LUMO_EXPORT CounterRequest
{
public:
    using Fields = QList<QPair<const char*, QByteArray>>;

    enum State
    {
        NotSent,   // no trading service, no session or no fund id: nothing sent, nothing shown
        Refused,   // SendRequest returned 0 or less
        NotMade,   // the session made no request: nothing sent, nothing shown
        Sent
    };
    struct Result
    {
        State state = NotSent;
        int id = 0;   // SendRequest's result
        bool sent() const { return state == Sent; }
    };

    // The session's account when it holds a fund id, else null.
    static const AccountInfo* accountOf(NuqTrade::ILoginSession* session);
    // The fields of the account's money and asset queries: custid,
    // moneytype "0" and fundid, in this order.
    static Fields accountFields(const AccountInfo& account);

    // Makes funcid on the session, sets the fields in order, connects the
    // answer to receiver's handler (unique when asked) and sends it. A sent
    // request is logged as "<logPrefix> <funcid> <id>", at logLevel (info
    // unless asked otherwise).
    template <class Receiver>
    static Result send(NuqTrade::ITrade* trade, NuqTrade::ILoginSession* session, const char* funcid,
                       const Fields& fields, Receiver* receiver,
                       void (Receiver::*handler)(const NuqTrade::IResponse*), const char* logPrefix,
                       bool unique = true, QtMsgType logLevel = QtInfoMsg)
    {
        Result unsent;
        NuqTrade::IRequest* request = make(trade, session, funcid, fields, unsent);
        if (!request)
            return unsent;
        QObject::connect(request, &NuqTrade::IRequest::OnResponse, receiver, handler,
                         unique ? Qt::UniqueConnection : Qt::AutoConnection);
        return sendMade(trade, request, funcid, logPrefix, logLevel);
    }

    // The same with an answer function connected directly and without a
    // receiver: it runs on the thread that delivers the answer, and guards
    // whatever it touches itself.
    static Result sendDirect(NuqTrade::ITrade* trade, NuqTrade::ILoginSession* session, const char* funcid,
                             const Fields& fields, std::function<void(const NuqTrade::IResponse*)> onAnswer,
                             const char* logPrefix);

    // A money or asset query of the session's account (accountFields): sent
    // when the account holds a fund id, and recorded in awaited (nothing is
    // awaited after a refused send or a request not made); a refused send
    // shows "请求失败!". False when receiver went away while the prompt was
    // open, and then the caller must not touch it.
    template <class Receiver>
    static bool sendAccountQuery(NuqTrade::ITrade* trade, NuqTrade::ILoginSession* session, const char* funcid,
                                 Receiver* receiver, void (Receiver::*handler)(const NuqTrade::IResponse*),
                                 const char* logPrefix, LatestRequest& awaited, QtMsgType logLevel = QtInfoMsg)
    {
        const AccountInfo* account = accountOf(session);
        if (!account)
            return true;
        const Result sent =
            send(trade, session, funcid, accountFields(*account), receiver, handler, logPrefix, true, logLevel);
        awaited.sent(sent.id);
        return sent.state != Refused || showRefused(receiver);
    }

    // Shows "请求失败!" in the prompt, on parent when given. The prompt runs
    // its own loop: false when page was deleted meanwhile, and then the
    // caller must not touch it.
    static bool showRefused(QObject* page, QWidget* parent = nullptr);

    // The handler's debug line: "<logPrefix>" with the answer's trace code,
    // request id and trace text (the counter's trace is only logged).
    static void logAnswer(const char* logPrefix, const NuqTrade::IResponse* response);

    // The handler's debug line of the answer's trace: "<logPrefix>" with the
    // trace code, the request id and the trace text (in quotes when asked).
    static void logTrace(const char* logPrefix, const NuqTrade::IResponse* response, bool quoteText = true);

    // The answer's text of a field, "" when it is missing.
    static QString value(const NuqTrade::IResponse* response, int row, const char* field);
    // The texts of one answer row by field name, "" for a missing field.
    static std::function<QString(const char* field)> row(const NuqTrade::IResponse* response, int row);
    // The answer's error text, as the counter sent it.
    static QString errorText(const NuqTrade::IResponse* response);

private:
    // The request with its fields, or null with unsent saying why.
    static NuqTrade::IRequest* make(NuqTrade::ITrade* trade, NuqTrade::ILoginSession* session, const char* funcid,
                                    const Fields& fields, Result& unsent);
    static Result sendMade(NuqTrade::ITrade* trade, NuqTrade::IRequest* request, const char* funcid,
                           const char* logPrefix, QtMsgType logLevel);
};
