/*
 * Wraps an answer with the id of its request and exposes it through the response interface. A
 * shared atomic counter follows construction, copying and destruction, so it gives the number of
 * responses alive.
 */
#include "SimResponse.h"

#include <atomic>

namespace {
std::atomic<int>& liveCount()
{
    static std::atomic<int> count{0};
    return count;
}
} // namespace

SimResponse::SimResponse(uint64_t requestId, const SimAnswer& answer)
    : m_requestId(requestId), m_answer(answer)
{
    ++liveCount();
}

// A copy must count itself too, since its destructor will count down. Clone relies on this and
// hands back a new object that its receiver has to delete.
SimResponse::SimResponse(const SimResponse& other)
    : NuqTrade::IResponse(), m_requestId(other.m_requestId), m_answer(other.m_answer)
{
    ++liveCount();
}

SimResponse::~SimResponse()
{
    --liveCount();
}

NuqTrade::IResponse* SimResponse::Clone() const
{
    return new SimResponse(*this);
}

bool SimResponse::IsSuccess() const
{
    return m_answer.success;
}

const char* SimResponse::GetErrorMsg() const
{
    return m_answer.errorMsg.constData();
}

int SimResponse::GetTraceCode() const
{
    // Success forces 0 here, whereas GetErrorCode returns the stored code in either case.
    return m_answer.success ? 0 : m_answer.errorCode;
}

int SimResponse::GetErrorCode() const
{
    return m_answer.errorCode;
}

uint64_t SimResponse::GetRequestId() const
{
    return m_requestId;
}

std::string SimResponse::GetTraceText() const
{
    return "simcounter request " + std::to_string(m_requestId) + " rows "
           + std::to_string(m_answer.rows.size());
}

int SimResponse::GetRowCount() const
{
    return m_answer.rows.size();
}

const char* SimResponse::GetValue(int row, const char* field, int) const
{
    // Null means no such row or field; a field that is present but empty gives "". If a name
    // occurs twice in a row, the first one is read.
    if (!field || row < 0 || row >= m_answer.rows.size())
        return nullptr;
    for (const SimField& f : m_answer.rows.at(row)) {
        if (f.first == field)
            return f.second.constData();
    }
    return nullptr;
}

int SimResponse::live()
{
    return liveCount();
}
