/*
 * Takes in a mesh given as byte arrays: Initialize allocates by the layout, copies the arrays the
 * layout calls for, checks the indices, and sets the box and the mark last. A failure at one of
 * these steps leaves the geometry not generated, so Initialize can be called again.
 */
#include "CVx3DGeometryCustom.h"

#include "CVxMessageLogger.h"

#include <cstring>

namespace {

// Copies count x unitBytes from the array; false when it is shorter.
bool customCopy(void* to, const CVxByteArray& from, std::uint32_t count, std::size_t unitBytes)
{
    const std::size_t bytes = std::size_t(count) * unitBytes;
    // A longer array passes, and the bytes past the need are ignored.
    if (std::size_t(from.size()) < bytes)
        return false;
    // With nothing to copy the pointers may be null, which memcpy does not allow even for 0 bytes.
    if (bytes)
        std::memcpy(to, from.constData(), bytes);
    return true;
}

// Whether every index names one of the vertices, so that drawing stays inside the arrays.
template <typename Index> bool customIndicesInRange(const void* indices, std::uint32_t count, std::uint32_t vertexCount)
{
    const Index* index = static_cast<const Index*>(indices);
    for (std::uint32_t i = 0; i < count; ++i) {
        // With 4 vertices, index 3 passes and 4 fails.
        if (index[i] >= vertexCount)
            return false;
    }
    return true;
}

} // namespace

bool CVx3DGeometryCustom::Initialize(const CVxByteArray& positions, const CVxByteArray& textureCoordinates,
    const CVxByteArray& normals, const CVxByteArray& indices, const SVx3DBoundingBox& box, const SLayout& layout)
{
    // Filled once: buffers made from the first arrays may already be in use.
    if (m_generated)
        return false;
    if (!Allocate(nullptr, layout.topology, layout.vertexCount, layout.indexed,
            layout.indices32Bit ? IndexUInt32 : IndexUInt16, layout.indexCount, layout.attributeFlags))
        return false;
    // An attribute outside the layout has a null pointer here, so its array is not looked at and
    // may be empty. 100 vertices need 1200 bytes of positions.
    const bool copied = customCopy(this->positions(), positions, layout.vertexCount, 12)
        && (!this->textureCoordinates()
            || customCopy(this->textureCoordinates(), textureCoordinates, layout.vertexCount, 8))
        && (!this->normals() || customCopy(this->normals(), normals, layout.vertexCount, 12))
        && (!layout.indexed || customCopy(this->indices(), indices, layout.indexCount, std::size_t(indexSize())));
    if (!copied) {
        CVxMessageLogger().error("The arrays of the geometry are shorter than its layout!");
        return false;
    }
    // Runs on the copied indices, so the values tested are the ones kept.
    const bool inRange = !layout.indexed
        || (layout.indices32Bit
                ? customIndicesInRange<std::uint32_t>(this->indices(), layout.indexCount, layout.vertexCount)
                : customIndicesInRange<std::uint16_t>(this->indices(), layout.indexCount, layout.vertexCount));
    if (!inRange) {
        CVxMessageLogger().error("The indices of the geometry reach past its vertices!");
        return false;
    }
    SetBoundingBox(box);
    m_generated = true;
    return true;
}
