/*
 * Gives a shape's generator its memory and its writers: Prepare comes first, then vertices and
 * triangles in whatever order, and Finish last, because only Finish sets the box and the generated
 * mark.
 */
#include "CVx3DGeneratedGeometry.h"

bool CVx3DGeneratedGeometry::Prepare(std::int32_t topology, std::uint32_t vertexCount, bool indexed,
    std::uint32_t indexCount, std::int32_t attributeFlags)
{
    // A rerun with the same layout overwrites the old vertices in place, so a change of size alone
    // needs no new block.
    if (m_generated && HasLayout(attributeFlags, vertexCount, indexCount) && this->topology() == topology)
        return true;
    if (Allocate(nullptr, topology, vertexCount, indexed, IndexUInt16, indexCount, attributeFlags))
        return true;
    // Clears the mark an earlier run may have left, so the next Prepare allocates again.
    m_generated = false;
    return false;
}

void CVx3DGeneratedGeometry::Finish(const SVx3DBoundingBox& box)
{
    SetBoundingBox(box);
    m_generated = true;
}

void CVx3DGeneratedGeometry::SetVertex(
    std::uint32_t index, const CVxVector3D& position, float u, float v, const CVxVector3D& normal)
{
    float* at = positions() + 3 * index;
    at[0] = position.x;
    at[1] = position.y;
    at[2] = position.z;
    if (float* uv = textureCoordinates()) {
        uv[2 * index] = u;
        uv[2 * index + 1] = v;
    }
    if (float* n = normals()) {
        n[3 * index] = normal.x;
        n[3 * index + 1] = normal.y;
        n[3 * index + 2] = normal.z;
    }
}

// first counts indices, not triangles: the second triangle starts at 3.
void CVx3DGeneratedGeometry::SetTriangle(std::uint32_t first, std::uint16_t a, std::uint16_t b, std::uint16_t c)
{
    std::uint16_t* at = static_cast<std::uint16_t*>(indices()) + first;
    at[0] = a;
    at[1] = b;
    at[2] = c;
}
