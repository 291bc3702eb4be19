#pragma once

#include <cstdint>

// Work for an object, posted as an owned pointer to the object's thread and delivered there once.
// Types 1000 and above are user events, defined by each engine with its own subclasses. An event is
// used by one thread at a time and is never copied.
class CVxEvent {
public:
    enum Type { Timer = 1, ThreadChange = 2, DeferredDelete = 3, User = 1000 };

    explicit CVxEvent(int type);
    virtual ~CVxEvent();

    CVxEvent(const CVxEvent&) = delete;
    CVxEvent& operator=(const CVxEvent&) = delete;

    int type() const { return m_type; }

private:
    std::uint16_t m_type;
    std::uint16_t m_flags = 0; // bit 0: the event sits in a posted-event queue
};
