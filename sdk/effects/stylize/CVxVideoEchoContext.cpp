/*
 * Trimming runs before the null check, so even a push without a copy shrinks the history after
 * count or interval drops.
 */
#include "CVxVideoEchoContext_p.h"

#include <algorithm>

void CVxVideoEchoContext::PushFrame(CVxComPtr<IVxVideoFrame> copy, int count, int interval)
{
    const std::size_t limit = std::size_t(std::max(count, 1)) * std::size_t(std::max(interval, 1));
    while (!m_history.empty() && m_history.size() >= limit)
        m_history.pop_back();
    if (copy)
        m_history.push_front(std::move(copy));
}
