#pragma once

#include "VxCurveTable_p.h"
#include "VxStringHash.h"

#include <list>
#include <unordered_map>
#include <utility>

// The byte tables of the most recently used curve texts, at most 16, so that a curve is parsed and
// sampled only when its text is new. Belongs to one effect; not shared between threads.
class CVxCurveTableCache {
public:
    static constexpr std::size_t kLimit = 16;

    // The text's table, made on a miss; stays valid until the next call.
    const SVxCurveBytes& Get(const CVxString& text);
    std::size_t count() const { return m_recency.size(); }

private:
    using Recency = std::list<std::pair<CVxString, SVxCurveBytes>>;

    // Most recently used first.
    Recency m_recency;
    std::unordered_map<CVxString, Recency::iterator> m_index;
};
