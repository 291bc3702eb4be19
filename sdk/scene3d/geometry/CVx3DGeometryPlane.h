#pragma once

#include "CVx3DGeneratedGeometry.h"

// A plane in z = 0 centred on the origin, facing +z: a 4-vertex strip, or 25 x 25 cells.
class CVx3DGeometryPlane : public CVx3DGeneratedGeometry {
public:
    std::int32_t GetType() const override { return PlaneGeometry; }
    bool Generate(float width, float height, bool simple, std::int32_t attributeFlags);
};
