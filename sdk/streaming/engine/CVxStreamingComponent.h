#pragma once

#include "CVxObject.h"

#include <atomic>

// The base of the engine's worker objects (video source, video processor, audio source, file
// writer). Each lives on a thread of its own and takes its work as posted events: the start-up
// event, the engine's request events and the synchronous request CVxStreamingSyncRequestEvent,
// which it answers with CVxReplyEvent::reply once handled.
//
// Threads: the stopping flag is written by the thread that stops the engine (GUI or "Stopper")
// and read on the component's own thread to cut long work short; everything else belongs to the
// component's thread unless a subclass says otherwise.
class CVxStreamingComponent : public CVxObject {
public:
    void setStopping(bool stopping) { m_stopping.store(stopping, std::memory_order_release); }
    bool isStopping() const { return m_stopping.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_stopping { false };
};
