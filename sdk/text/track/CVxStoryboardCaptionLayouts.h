#pragma once

#include "CVxTextLayout.h"
#include "SVxTextLayoutRequest.h"

#include <cstddef>
#include <list>
#include <unordered_map>

// The texts a storyboard effect laid out most recently, so that the same text is not laid out again
// on the next frame: at most eight, the least recently added or found going first. Owned by the
// effect instance and used on its rendering thread only.
class CVxStoryboardCaptionLayouts {
public:
    static constexpr std::size_t kCapacity = 8;

    // The layout made for an equal request, which then counts as the most recent; null for none.
    CVxRefPtr<CVxTextLayout> Find(const SVxTextLayoutRequest& request);
    // Records a freshly made layout; an equal request already held keeps its layout.
    void Add(const SVxTextLayoutRequest& request, CVxTextLayout* layout);
    void Clear();
    std::size_t Size() const { return m_entries.size(); }

private:
    struct SNode {
        SVxTextLayoutRequest request;
        CVxRefPtr<CVxTextLayout> layout;
    };
    struct SRequestHash {
        std::size_t operator()(const SVxTextLayoutRequest& request) const { return std::size_t(request.hash()); }
    };
    struct SRequestEqual {
        bool operator()(const SVxTextLayoutRequest& a, const SVxTextLayoutRequest& b) const { return a.equals(b); }
    };
    using Recency = std::list<SNode>;

    Recency m_recency; // most recent first
    std::unordered_map<SVxTextLayoutRequest, Recency::iterator, SRequestHash, SRequestEqual> m_entries;
};
