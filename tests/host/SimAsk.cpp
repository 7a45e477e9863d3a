/*
 * Looks up the customer's session, fills and sends a request, then runs the event loop until the
 * answer comes or 20 seconds pass. The helpers turn the response's local 8-bit text into QString.
 */
#include "SimAsk.h"

#include <QObject>
#include <QTest>

std::unique_ptr<NuqTrade::IResponse> SimAsk::ask(NuqTrade::ITrade* trade, const char* custid,
                                                 const char* funcid, const Fields& fields)
{
    NuqTrade::ILoginSession* session = trade->GetLoginSession(custid);
    if (!session)
        return nullptr;
    NuqTrade::IRequest* request = session->CreateRequest(funcid, 1);
    for (const auto& f : fields)
        request->SetField(f.first.constData(), f.second.constData(), 0);
    std::unique_ptr<NuqTrade::IResponse> copy;
    bool answered = false;
    QObject context;
    // Connected before sending, so an answer during SendRequest() counts too. The context is
    // declared last and dies first, ending the connection before the captured locals go.
    QObject::connect(request, &NuqTrade::IRequest::OnResponse, &context,
                     [&](const NuqTrade::IResponse* r) {
                         copy.reset(r->Clone());
                         answered = true;
                     });
    if (trade->SendRequest(request) <= 0)
        return nullptr;
    if (!QTest::qWaitFor([&]() { return answered; }, 20000))
        return nullptr;
    return copy;
}

QString SimAsk::text(const NuqTrade::IResponse* response, int row, const char* field)
{
    return QString::fromLocal8Bit(response->GetValue(row, field, 0));
}

QString SimAsk::error(const NuqTrade::IResponse* response)
{
    return QString::fromLocal8Bit(response->GetErrorMsg());
}
