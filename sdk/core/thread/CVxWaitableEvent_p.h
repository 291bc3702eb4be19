#pragma once

#include "CVxRefCountedObjBase.h"

#include <condition_variable>
#include <mutex>

class CVxElapsedTimer;

// The flag behind a CVxWaitableEvent, counted by the event and by every reply that points to it. All
// members may be called from any thread; the mutex guards the flag.
class CVxWaitableEventState : public CVxRefCountedObjBase {
public:
    CVxWaitableEventState(bool manualReset, bool initiallySet);

    void set();
    void reset();
    bool wait(unsigned msecs);

private:
    ~CVxWaitableEventState() override;

    // With the mutex held: whether the event is set, clearing it when it resets itself.
    bool takeIfSet();
    bool waitWithLimit(std::unique_lock<std::mutex>& lock, unsigned msecs, const CVxElapsedTimer& stopwatch);

    const bool m_manualReset;
    bool m_set;
    std::condition_variable m_changed;
    std::mutex m_mutex;
};
