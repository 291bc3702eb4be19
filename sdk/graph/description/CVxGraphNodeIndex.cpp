/*
 * Maps node ids to nodes with linear probing over a table whose size is a power of two. Insert
 * grows the table first when needed, then asks slotOf for the place, copies the id's units into
 * the shared array and fills the slot; Find uses the same probe. Nothing is removed, so an empty
 * slot ends a probe run.
 */
#include "CVxGraphNodeIndex.h"

#include "CVxGraphNode.h"

#include <algorithm>

namespace {

// Wraps modulo 2^32; "ab" gives 97 * 31 + 98 = 3105.
std::uint32_t idHash(const CVxStringRef& id)
{
    std::uint32_t h = 0;
    const CVxChar* units = id.unicode();
    for (int at = 0; at < id.size(); ++at)
        h = h * 31 + units[at].unicode();
    return h;
}

CVxStringRef wholeId(const CVxGraphNode* node)
{
    return CVxStringRef(&node->id(), 0, node->id().size());
}

} // namespace

void CVxGraphNodeIndex::Insert(CVxGraphNode* node)
{
    if (node->id().isEmpty())
        return;
    // At most half full, so that probe runs stay short.
    if ((m_count + 1) * 2 > m_slots.size())
        grow();
    const CVxStringRef id = wholeId(node);
    const std::uint32_t hash = idHash(id);
    SSlot& slot = m_slots[slotOf(id, hash)];
    if (slot.node)
        return;
    slot.hash = hash;
    slot.offset = std::uint32_t(m_units.size());
    slot.size = id.size();
    slot.node = node;
    m_units.insert(m_units.end(), id.unicode(), id.unicode() + id.size());
    ++m_count;
}

CVxGraphNode* CVxGraphNodeIndex::Find(const CVxStringRef& id) const
{
    if (m_slots.empty())
        return nullptr;
    return m_slots[slotOf(id, idHash(id))].node;
}

std::size_t CVxGraphNodeIndex::slotOf(const CVxStringRef& id, std::uint32_t hash) const
{
    // The mask replaces a modulo only because sizes are 64 doubled. The loop has no other end than
    // a match or an empty slot, which the half-full limit guarantees.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const SSlot& slot = m_slots[at];
        if (!slot.node)
            return at;
        const CVxChar* units = m_units.data() + slot.offset;
        if (slot.hash == hash && slot.size == id.size() && std::equal(units, units + slot.size, id.unicode()))
            return at;
    }
}

void CVxGraphNodeIndex::grow()
{
    std::vector<SSlot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, SSlot());
    const std::size_t mask = m_slots.size() - 1;
    for (const SSlot& slot : old) {
        if (!slot.node)
            continue;
        // Stored ids are distinct, so the kept hash is enough and no id is compared; offsets into
        // m_units stay valid.
        std::size_t at = slot.hash & mask;
        while (m_slots[at].node)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}
