#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

// The keys of one animation by time, earliest first, each time at most once. One vector of (time,
// key) pairs rather than a tree: an animation holds a few keys that a description gives in time
// order, and a description holds thousands of animations, each then one block.
template <typename Key> class CVxStoryboardKeyList {
public:
    using value_type = std::pair<double, Key>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using const_reverse_iterator = typename std::vector<value_type>::const_reverse_iterator;

    // False, dropping the key, when the time has one already.
    bool Insert(double time, Key key)
    {
        if (m_keys.empty())
            m_keys.reserve(kFirstKeys);
        const iterator at = lower_bound(time);
        if (at != m_keys.end() && at->first == time)
            return false;
        m_keys.emplace(at, time, std::move(key));
        return true;
    }

    bool empty() const { return m_keys.empty(); }
    std::size_t size() const { return m_keys.size(); }
    iterator begin() { return m_keys.begin(); }
    iterator end() { return m_keys.end(); }
    const_iterator begin() const { return m_keys.begin(); }
    const_iterator end() const { return m_keys.end(); }
    const_reverse_iterator rbegin() const { return m_keys.rbegin(); }
    // The first key at or after the time.
    iterator lower_bound(double time) { return std::lower_bound(m_keys.begin(), m_keys.end(), time, isEarlier); }
    const_iterator lower_bound(double time) const
    {
        return std::lower_bound(m_keys.begin(), m_keys.end(), time, isEarlier);
    }
    // The key at exactly the time; throws std::out_of_range without one.
    const Key& at(double time) const
    {
        const const_iterator found = lower_bound(time);
        if (found == m_keys.end() || found->first != time)
            throw std::out_of_range("no key at that time");
        return found->second;
    }

private:
    // Room the first key makes: animations mostly have two to four keys.
    static constexpr std::size_t kFirstKeys = 4;

    static bool isEarlier(const value_type& key, double time) { return key.first < time; }

    std::vector<value_type> m_keys;
};
