#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Values by property id. Every property read looks an id up, so the ids live in a small
// open-addressed table of their own (at least twice the ids' count, linear probing), each slot
// holding an id and its value's index: one load of a slot answers most look-ups, where a binary
// search of the sorted ids took a dependent load and branch a step. Not synchronised.
template <typename Value> class CPluxIdMap {
public:
    const Value* find(std::int32_t id) const { return const_cast<CPluxIdMap*>(this)->find(id); }
    Value* find(std::int32_t id)
    {
        const std::int32_t at = indexOf(id);
        return at < 0 ? nullptr : &m_values[std::size_t(at)];
    }
    // An id that holds a value already keeps it; the answer is the value held either way.
    Value& insert(std::int32_t id, Value value)
    {
        const std::int32_t at = indexOf(id);
        if (at >= 0)
            return m_values[std::size_t(at)];
        m_ids.push_back(id);
        m_values.push_back(std::move(value));
        rebuildSlots();
        return m_values.back();
    }
    void erase(std::int32_t id)
    {
        const std::int32_t at = indexOf(id);
        if (at < 0)
            return;
        m_ids.erase(m_ids.begin() + at);
        m_values.erase(m_values.begin() + at);
        rebuildSlots();
    }
    void clear()
    {
        m_ids.clear();
        m_values.clear();
        m_slots.clear();
    }

private:
    struct SSlot {
        std::int32_t id = 0;
        // -1: empty.
        std::int32_t index = -1;
    };

    std::size_t slotOf(std::int32_t id) const
    {
        // Fibonacci hashing: ids often come in runs of neighbours, which it spreads.
        return (static_cast<std::uint32_t>(id) * 0x9E3779B1u) >> m_shift;
    }
    std::int32_t indexOf(std::int32_t id) const
    {
        if (m_slots.empty())
            return -1;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = slotOf(id);; slot = (slot + 1) & mask) {
            const SSlot& entry = m_slots[slot];
            if (entry.index < 0 || entry.id == id)
                return entry.index;
        }
    }
    void rebuildSlots()
    {
        std::size_t size = 4;
        int bits = 2;
        while (size < 2 * m_ids.size()) {
            size *= 2;
            ++bits;
        }
        m_shift = 32 - bits;
        m_slots.assign(size, SSlot {});
        const std::size_t mask = size - 1;
        for (std::size_t index = 0; index < m_ids.size(); ++index) {
            std::size_t slot = slotOf(m_ids[index]);
            while (m_slots[slot].index >= 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = { m_ids[index], static_cast<std::int32_t>(index) };
        }
    }

    std::vector<SSlot> m_slots;
    int m_shift = 32;
    std::vector<std::int32_t> m_ids;
    std::vector<Value> m_values;
};
