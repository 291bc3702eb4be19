#pragma once

#include "CVx3DGeneratedGeometry.h"

// A box centred on the origin, each face facing out: six quads, or six faces of 20 x 20 cells.
class CVx3DGeometryCube : public CVx3DGeneratedGeometry {
public:
    std::int32_t GetType() const override { return CubeGeometry; }
    bool Generate(float width, float height, float depth, bool simple, std::int32_t attributeFlags);

private:
    void generateSimple(const float half[3]);
    void generateTessellated(const float half[3]);
};
