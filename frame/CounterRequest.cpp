/*
 * Makes requests on a login session, sends them through the trading service and reads the answers.
 * make checks the session and fills the request, the caller connects the answer handler, and only
 * then does sendMade send it. The outcome comes back as a Result, whose state says how far the
 * request got. The helpers that read an answer accept a null response.
 */
#include "CounterRequest.h"
#include "LocalText.h"

#include "CLumoDialog.h"

#include <QPointer>

const AccountInfo* CounterRequest::accountOf(NuqTrade::ILoginSession* session)
{
    const AccountInfo* info = session ? session->GetAccountInfo() : nullptr;
    // An account with an empty fund id counts as none, so callers need only one null check.
    return info && !info->fundid.empty() ? info : nullptr;
}

CounterRequest::Fields CounterRequest::accountFields(const AccountInfo& account)
{
    return {{"custid", QByteArray::fromStdString(account.custid)},
            {"moneytype", "0"},
            {"fundid", QByteArray::fromStdString(account.fundid)}};
}

NuqTrade::IRequest* CounterRequest::make(NuqTrade::ITrade* trade, NuqTrade::ILoginSession* session,
                                         const char* funcid, const Fields& fields, Result& unsent)
{
    // Reset to NotSent with id 0, which is what the first return reports; only a failed
    // CreateRequest changes it to NotMade.
    unsent = {};
    if (!trade || !accountOf(session))
        return nullptr;
    NuqTrade::IRequest* request = session->CreateRequest(funcid, 1);
    if (!request) {
        unsent.state = NotMade;
        return nullptr;
    }
    for (const auto& field : fields)
        request->SetField(field.first, field.second.constData());
    return request;
}

CounterRequest::Result CounterRequest::sendMade(NuqTrade::ITrade* trade, NuqTrade::IRequest* request,
                                                const char* funcid, const char* logPrefix, QtMsgType logLevel)
{
    Result result;
    result.id = trade->SendRequest(request);
    // An id of 17 is Sent; 0 or -1 is Refused, and the id is kept in the result either way.
    result.state = result.id > 0 ? Sent : Refused;
    if (result.sent()) {
        // Levels other than QtInfoMsg are written as debug.
        QDebug line = logLevel == QtInfoMsg ? qInfo() : qDebug();
        line.noquote() << logPrefix << funcid << result.id;
    }
    return result;
}

CounterRequest::Result CounterRequest::sendDirect(NuqTrade::ITrade* trade, NuqTrade::ILoginSession* session,
                                                  const char* funcid, const Fields& fields,
                                                  std::function<void(const NuqTrade::IResponse*)> onAnswer,
                                                  const char* logPrefix)
{
    Result unsent;
    NuqTrade::IRequest* request = make(trade, session, funcid, fields, unsent);
    if (!request)
        return unsent;
    // Connected before the send, so a quick answer still finds its handler. With no context
    // object, the deletion of a page does not end this connection.
    QObject::connect(request, &NuqTrade::IRequest::OnResponse, std::move(onAnswer));
    return sendMade(trade, request, funcid, logPrefix, QtInfoMsg);
}

bool CounterRequest::showRefused(QObject* page, QWidget* parent)
{
    // Turns null if the page is deleted while the prompt's loop runs. A null page also gives
    // false.
    QPointer<QObject> guard(page);
    CLumoDialog::information(QStringLiteral("提示"), QStringLiteral("请求失败!"), QStringLiteral("确定"), parent);
    return !guard.isNull();
}

void CounterRequest::logAnswer(const char* logPrefix, const NuqTrade::IResponse* response)
{
    if (!response)
        return;
    logTrace(logPrefix, response, false);
}

void CounterRequest::logTrace(const char* logPrefix, const NuqTrade::IResponse* response, bool quoteText)
{
    if (!response)
        return;
    QDebug line = qDebug();
    if (!quoteText)
        line.noquote();
    line << logPrefix << response->GetTraceCode() << response->GetRequestId()
         << QString::fromLocal8Bit(response->GetTraceText().c_str());
}

QString CounterRequest::value(const NuqTrade::IResponse* response, int row, const char* field)
{
    return LocalText::of(response ? response->GetValue(row, field) : nullptr);
}

std::function<QString(const char*)> CounterRequest::row(const NuqTrade::IResponse* response, int row)
{
    // Holds the bare response pointer, so the returned function may be called only while the
    // response is alive.
    return [response, row](const char* field) { return value(response, row, field); };
}

QString CounterRequest::errorText(const NuqTrade::IResponse* response)
{
    const char* text = response ? response->GetErrorMsg() : nullptr;
    // Decoded from the system's local 8-bit encoding; a null text gives an empty string.
    return text ? QString::fromLocal8Bit(text) : QString();
}
