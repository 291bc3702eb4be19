#pragma once

#include "CVxEvent.h"
#include "CVxVarLengthArray.h"

#include <memory>
#include <utility>

// Events taken out of a queue under its mutex, in order. The set owns them until they are handed
// out; those never handed out go with the set, after the caller has released the mutex, since an
// event's destructor may post again. Room for kInline events before the first allocation. Not
// shared: it lives on the stack of the thread that took the events.
class CVxTakenEvents {
public:
    CVxTakenEvents() = default;
    ~CVxTakenEvents()
    {
        for (int i = 0; i < m_events.size(); ++i)
            std::unique_ptr<CVxEvent> deleted(m_events[i]);
    }

    CVxTakenEvents(const CVxTakenEvents&) = delete;
    CVxTakenEvents& operator=(const CVxTakenEvents&) = delete;

    int size() const { return m_events.size(); }
    void append(std::unique_ptr<CVxEvent> event)
    {
        const int count = m_events.size();
        if (count == m_events.capacity())
            m_events.resize(2 * count); // to the heap, doubling, keeping the events taken so far
        m_events.resize(count + 1);
        m_events[count] = event.release();
    }
    // Hands out the event at i; its place stays empty.
    std::unique_ptr<CVxEvent> take(int i) { return std::unique_ptr<CVxEvent>(std::exchange(m_events[i], nullptr)); }

private:
    static constexpr int kInline = 256;

    // Owned, null once handed out; plain pointers, since the buffer moves its elements with memcpy.
    CVxVarLengthArray<CVxEvent*, kInline> m_events;
};
