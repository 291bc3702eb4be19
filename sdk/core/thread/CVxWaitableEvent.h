#pragma once

#include "CVxRefCountedObjBase.h"

class CVxWaitableEventState;

// A flag that threads wait for. A manual-reset event releases every waiter until it is reset; an
// automatic-reset event releases one waiter per set and clears itself as it does. Any thread may set,
// reset and wait; timed waits count whole milliseconds of the monotonic clock.
//
// The flag lives in a counted state that the replies pointing to this event share (CVxReplyEvent).
// A reply that comes after its sender stopped waiting, even after the sender destroyed this object,
// therefore lands in live memory instead of a freed event.
class CVxWaitableEvent {
public:
    // wait() without a time limit.
    static constexpr unsigned WaitForever = 0xFFFFFFFF;

    CVxWaitableEvent(bool manualReset, bool initiallySet);
    ~CVxWaitableEvent();

    CVxWaitableEvent(const CVxWaitableEvent&) = delete;
    CVxWaitableEvent& operator=(const CVxWaitableEvent&) = delete;

    // Setting an event that is set changes nothing.
    void set();
    void reset();
    // True when the event is or becomes set within msecs milliseconds; 0 only looks at the flag.
    bool wait(unsigned msecs);

private:
    friend class CVxReplyEvent;

    CVxRefPtr<CVxWaitableEventState> m_state;
};
