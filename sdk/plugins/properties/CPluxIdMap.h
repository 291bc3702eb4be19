#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Values by property id. Every property read looks an id up, so the ids live in a small
// open-addressed table of their own (at least twice the ids' count, linear probing), each slot
// holding an id and its value's address: one load of a slot answers most look-ups, where a binary
// search of the sorted ids took a dependent load and branch a step. The table is placed again on
// every insert and erase, which keeps those addresses current, so a map is not copied. Not
// synchronised.
template <typename Value> class CPluxIdMap {
public:
    CPluxIdMap() = default;
    CPluxIdMap(const CPluxIdMap&) = delete;
    CPluxIdMap& operator=(const CPluxIdMap&) = delete;

    const Value* find(std::int32_t id) const { return const_cast<CPluxIdMap*>(this)->find(id); }
    Value* find(std::int32_t id)
    {
        if (m_slots.empty())
            return nullptr;
        for (std::size_t slot = slotOf(id);; slot = (slot + 1) & m_mask) {
            const SSlot& entry = m_slots[slot];
            if (!entry.value || entry.id == id)
                return entry.value;
        }
    }
    // An id that holds a value already keeps it; the answer is the value held either way.
    Value& insert(std::int32_t id, Value value)
    {
        const std::int32_t at = indexOf(id);
        if (at >= 0)
            return m_values[std::size_t(at)];
        // Taken while the slots' addresses still point into the values.
        std::vector<SEntry> entries = entriesWithout(-1);
        entries.push_back({ id, static_cast<std::int32_t>(m_values.size()) });
        m_values.push_back(std::move(value));
        placeEntries(entries);
        return m_values.back();
    }
    void erase(std::int32_t id)
    {
        const std::int32_t at = indexOf(id);
        if (at < 0)
            return;
        const std::vector<SEntry> entries = entriesWithout(at);
        m_values.erase(m_values.begin() + at);
        placeEntries(entries);
    }
    void clear()
    {
        m_values.clear();
        m_slots.clear();
        m_mask = 0;
    }

private:
    struct SSlot {
        std::int32_t id = 0;
        // Null: empty.
        Value* value = nullptr;
    };
    // An id and its value's index, while the table is placed again.
    struct SEntry {
        std::int32_t id;
        std::int32_t index;
    };

    std::size_t slotOf(std::int32_t id) const
    {
        // Fibonacci hashing: ids often come in runs of neighbours, which it spreads.
        return (static_cast<std::uint32_t>(id) * 0x9E3779B1u) >> m_shift;
    }
    std::int32_t indexOf(std::int32_t id) const
    {
        const Value* value = find(id);
        return value ? static_cast<std::int32_t>(value - m_values.data()) : -1;
    }
    // The table's entries without the value at `erased` (-1: none), the indices past it one lower,
    // as they are once that value has left the vector.
    std::vector<SEntry> entriesWithout(std::int32_t erased) const
    {
        std::vector<SEntry> entries;
        for (const SSlot& slot : m_slots) {
            if (!slot.value)
                continue;
            const auto index = static_cast<std::int32_t>(slot.value - m_values.data());
            if (index != erased)
                entries.push_back({ slot.id, erased >= 0 && index > erased ? index - 1 : index });
        }
        return entries;
    }
    void placeEntries(const std::vector<SEntry>& entries)
    {
        std::size_t size = 4;
        int bits = 2;
        while (size < 2 * entries.size()) {
            size *= 2;
            ++bits;
        }
        m_shift = 32 - bits;
        m_mask = size - 1;
        m_slots.assign(size, SSlot {});
        for (const SEntry& entry : entries) {
            std::size_t slot = slotOf(entry.id);
            while (m_slots[slot].value)
                slot = (slot + 1) & m_mask;
            m_slots[slot] = { entry.id, &m_values[std::size_t(entry.index)] };
        }
    }

    std::vector<SSlot> m_slots;
    int m_shift = 32;
    std::size_t m_mask = 0;
    std::vector<Value> m_values;
};
