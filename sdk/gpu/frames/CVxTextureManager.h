#pragma once

#include "CQelTexture.h"
#include "CVxElapsedTimer.h"
#include "CVxObject.h"
#include "CVxWaitableEvent.h"

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <unordered_map>

enum EVxTextureManagerFlag : std::uint32_t {
    // Allocation, cleanup and shutdown only on the manager's thread; releases from other threads
    // travel back as posted events.
    VxTextureManagerThreadBound = 1,
};

// A pool of textures of one rendering thread. It hands out a free texture of the asked format and
// size when one is ready, creates one on the thread's current context otherwise, and keeps released
// textures for reuse while the textures it holds, free or in use, stay within the pool limit. A free
// texture whose fence has not signalled yet (its last consumer's GPU work still reads it) is skipped
// or waited for before it is handed out again or destroyed.
//
// Threads: a thread-bound manager lives on its constructing thread, where all pool state is touched
// without a lock; other threads only post releases to it and set its wake-up event, so that an
// allocation waiting for memory takes the released texture at once. A manager that is not
// thread-bound takes releases directly, so all its users run on one thread.
class CVxTextureManager : public CVxObject {
public:
    CVxTextureManager(std::uint64_t poolLimit, std::uint32_t flags);
    ~CVxTextureManager() override;

    // A texture of the key with a reference for the caller, or null: an empty size, the wrong
    // thread, after Shutdown, no current context, or no memory freed within 400 milliseconds. A
    // texture that the GPU failed to make is still handed out; the caller tests it.
    CVxRefPtr<CQelTexture> AllocTexture(std::int32_t format, std::uint32_t width, std::uint32_t height);
    // Takes the caller's reference back into the pool, from any thread.
    void ReleaseTexture(CVxRefPtr<CQelTexture> texture);
    // Destroys every free texture.
    void Cleanup();
    // The final cleanup; afterwards nothing is handed out or taken back.
    void Shutdown();
    void PrintDebugInfo();

    // What a texture of the key counts against the pool limit: rows padded to 8 bytes.
    static std::uint64_t PoolSizeOf(std::int32_t format, std::uint32_t width, std::uint32_t height);

protected:
    void customEvent(CVxEvent* event) override;

private:
    struct SKey {
        std::int32_t format;
        std::uint32_t width;
        std::uint32_t height;
        bool operator==(const SKey& other) const
        {
            return format == other.format && width == other.width && height == other.height;
        }
    };
    struct SKeyHash {
        std::size_t operator()(const SKey& key) const;
    };
    struct SEntry;
    using ReuseOrder = std::list<SEntry*>;
    struct SEntry {
        CVxRefPtr<CQelTexture> texture;
        SKey key;
        std::uint64_t poolSize;
        // In the reuse order while free.
        bool free = false;
        ReuseOrder::iterator reuseLink;
    };

    bool IsOnOwnThread() const;
    bool IsThreadBound() const { return (m_flags & VxTextureManagerThreadBound) != 0; }
    void DeliverPostedReleases();
    CVxRefPtr<CQelTexture> Allocate(const SKey& key);
    // Null when memory did not come free within the wait budget.
    CVxRefPtr<CQelTexture> WaitForMemory(const SKey& key, std::uint64_t need, bool& memoryFreed);
    CVxRefPtr<CQelTexture> CreateTexture(const SKey& key);
    CVxRefPtr<CQelTexture> FindFreeTexture(const SKey& key);
    // Destroys the least recently released free textures until the pool holds at most the limit
    // less need.
    void Purge(std::uint64_t need);
    void ReturnToPool(CQelTexture* texture);
    // Forgets a free entry and destroys its texture once its fence has signalled.
    void DestroyFreeEntry(SEntry* entry);
    void TakeOutOfFreeQueue(SEntry* entry);
    void DestroyAllFree();

    const std::uint32_t m_flags;
    const std::uint64_t m_poolLimit;
    bool m_shutDown = false;
    std::unordered_map<const CQelTexture*, std::unique_ptr<SEntry>> m_textures;
    std::unordered_map<SKey, std::deque<SEntry*>, SKeyHash> m_freeQueues;
    std::int64_t m_freeCount = 0;
    // Most recently released first.
    ReuseOrder m_reuseOrder;
    std::uint64_t m_usedBytes = 0;
    CVxWaitableEvent m_wakeUp { false, false };
    CVxElapsedTimer m_timer;
};
