/*
 * Holds one awaited id, with 0 for none; take clears it on a match, so a repeated answer is
 * refused.
 */
#include "LatestRequest.h"

void LatestRequest::sent(int requestId)
{
    m_id = requestId > 0 ? requestId : 0;
}

bool LatestRequest::isAwaited(uint64_t answerId) const
{
    // The first test keeps an answer with id 0 from matching while nothing is awaited.
    return m_id > 0 && answerId == static_cast<uint64_t>(m_id);
}

bool LatestRequest::take(uint64_t answerId)
{
    if (!isAwaited(answerId))
        return false;
    m_id = 0;
    return true;
}
