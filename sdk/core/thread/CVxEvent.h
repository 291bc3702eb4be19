#pragma once

#include <cstdint>

class CVxObject;
class CVxPostedEventList;

// Work for an object: posted as an owned pointer to the object's thread and delivered there once
// (CVxObject::postEvent), or sent to it at once on the calling thread (CVxObject::notify). Types 1000
// and above are user events, defined by each engine with its own subclasses; types 4 to 999 are not
// used. An event is used by one thread at a time and is never copied.
//
// Deleting an event that still sits in the calling thread's queue takes it out of the queue; deleting
// one that is queued for another thread is a caller error.
class CVxEvent {
public:
    enum Type { Timer = 1, ThreadChange = 2, DeferredDelete = 3, User = 1000 };

    explicit CVxEvent(int type);
    virtual ~CVxEvent();

    CVxEvent(const CVxEvent&) = delete;
    CVxEvent& operator=(const CVxEvent&) = delete;

    int type() const { return m_type; }

private:
    friend class CVxPostedEventList;

    enum Flag : std::uint16_t { Posted = 1 }; // the event sits in a posted-event queue

    bool isPosted() const { return m_flags & Posted; }
    void setPosted(bool posted)
    {
        m_flags = posted ? std::uint16_t(m_flags | Posted) : std::uint16_t(m_flags & ~Posted);
    }

    std::uint16_t m_type;
    std::uint16_t m_flags = 0; // changed only under the queue mutex while the event is queued
};

// Sent to an object by its thread's event loop each time one of its timers is due.
class CVxTimerEvent : public CVxEvent {
public:
    explicit CVxTimerEvent(int timerId);

    int timerId() const { return m_timerId; }

private:
    int m_timerId;
};

// Posted by CVxObject::deleteLater; the object deletes itself when it receives it.
class CVxDeferredDeleteEvent : public CVxEvent {
public:
    CVxDeferredDeleteEvent();

    // How many deliveries were nested in the posting thread when it posted to one of its own objects;
    // 0 when it was posted from another thread or outside any delivery.
    int loopLevel() const { return m_loopLevel; }

private:
    friend class CVxObject;

    int m_loopLevel = 0;
};
