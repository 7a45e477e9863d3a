/*
 * Collects the fields of one request and reads them back, while a shared atomic counter tracks how
 * many requests exist. Fields are only appended, so the stored list keeps repeated names.
 */
#include "SimRequest.h"

#include <atomic>

namespace {
std::atomic<int>& liveCount()
{
    static std::atomic<int> count{0};
    return count;
}
} // namespace

SimRequest::SimRequest(const QByteArray& funcid, const QByteArray& custid, quint64 id,
                       QObject* parent)
    : NuqTrade::IRequest(parent), m_id(id), m_synid(QByteArray::number(id))
{
    m_call.funcid = funcid;
    m_call.custid = custid;
    ++liveCount();
}

SimRequest::~SimRequest()
{
    --liveCount();
}

void SimRequest::SetField(const char* name, const char* value, int)
{
    if (!name || !*name)
        return;
    // A null value is stored as an empty one, so GetField then returns "" and not the caller's
    // default.
    m_call.fields.append({QByteArray(name), QByteArray(value ? value : "")});
}

const char* SimRequest::GetField(const char* name, const char* defaultValue)
{
    if (!name)
        return defaultValue;
    // Set fields are searched before the built-in names, so a field set as "synid" hides the
    // request's own. The returned pointer must not outlive the request.
    for (int i = m_call.fields.size() - 1; i >= 0; --i) {
        if (m_call.fields.at(i).first == name)
            return m_call.fields.at(i).second.constData();
    }
    if (qstrcmp(name, "funcid") == 0)
        return m_call.funcid.constData();
    if (qstrcmp(name, "synid") == 0)
        return m_synid.constData();
    return defaultValue;
}

SimCall SimRequest::call() const
{
    return m_call;
}

bool SimRequest::markSent()
{
    if (m_sent)
        return false;
    m_sent = true;
    return true;
}

int SimRequest::live()
{
    return liveCount();
}
