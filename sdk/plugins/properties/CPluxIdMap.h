#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Values by property id, the ids sorted in a vector of their own: an object holds a handful, so a
// binary search over packed ids is cheaper than hashing on every property read. Not synchronised.
template <typename Value> class CPluxIdMap {
public:
    const Value* find(std::int32_t id) const { return const_cast<CPluxIdMap*>(this)->find(id); }
    Value* find(std::int32_t id)
    {
        const std::size_t at = position(id);
        return at < m_ids.size() && m_ids[at] == id ? &m_values[at] : nullptr;
    }
    // An id that holds a value already keeps it; the answer is the value held either way.
    Value& insert(std::int32_t id, Value value)
    {
        const std::size_t at = position(id);
        if (at < m_ids.size() && m_ids[at] == id)
            return m_values[at];
        m_ids.insert(m_ids.begin() + std::ptrdiff_t(at), id);
        return *m_values.insert(m_values.begin() + std::ptrdiff_t(at), std::move(value));
    }
    void erase(std::int32_t id)
    {
        const std::size_t at = position(id);
        if (at >= m_ids.size() || m_ids[at] != id)
            return;
        m_ids.erase(m_ids.begin() + std::ptrdiff_t(at));
        m_values.erase(m_values.begin() + std::ptrdiff_t(at));
    }
    void clear()
    {
        m_ids.clear();
        m_values.clear();
    }

private:
    std::size_t position(std::int32_t id) const
    {
        return std::size_t(std::lower_bound(m_ids.begin(), m_ids.end(), id) - m_ids.begin());
    }

    std::vector<std::int32_t> m_ids;
    std::vector<Value> m_values;
};
