#include "CVxIconRequestQueue_p.h"

#include <algorithm>
#include <utility>

std::int64_t CVxIconRequestQueue::addPending(std::unique_ptr<SVxIconRequest> request, bool* wasEmpty)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto same = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto& pending) {
        return pending->receiver.get() == request->receiver.get() && pending->time == request->time
            && pending->path == request->path;
    });
    if (same != m_pending.end())
        return (*same)->id;
    *wasEmpty = m_pending.empty();
    m_pending.push_back(std::move(request));
    return 0;
}

std::unique_ptr<SVxIconRequest> CVxIconRequestQueue::takePending()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pending.empty())
        return nullptr;
    std::unique_ptr<SVxIconRequest> first = std::move(m_pending.front());
    m_pending.pop_front();
    return first;
}

int CVxIconRequestQueue::pendingCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_pending.size());
}

VxIconRequests CVxIconRequestQueue::removePending(const CVxIconGetter* receiver)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    VxIconRequests removed;
    VxIconRequests kept;
    for (std::unique_ptr<SVxIconRequest>& request : m_pending) {
        const bool matches = !receiver || request->receiver.get() == receiver;
        (matches ? removed : kept).push_back(std::move(request));
    }
    m_pending = std::move(kept);
    return removed;
}

bool CVxIconRequestQueue::addFinished(std::unique_ptr<SVxIconRequest> request)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const bool wasEmpty = m_finished.empty();
    m_finished.push_back(std::move(request));
    return wasEmpty;
}

VxIconRequests CVxIconRequestQueue::takeFinished()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_finished, {});
}
