#pragma once
// The one request a page waits for. A page that can ask again before the
// answer comes (a new code, an account switch, a refresh) remembers the id
// SendRequest returned and drops every other answer as stale.
#include "lumotrade_global.h"

#include <cstdint>

class LUMO_EXPORT LatestRequest
{
public:
    // Records the result of SendRequest. A refused send (0 or less) leaves
    // nothing awaited, so no late answer of an earlier request is taken.
    void sent(int requestId);
    // True when the answer carries the awaited id; that request is then done.
    bool take(uint64_t answerId);
    // True when the answer carries the awaited id; it stays awaited (for
    // handlers that check before a nested loop and take after it).
    bool isAwaited(uint64_t answerId) const;
    bool pending() const { return m_id > 0; }
    int id() const { return m_id; }
    // An account switch or a cleared form forgets the request.
    void forget() { m_id = 0; }

private:
    int m_id = 0;
};
