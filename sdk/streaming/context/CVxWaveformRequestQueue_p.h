#pragma once

#include "CVxString.h"
#include "CVxWaveformGetter.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// One waveform request. First point 0 with a point count of 0 or below asks for the whole file; any
// other is a partial request. Made on the GUI thread; the worker has it alone between taking it
// and finishing it; freed on the GUI thread or by a cancelling thread.
struct SVxWaveformRequest {
    std::int64_t id = 0;
    CVxRefPtr<CVxWaveformGetter> getter;
    CVxString path;
    std::int64_t samplesPerPoint = 0;
    std::int64_t firstPoint = 0;
    std::int64_t pointCount = 0;
    // Filled by the worker; both empty when no point could be made.
    std::vector<float> leftPeaks;
    std::vector<float> rightPeaks;

    bool wholeFile() const { return firstPoint == 0 && pointCount <= 0; }
};

using VxWaveformRequests = std::deque<std::unique_ptr<SVxWaveformRequest>>;

// The requests waiting for the worker, the one it computes and the results waiting for the GUI
// thread. A cancelled request is taken out wherever it is, or, while it is computed, marked so
// that the worker abandons it and drops it: a cancelled request is never delivered after cancel
// returns. Pushes answer whether a queue was empty before, so that each side posts one wake-up per
// transition from empty.
//
// Threads: any; members take the queue's lock, held only to push, take and scan. The worker polls
// isCancelled without the lock.
class CVxWaveformRequestQueue {
public:
    // The id of a pending whole-file request of the same getter, path and samples per point (the
    // new request is then freed), else 0 with the request queued and *wasEmpty set.
    std::int64_t addPending(std::unique_ptr<SVxWaveformRequest> request, bool* wasEmpty);
    // The first pending request, now the one being computed; null when none is pending.
    std::unique_ptr<SVxWaveformRequest> takePending();
    int pendingCount() const;
    // Whether the request being computed, of that id, was cancelled meanwhile.
    bool isCancelled(std::int64_t id) const { return m_cancelledId.load(std::memory_order_acquire) == id; }
    // Ends the computation of the request: it goes to the finished queue unless it was cancelled,
    // in which case it is given back to be freed. *wasEmpty tells whether the finished queue was
    // empty before.
    std::unique_ptr<SVxWaveformRequest> finish(std::unique_ptr<SVxWaveformRequest> request, bool* wasEmpty);
    VxWaveformRequests takeFinished();

    // Cancels the request of a positive id, or every request for 0 or below; gives back the
    // pending and finished ones taken out, for the caller to free outside the lock.
    VxWaveformRequests cancel(std::int64_t id);

private:
    mutable std::mutex m_mutex;
    VxWaveformRequests m_pending;
    VxWaveformRequests m_finished;
    // 0 when none. Written under the lock; the cancelled id is also read without it.
    std::int64_t m_currentId = 0;
    std::atomic<std::int64_t> m_cancelledId { 0 };
};
