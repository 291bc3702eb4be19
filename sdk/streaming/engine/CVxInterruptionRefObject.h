#pragma once

#include "CVxRefCountedObjBase.h"

#include <atomic>

// The engine's shared interrupt flag. The engine raises it from its own thread to make blocking
// reads and seeks give up; readers poll it and mark that it stopped them. Any thread may call any
// member.
class CVxInterruptionRefObject : public CVxRefCountedObjBase {
public:
    void setInterruption(bool value) { m_requested.store(value, std::memory_order_release); }
    bool isInterruptionRequested() const { return m_requested.load(std::memory_order_acquire); }
    // Set by a reader that abandoned its work because of the flag.
    void markHit() { m_hit.store(true, std::memory_order_release); }
    bool wasHit() const { return m_hit.load(std::memory_order_acquire); }
    void clearHit() { m_hit.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_requested { false };
    std::atomic<bool> m_hit { false };
};
