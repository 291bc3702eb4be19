#include "VxTimerId_p.h"

#include "CVxNeverDestroyed.h"

#include <memory>

namespace {

constexpr int kBlockSizes[] = { 64, 192, 3840, 61440, 983040, 15728639 };
constexpr std::uint32_t kIdMask = 0x00FFFFFF;
// The entry of the last id names the id after it, which has no entry.
constexpr int kIdCount = 16777215;

using Block = std::unique_ptr<std::atomic<int>[]>;

} // namespace

CVxTimerIdPool::~CVxTimerIdPool()
{
    for (std::atomic<std::atomic<int>*>& block : m_blocks) {
        const Block owned(block.load(std::memory_order_relaxed));
    }
}

std::atomic<int>& CVxTimerIdPool::entryOf(int id)
{
    int block = 0;
    int index = id;
    while (index >= kBlockSizes[block]) {
        index -= kBlockSizes[block];
        ++block;
    }
    std::atomic<int>* entries = m_blocks[block].load(std::memory_order_acquire);
    if (entries)
        return entries[index];

    const int firstId = id - index;
    Block fresh = std::make_unique<std::atomic<int>[]>(std::size_t(kBlockSizes[block]));
    for (int i = 0; i < kBlockSizes[block]; ++i)
        fresh[std::size_t(i)].store(firstId + i + 1, std::memory_order_relaxed);
    // The loser of a race frees its copy and uses the installed block.
    if (m_blocks[block].compare_exchange_strong(entries, fresh.get(), std::memory_order_acq_rel))
        entries = fresh.release();
    return entries[index];
}

int CVxTimerIdPool::allocate()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const int id = m_head;
    if (id >= kIdCount)
        return 0;
    m_head = entryOf(id).load(std::memory_order_relaxed);
    return id;
}

void CVxTimerIdPool::release(int id)
{
    const int freed = int(std::uint32_t(id) & kIdMask);
    std::atomic<int>& entry = entryOf(freed);
    const std::lock_guard<std::mutex> lock(m_mutex);
    entry.store(m_head, std::memory_order_relaxed);
    m_head = freed;
}

namespace {

CVxTimerIdPool& processPool()
{
    // Objects give ids back from static destructors too.
    static CVxNeverDestroyed<CVxTimerIdPool> pool;
    return pool.get();
}

} // namespace

int VxAllocateTimerId()
{
    return processPool().allocate();
}

void VxReleaseTimerId(int id)
{
    processPool().release(id);
}
