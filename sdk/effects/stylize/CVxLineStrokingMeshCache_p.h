#pragma once

#include "CVxLineStrokingMeshSet_p.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

// The mesh sets of one "line stroking" effect, by the serial number of the info each was built
// from, which no other info reuses. A set lives until its info's owner drops it or the cache goes;
// a context that draws a set shares it, so dropping one never frees it under a render. Used on the
// effect's rendering thread.
class CVxLineStrokingMeshCache {
public:
    // The info's set, built on the first request.
    std::shared_ptr<const CVxLineStrokingMeshSet> GetMeshSet(const CVxLineStrokingInfo& info);
    // Forgets the set of an info about to be destroyed.
    void Drop(const CVxLineStrokingInfo& info) { m_sets.erase(info.serial()); }

    std::size_t size() const { return m_sets.size(); }

private:
    std::unordered_map<std::uint64_t, std::shared_ptr<const CVxLineStrokingMeshSet>> m_sets;
};
