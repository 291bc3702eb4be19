#pragma once

#include "CVx3DBasicGeometry.h"
#include "CVxVector3D.h"

// A shape made by a generator of its own: allocated for its layout (reusing the block of an
// earlier generation of the same layout), filled, and marked generated.
class CVx3DGeneratedGeometry : public CVx3DBasicGeometry {
public:
    bool IsNotGenerated() const override { return !m_generated; }

protected:
    // Prepares the block for the generator; false (not generated) when the allocation fails.
    bool Prepare(std::int32_t topology, std::uint32_t vertexCount, bool indexed, std::uint32_t indexCount,
        std::int32_t attributeFlags);
    void Finish(const SVx3DBoundingBox& box);
    // Writes the attributes the layout has.
    void SetVertex(std::uint32_t index, const CVxVector3D& position, float u, float v, const CVxVector3D& normal);
    // The three 16-bit indices from index first on.
    void SetTriangle(std::uint32_t first, std::uint16_t a, std::uint16_t b, std::uint16_t c);

private:
    bool m_generated = false;
};
