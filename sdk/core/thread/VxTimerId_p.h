#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

// A pool of timer ids from 1 to 16,777,214; any thread may take and give back ids at any time. The
// id given back last is the next one taken. Changes of the head take a mutex: a compare-and-swap
// with a 7-bit serial can mistake a head that was taken and given back 128 times for the old one
// and hand one id out twice, and timers start and stop far too rarely for the lock to matter. The free list is kept in
// six blocks (ids 0-63, 64-255, then blocks of 3,840, 61,440, 983,040 and 15,728,639 ids), each allocated the first
// time one of its ids is needed and kept until the pool is destroyed; the process-wide pool never is.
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

    std::mutex m_mutex;
    // The next free id; guarded by m_mutex.
    int m_head = 1;
    // Owned; installed once each by compare-and-swap and freed by the destructor.
    std::atomic<std::atomic<int>*> m_blocks[kBlockCount] = {};
};

// The process-wide pool from which objects take the ids of their timers.
int VxAllocateTimerId();
void VxReleaseTimerId(int id);
