#pragma once

#include "CVx3DGeneratedGeometry.h"

// A sphere centred on the origin: 30 latitude bands of 60 cells, with a seam column that repeats
// the first longitude, so texture coordinates run 0 to 1 around it.
class CVx3DGeometryShpere : public CVx3DGeneratedGeometry {
public:
    std::int32_t GetType() const override { return SphereGeometry; }
    bool Generate(float radius, std::int32_t attributeFlags);
};
