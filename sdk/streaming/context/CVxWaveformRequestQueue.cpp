/*
 * Passes waveform requests between the threads that ask for them and the worker that computes
 * them. A request goes from the pending queue through takePending to the worker, and finish then
 * puts it on the finished queue for takeFinished. One mutex guards both queues and the current id,
 * so cancel sees a request in just one of these places. The cancelled id is atomic because the
 * worker polls it without the mutex.
 */
#include "CVxWaveformRequestQueue_p.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Moves the requests that match out of the queue into taken.
template <typename Matches> void takeOut(VxWaveformRequests* queue, VxWaveformRequests* taken, Matches matches)
{
    // Stable, so requests that stay and requests that leave both keep their order: taking 5 out of
    // 4, 5, 6 gives 4, 6, 5, with kept at the 5.
    const auto kept = std::stable_partition(
        queue->begin(), queue->end(), [&](const std::unique_ptr<SVxWaveformRequest>& r) { return !matches(*r); });
    std::move(kept, queue->end(), std::back_inserter(*taken));
    queue->erase(kept, queue->end());
}

} // namespace

std::int64_t CVxWaveformRequestQueue::addPending(std::unique_ptr<SVxWaveformRequest> request, bool* wasEmpty)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Partial requests are never merged, even when identical.
    if (request->wholeFile()) {
        const auto same = std::find_if(m_pending.begin(), m_pending.end(), [&](const auto& pending) {
            return pending->wholeFile() && pending->getter.get() == request->getter.get()
                && pending->path == request->path && pending->samplesPerPoint == request->samplesPerPoint;
        });
        if (same != m_pending.end())
            return (*same)->id;
    }
    *wasEmpty = m_pending.empty();
    m_pending.push_back(std::move(request));
    return 0;
}

std::unique_ptr<SVxWaveformRequest> CVxWaveformRequestQueue::takePending()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pending.empty())
        return nullptr;
    std::unique_ptr<SVxWaveformRequest> first = std::move(m_pending.front());
    m_pending.pop_front();
    m_currentId = first->id;
    return first;
}

int CVxWaveformRequestQueue::pendingCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_pending.size());
}

std::unique_ptr<SVxWaveformRequest> CVxWaveformRequestQueue::finish(
    std::unique_ptr<SVxWaveformRequest> request, bool* wasEmpty)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Read before the reset below, and under the lock, so a cancel either lands before this point
    // and is seen, or finds the request in the finished queue.
    const bool cancelled = m_cancelledId.load(std::memory_order_relaxed) == request->id;
    m_currentId = 0;
    m_cancelledId.store(0, std::memory_order_release);
    *wasEmpty = false;
    if (cancelled)
        return request;
    *wasEmpty = m_finished.empty();
    m_finished.push_back(std::move(request));
    return nullptr;
}

VxWaveformRequests CVxWaveformRequestQueue::takeFinished()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_finished, {});
}

VxWaveformRequests CVxWaveformRequestQueue::cancel(std::int64_t id)
{
    const auto matches = [id](const SVxWaveformRequest& request) { return id <= 0 || request.id == id; };
    const std::lock_guard<std::mutex> lock(m_mutex);
    VxWaveformRequests taken;
    takeOut(&m_pending, &taken, matches);
    takeOut(&m_finished, &taken, matches);
    // The worker owns this request, so it can only be marked; finish hands it back later and it is
    // not among those returned here.
    if (m_currentId != 0 && (id <= 0 || id == m_currentId))
        m_cancelledId.store(m_currentId, std::memory_order_release);
    return taken;
}
