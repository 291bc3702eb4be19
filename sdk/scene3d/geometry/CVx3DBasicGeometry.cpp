/*
 * Computes the size of a geometry block and lays its parts out in a block of its own or in the
 * caller's memory. BlockSize and Allocate walk the parts in the same order (positions, texture
 * coordinates, normals, indices), so the pointers that Allocate sets stay within the size
 * BlockSize gave. A generator can ask HasLayout first and write over the present block instead of
 * allocating again.
 */
#include "CVx3DBasicGeometry.h"

#include "CVxMessageLogger.h"

#include <limits>

namespace {

// 65535 vertices use indices 0 to 65534, which leaves index 65535 free, a value graphics APIs
// commonly reserve for primitive restart.
constexpr std::uint32_t kGeometryMaxUInt16Vertices = 65535;
constexpr std::size_t kGeometryPartAlignment = 16;
constexpr std::size_t kGeometryBlockAlignment = 64;
// GPU buffers take 32-bit signed sizes: a larger block could not be uploaded whole.
constexpr std::size_t kGeometryMaxBlock = std::size_t(std::numeric_limits<std::int32_t>::max());

// count x unitBytes rounded up to the part alignment, added to offset; false past the largest block.
bool geometryAddPart(std::size_t* offset, std::uint32_t count, std::size_t unitBytes)
{
    std::size_t bytes = 0;
    // Testing the limit before rounding keeps the addition below from wrapping.
    if (__builtin_mul_overflow(std::size_t(count), unitBytes, &bytes) || bytes > kGeometryMaxBlock)
        return false;
    // Five positions take 60 bytes and round up to 64, so the next part starts on a 16-byte
    // boundary.
    bytes = (bytes + kGeometryPartAlignment - 1) / kGeometryPartAlignment * kGeometryPartAlignment;
    if (__builtin_add_overflow(*offset, bytes, offset))
        return false;
    return *offset <= kGeometryMaxBlock;
}

} // namespace

CVx3DBasicGeometry::~CVx3DBasicGeometry() = default;

bool CVx3DBasicGeometry::BlockSize(std::uint32_t vertexCount, bool indexed, std::int32_t indexSize,
    std::uint32_t indexCount, std::int32_t attributeFlags, std::size_t* size)
{
    std::size_t total = 0;
    // Four vertices with both attributes and six 16-bit indices give 48 + 32 + 48 + 16 = 144
    // bytes. After a part that fails the rest are skipped, and size then holds no usable total.
    const bool fits = geometryAddPart(&total, vertexCount, 12)
        && (!(attributeFlags & TextureCoordinates) || geometryAddPart(&total, vertexCount, 8))
        && (!(attributeFlags & Normals) || geometryAddPart(&total, vertexCount, 12))
        && (!indexed || geometryAddPart(&total, indexCount, std::size_t(indexSize)));
    *size = total;
    return fits;
}

bool CVx3DBasicGeometry::Allocate(void* memory, std::int32_t topology, std::uint32_t vertexCount, bool indexed,
    std::int32_t indexType, std::uint32_t indexCount, std::int32_t attributeFlags)
{
    // Frees the former block first, so a refused call leaves the geometry unallocated, and memory
    // must not point into that block.
    reset();
    if (topology < TriangleList || topology > LineList) {
        CVxMessageLogger().error("Unsupported topology mode!");
        return false;
    }
    if (indexed && indexType == IndexUInt16 && vertexCount > kGeometryMaxUInt16Vertices) {
        CVxMessageLogger().error(
            "Indices of type IndexUInt16 can't represent vertices count geater than 65535!");
        return false;
    }
    if (indexed && indexType != IndexUInt16 && indexType != IndexUInt32) {
        CVxMessageLogger().error("Invalid indices type!");
        return false;
    }
    const std::int32_t indexSize = indexType == IndexUInt32 ? 4 : 2;
    std::size_t size = 0;
    if (!BlockSize(vertexCount, indexed, indexSize, indexed ? indexCount : 0, attributeFlags, &size)) {
        CVxMessageLogger().error() << "The geometry of " << vertexCount << " vertices and " << indexCount
                                   << " indices is too large!";
        return false;
    }
    if (!memory) {
        const std::size_t blockSize = (size + kGeometryBlockAlignment - 1) / kGeometryBlockAlignment * kGeometryBlockAlignment;
        // aligned_alloc wants a size that is a multiple of the alignment: 144 bytes become 192,
        // and 0 becomes 64.
        m_ownedBlock.reset(std::aligned_alloc(kGeometryBlockAlignment, blockSize ? blockSize : kGeometryBlockAlignment));
        if (!m_ownedBlock)
            return false;
        memory = m_ownedBlock.get();
    }
    char* part = static_cast<char*>(memory);
    std::size_t offset = 0;
    m_positions = reinterpret_cast<float*>(part);
    // The results can be ignored from here on because BlockSize has already passed the same sums.
    geometryAddPart(&offset, vertexCount, 12);
    if (attributeFlags & TextureCoordinates) {
        m_textureCoordinates = reinterpret_cast<float*>(part + offset);
        geometryAddPart(&offset, vertexCount, 8);
    }
    if (attributeFlags & Normals) {
        m_normals = reinterpret_cast<float*>(part + offset);
        geometryAddPart(&offset, vertexCount, 12);
    }
    if (indexed)
        m_indices = part + offset;
    m_topology = topology;
    m_attributeFlags = attributeFlags | Positions;
    m_vertexCount = vertexCount;
    m_indexed = indexed;
    m_indexType = indexed ? indexType : IndexUInt16;
    m_indexSize = indexed ? indexSize : 0;
    m_indexCount = indexed ? indexCount : 0;
    m_allocated = true;
    return true;
}

bool CVx3DBasicGeometry::HasLayout(std::int32_t attributeFlags, std::uint32_t vertexCount, std::uint32_t indexCount) const
{
    // A block in the caller's memory never matches, as m_ownedBlock is then empty. Topology and
    // index type aren't compared, and a geometry without indices matches only an index count of 0.
    return m_allocated && m_ownedBlock && m_attributeFlags == (attributeFlags | Positions)
        && m_vertexCount == vertexCount && m_indexCount == indexCount;
}

void CVx3DBasicGeometry::reset()
{
    m_ownedBlock.reset();
    m_allocated = false;
    m_topology = TriangleList;
    m_indexed = false;
    m_attributeFlags = 0;
    m_vertexCount = 0;
    m_positions = nullptr;
    m_textureCoordinates = nullptr;
    m_normals = nullptr;
    m_indexType = IndexUInt16;
    m_indexSize = 0;
    m_indexCount = 0;
    m_indices = nullptr;
    // The box goes with the vertices, so it must be set after Allocate; the local matrix is left
    // as it was.
    m_boundingBox = SVx3DBoundingBox();
}
