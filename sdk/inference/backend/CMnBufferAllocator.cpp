/*
 * Hands out aligned memory, trying returned blocks before asking the system for more. A block
 * handed out sits in the used map; free moves it to the shared free list, or to the current
 * group's own list while a group is open. Blocks kept by groups reach the shared list at
 * barrierEnd, and split blocks merge again on their way into it.
 */
#include "CMnBufferAllocator.h"

#include <cstdlib>

// A chunk from the system (no parent) owns its memory and gives it back to the budget that paid for
// it; a piece of a chunk owns nothing and keeps its parent alive. useCount: how many of a node's
// pieces are out of the free list.
struct CMnBufferAllocator::SNode {
    SNode(std::uint8_t* address, std::size_t size, NodePtr parent, SMnMemoryBudget* budget = nullptr)
        : address(address)
        , size(size)
        , parent(std::move(parent))
        , budget(budget)
    {
    }
    ~SNode()
    {
        if (parent)
            return;
        std::free(address);
        if (budget)
            budget->held -= static_cast<std::int64_t>(size);
    }
    SNode(const SNode&) = delete;
    SNode& operator=(const SNode&) = delete;

    std::uint8_t* const address;
    const std::size_t size;
    const NodePtr parent;
    // Not owned: the budget must outlive the chunks charged to it, because their destructor writes
    // to it.
    SMnMemoryBudget* const budget;
    int useCount = 0;
};

CMnBufferAllocator::CMnBufferAllocator(int alignment, SMnMemoryBudget* budget)
    : m_alignment(static_cast<std::size_t>(alignment))
    , m_budget(budget)
{
}

CMnBufferAllocator::~CMnBufferAllocator()
{
    release(true);
}

void* CMnBufferAllocator::alloc(std::size_t size, bool separate)
{
    if (!separate) {
        void* block = m_currentGroup ? takeFrom(*m_currentGroup, size, false) : nullptr;
        if (!block)
            block = takeFrom(m_free, size, true);
        if (block)
            return block;
    }
    // Testing held against limit first keeps the difference from being negative, which the cast
    // would turn into a huge allowance.
    if (m_budget && (m_budget->held > m_budget->limit || size > std::uint64_t(m_budget->limit - m_budget->held)))
        return nullptr;
    void* memory = nullptr;
    if (posix_memalign(&memory, m_alignment, size) != 0)
        return nullptr;
    auto* address = static_cast<std::uint8_t*>(memory);
    m_used.emplace(address, std::make_shared<SNode>(address, size, nullptr, m_budget));
    if (m_budget)
        m_budget->held += static_cast<std::int64_t>(size);
    return address;
}

void* CMnBufferAllocator::takeFrom(FreeList& list, std::size_t size, bool split)
{
    const auto found = list.lower_bound(size);
    if (found == list.end())
        return nullptr;
    const NodePtr node = found->second;
    list.erase(found);
    // A block in a group's list still counts as out for its parent, so only one taken from the
    // shared list raises the count.
    if (split && node->parent)
        ++node->parent->useCount;
    // With an alignment of 64, a request for 100 bytes takes 128 of a 256-byte block and leaves
    // 128 free. The split block is then in neither the used map nor a free list; its pieces keep
    // it alive.
    const std::size_t rounded = (size + m_alignment - 1) / m_alignment * m_alignment;
    if (split && rounded < node->size) {
        m_used.emplace(node->address, std::make_shared<SNode>(node->address, rounded, node));
        ++node->useCount;
        auto rest = std::make_shared<SNode>(node->address + rounded, node->size - rounded, node);
        list.emplace(rest->size, rest);
    } else {
        m_used.emplace(node->address, node);
    }
    return node->address;
}

bool CMnBufferAllocator::free(void* address, bool release)
{
    const auto found = m_used.find(static_cast<std::uint8_t*>(address));
    if (found == m_used.end())
        return false;
    const NodePtr node = found->second;
    m_used.erase(found);
    if (release)
        return true;
    if (m_currentGroup)
        m_currentGroup->emplace(node->size, node);
    else
        returnMerging(node);
    return true;
}

void CMnBufferAllocator::returnMerging(const NodePtr& node)
{
    m_free.emplace(node->size, node);
    for (NodePtr parent = node->parent; parent; parent = parent->parent) {
        if (--parent->useCount > 0)
            return;
        // The free pieces must leave the list before their parent enters it, or the same bytes
        // could be handed out twice. The parent may itself be a piece, so the walk goes on
        // upwards.
        for (auto it = m_free.begin(); it != m_free.end();) {
            if (it->second->parent == parent)
                it = m_free.erase(it);
            else
                ++it;
        }
        m_free.emplace(parent->size, parent);
    }
}

// After release(false), a chunk with a piece still in use lives on through that piece's parent
// pointer.
void CMnBufferAllocator::release(bool all)
{
    if (all)
        m_used.clear();
    m_free.clear();
}

void CMnBufferAllocator::beginGroup()
{
    m_groups.push_back(std::make_shared<FreeList>());
    m_currentGroup = m_groups.back().get();
}

void CMnBufferAllocator::endGroup()
{
    m_currentGroup = nullptr;
}

void CMnBufferAllocator::barrierEnd()
{
    for (const auto& group : m_groups) {
        const FreeList nodes = *group;
        for (const auto& entry : nodes)
            returnMerging(entry.second);
    }
    m_groups.clear();
    m_currentGroup = nullptr;
}
