#pragma once

#include "CVxMessageLogger.h"
#include "SVxBuiltinEffectRow.h"

#include <cstddef>
#include <map>

// The name map over one registry's rows: names in byte order to their rows, the first row of a name
// kept. Rows are filled only before main and read by any thread afterwards without a lock.
template <typename Row> class CVxBuiltinEffectTable {
public:
    CVxBuiltinEffectTable(Row* rows, std::size_t count)
        : m_rows(rows)
        , m_count(count)
    {
        for (std::size_t i = 0; i < count; ++i)
            m_byName.emplace(CVxByteArray(rows[i].name), &rows[i]);
    }

    // Null for a name no row has.
    const Row* find(const char* name) const
    {
        const auto found = m_byName.find(CVxByteArray(name));
        return found == m_byName.end() ? nullptr : found->second;
    }

    bool fill(const char* name, VxEffectDescriptorCreator descriptorCreator, decltype(Row::effectCreator) effectCreator)
    {
        const auto found = m_byName.find(CVxByteArray(name));
        if (found == m_byName.end()) {
            CVxMessageLogger().error("No built-in effect row is named '%s'", name);
            return false;
        }
        Row& row = *found->second;
        if ((descriptorCreator && row.descriptorCreator) || (effectCreator && row.effectCreator)) {
            CVxMessageLogger().error("The built-in effect row '%s' was filled twice", name);
            return false;
        }
        if (descriptorCreator)
            row.descriptorCreator = descriptorCreator;
        if (effectCreator)
            row.effectCreator = effectCreator;
        return true;
    }

    std::vector<Row> rows() const { return std::vector<Row>(m_rows, m_rows + m_count); }

private:
    Row* m_rows;
    std::size_t m_count;
    std::map<CVxByteArray, Row*> m_byName;
};

// The two registries, built on first use; the start-up code builds them before main.
CVxBuiltinEffectTable<SVxBuiltinVideoEffectRow>& VxBuiltinVideoEffectTable();
CVxBuiltinEffectTable<SVxBuiltinAudioEffectRow>& VxBuiltinAudioEffectTable();
