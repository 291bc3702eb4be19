#pragma once

#include "CVxEvent.h"
#include "CVxRefCountedObjBase.h"

class CVxWaitableEvent;
class CVxWaitableEventState;

// A request posted to another thread whose sender waits for the answer. The reply sets the sender's
// waitable event once: when the handler calls reply(), or else when the event is destroyed, delivered
// or not, so that a sender never waits for a reply that cannot come. The event keeps the waitable
// event's flag alive by itself: a sender whose timed wait gave up may destroy its waitable event at
// once. Used by one thread at a time, like every event.
class CVxReplyEvent : public CVxEvent {
public:
    // A null reply makes a request nobody waits for.
    CVxReplyEvent(int type, CVxWaitableEvent* reply);
    ~CVxReplyEvent() override;

    // Releases the sender now (before long work, say); later replies do nothing.
    void reply();

private:
    CVxRefPtr<CVxWaitableEventState> m_reply;
};
