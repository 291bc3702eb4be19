#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// What a backend's allocators hold from the system together, and how much they may hold.
struct SMnMemoryBudget {
    std::int64_t limit = 0;
    std::int64_t held = 0;
};

// The pooling allocator behind the CPU backend's tensor buffers. Freed blocks are kept for reuse,
// best fit first: a larger block is split, and its pieces become one block again once all of them are
// free. Groups let a plan reuse, whole, only the memory freed inside the same group until the plan's
// barrier ends. Used by the one thread that drives the backend's session; no locks.
class CMnBufferAllocator {
public:
    // A budget, when given, is charged for every block taken from the system and must outlive the
    // allocator; a block that would pass its limit is refused.
    explicit CMnBufferAllocator(int alignment, SMnMemoryBudget* budget = nullptr);
    ~CMnBufferAllocator();
    CMnBufferAllocator(const CMnBufferAllocator&) = delete;
    CMnBufferAllocator& operator=(const CMnBufferAllocator&) = delete;

    // An aligned block, or null when the system or the budget refuses; separate never reuses a free
    // block.
    void* alloc(std::size_t size, bool separate = false);
    // False for an address not handed out. With release the block stops being tracked (a chunk's
    // memory goes back to the system once nothing refers to it); without, it waits for reuse.
    bool free(void* address, bool release = false);
    // All: forget every block, in use or free; otherwise give the free blocks back to the system.
    void release(bool all);

    void beginGroup();
    void endGroup();
    // Puts every group's blocks back on the free list and drops the groups.
    void barrierEnd();

private:
    struct SNode;
    using NodePtr = std::shared_ptr<SNode>;
    using FreeList = std::multimap<std::size_t, NodePtr>;

    void* takeFrom(FreeList& list, std::size_t size, bool split);
    void returnMerging(const NodePtr& node);

    std::map<std::uint8_t*, NodePtr> m_used;
    FreeList m_free;
    const std::size_t m_alignment;
    SMnMemoryBudget* const m_budget;
    FreeList* m_currentGroup = nullptr;
    std::vector<std::shared_ptr<FreeList>> m_groups;
};
