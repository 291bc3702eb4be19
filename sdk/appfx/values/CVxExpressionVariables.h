#pragma once

#include "CVxByteArray.h"
#include "CVxVariant.h"

#include <cstdint>
#include <initializer_list>
#include <unordered_map>

// Named expression variables. Every change to which names are present (and every new or moved-into
// map) takes a token never used before by any map, so that a reader may keep a pointer to an entry
// for as long as the map shows the token it was found under. Values may be changed in place: such a
// pointer reads them.
class CVxExpressionVariables {
    using Map = std::unordered_map<CVxByteArray, CVxVariant>;

public:
    using key_type = Map::key_type;
    using mapped_type = Map::mapped_type;
    using value_type = Map::value_type;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    CVxExpressionVariables() = default;
    template <class Iterator>
    CVxExpressionVariables(Iterator first, Iterator last)
        : m_map(first, last)
    {
    }
    CVxExpressionVariables(std::initializer_list<value_type> entries)
        : m_map(entries)
    {
    }
    CVxExpressionVariables(const CVxExpressionVariables& other)
        : m_map(other.m_map)
    {
    }
    CVxExpressionVariables(CVxExpressionVariables&& other) noexcept
        : m_map(std::move(other.m_map))
    {
        other.renew();
    }
    CVxExpressionVariables& operator=(const CVxExpressionVariables& other)
    {
        m_map = other.m_map;
        renew();
        return *this;
    }
    CVxExpressionVariables& operator=(CVxExpressionVariables&& other) noexcept
    {
        m_map = std::move(other.m_map);
        renew();
        other.renew();
        return *this;
    }

    // Identifies the present set of names; see the class comment.
    std::uint64_t token() const { return m_token; }

    mapped_type& operator[](const key_type& name)
    {
        const auto [entry, inserted] = m_map.try_emplace(name);
        if (inserted)
            renew();
        return entry->second;
    }
    std::size_t erase(const key_type& name)
    {
        const std::size_t erased = m_map.erase(name);
        if (erased)
            renew();
        return erased;
    }
    void clear()
    {
        m_map.clear();
        renew();
    }
    void rehash(std::size_t buckets)
    {
        m_map.rehash(buckets);
        renew();
    }
    void max_load_factor(float factor)
    {
        m_map.max_load_factor(factor);
        renew();
    }

    // Entries' values may be changed through these; their names cannot.
    iterator begin() { return m_map.begin(); }
    iterator end() { return m_map.end(); }
    iterator find(const key_type& name) { return m_map.find(name); }
    mapped_type& at(const key_type& name) { return m_map.at(name); }

    const_iterator begin() const { return m_map.begin(); }
    const_iterator end() const { return m_map.end(); }
    const_iterator find(const key_type& name) const { return m_map.find(name); }
    const mapped_type& at(const key_type& name) const { return m_map.at(name); }
    std::size_t count(const key_type& name) const { return m_map.count(name); }
    std::size_t size() const { return m_map.size(); }
    bool empty() const { return m_map.empty(); }

private:
    static std::uint64_t nextToken();
    void renew() { m_token = nextToken(); }

    Map m_map;
    std::uint64_t m_token = nextToken();
};
