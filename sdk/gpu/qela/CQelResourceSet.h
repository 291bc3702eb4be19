#pragma once

#include "CQelResource.h"

#include <unordered_map>

// Resources held once each, however often they are added: one reference per resource.
class CQelResourceSet {
public:
    // Takes a reference when the resource is not held yet; null is ignored.
    void Insert(CQelResource* resource);
    bool Contains(const CQelResource* resource) const;
    int Size() const { return int(m_held.size()); }
    void Clear() { m_held.clear(); }

private:
    std::unordered_map<const CQelResource*, CVxRefPtr<CQelResource>> m_held;
};
