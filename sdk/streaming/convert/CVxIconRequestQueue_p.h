#pragma once

#include "CVxIconGetter.h"
#include "CVxString.h"
#include "SVxIcon.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

// One thumbnail request of the icon engine. Made, delivered and freed on the GUI thread; the worker
// has it alone between taking it from the pending queue and putting it on the finished queue.
struct SVxIconRequest {
    std::int64_t id = 0;
    CVxRefPtr<CVxIconGetter> receiver;
    CVxString path;
    std::int64_t time = 0; // microseconds
    int flags = 0; // CVxIconCache::kKeyFrameFlag
    // Set by the worker; null when no thumbnail could be made.
    CVxRefPtr<SVxIcon> result;
};

using VxIconRequests = std::deque<std::unique_ptr<SVxIconRequest>>;

// The requests waiting for the worker and the results waiting for the GUI thread, first in first
// out. Answers whether a queue was empty before a push, so that each side posts one wake-up per
// transition from empty.
//
// Threads: any; every member takes the queue's lock, held only to push, take and scan.
class CVxIconRequestQueue {
public:
    // The id of a pending request of the same receiver, time and path (flags aside), and the new
    // request is freed; else 0 and the request is queued, *wasEmpty telling whether the queue was
    // empty.
    std::int64_t addPending(std::unique_ptr<SVxIconRequest> request, bool* wasEmpty);
    // The first pending request, or null.
    std::unique_ptr<SVxIconRequest> takePending();
    int pendingCount() const;
    // Takes out the receiver's pending requests, or all of them for a null receiver; the caller
    // frees them (outside the lock: a receiver may go with its last count).
    VxIconRequests removePending(const CVxIconGetter* receiver);

    // True when the finished queue was empty.
    bool addFinished(std::unique_ptr<SVxIconRequest> request);
    VxIconRequests takeFinished();

private:
    mutable std::mutex m_mutex;
    VxIconRequests m_pending;
    VxIconRequests m_finished;
};
