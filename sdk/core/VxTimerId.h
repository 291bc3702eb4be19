#pragma once

#include <atomic>
#include <cstdint>

// A pool of timer ids from 1 to 16,777,214, free of locks: every change of its head is one
// compare-and-swap, so any thread may take and give back ids at any time. The id given back last is
// the next one taken. The free list is kept in six blocks (ids 0-63, 64-255, then blocks of 3,840,
// 61,440, 983,040 and 15,728,639 ids), each allocated the first time one of its ids is needed and
// kept until the pool is destroyed; the process-wide pool never is.
class CVxTimerIdPool {
public:
    CVxTimerIdPool() = default;
    ~CVxTimerIdPool();

    CVxTimerIdPool(const CVxTimerIdPool&) = delete;
    CVxTimerIdPool& operator=(const CVxTimerIdPool&) = delete;

    // 0 once every id is taken.
    int allocate();
    void release(int id);

private:
    static constexpr int kBlockCount = 6;

    // The free-list entry of the id: the next free id after it.
    std::atomic<int>& entryOf(int id);

    // Bits 0-23: the next free id; bits 24-30: a serial number that every release advances, so that
    // a head taken and given back between a read and a swap is not mistaken for the old one.
    std::atomic<std::uint32_t> m_head { 1 };
    // Owned; installed once each by compare-and-swap and freed by the destructor.
    std::atomic<std::atomic<int>*> m_blocks[kBlockCount] = {};
};

// The process-wide pool from which objects take the ids of their timers.
int VxAllocateTimerId();
void VxReleaseTimerId(int id);
