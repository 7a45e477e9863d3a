/*
 * Counts the records alive in the process with one atomic counter, raised on construction and
 * lowered on destruction.
 */
#include "CWTMsg.h"

#include <atomic>

namespace {
std::atomic<int>& liveCount()
{
    static std::atomic<int> count{0};
    return count;
}
} // namespace

CWTMsg::CWTMsg(NuqTrade::ILoginSession* session) : m_pLoginSession(session)
{
    ++liveCount();
}

CWTMsg::~CWTMsg()
{
    --liveCount();
}

int CWTMsg::live()
{
    return liveCount();
}
