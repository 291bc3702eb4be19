/*
 * Turns geometry into vertex and index buffers and hands out descriptors of them. A unit shape is
 * made in m_slots on first use, through makeSlot and Upload; the caller's size goes into the
 * matrix alone, so one set of buffers serves all sizes. Geometry files are loaded once per path
 * into m_files, ordered by last acquisition, and m_fileMap points at the list's entries. Each
 * successful acquire has to be matched by one release of the same path. Unused files are dropped
 * when a newly loaded one takes the map over its limit, or by ReleaseAll.
 */
#include "CVx3DGeometryBufferCache.h"

#include "CQelContext.h"
#include "CVx3DGeometryCube.h"
#include "CVx3DGeometryCustom.h"
#include "CVx3DGeometryPlane.h"
#include "CVx3DGeometryShpere.h"
#include "CVxMessageLogger.h"
#include "Vx3DBoundingBoxes.h"
#include "VxGeometryFile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Absolute, in the units of the corners: 5 and 5.008 count as near, 5 and 5.02 do not, however
// large the surface is. A NaN coordinate is near nothing, so it fails the tests below.
constexpr float kBufferCacheCornerTolerance = 0.01f;

bool bufferCacheNear(float a, float b)
{
    return std::fabs(a - b) <= kBufferCacheCornerTolerance;
}

// Sizes come from files, so they are worked out in 64 bits and refused past what a buffer holds.
bool bufferCacheSize(std::uint64_t count, std::uint64_t unitBytes, std::int32_t* size)
{
    // At 24 bytes a vertex, 89478485 vertices take 2147483640 bytes and pass; one more makes
    // 2147483664, past the 32-bit limit of 2147483647, and is refused with size left unwritten.
    const std::uint64_t bytes = count * unitBytes;
    if (bytes > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
        return false;
    *size = std::int32_t(bytes);
    return true;
}

CVxRefPtr<CQelBuffer> bufferCacheCreate(CQelContext* context, std::uint32_t usage, std::int32_t size)
{
    CVxRefPtr<CQelBuffer> buffer(context->CreateBuffer(usage, QelMemoryStatic, size));
    // A buffer object that exists but is not valid becomes null here, so Upload has one condition
    // to test.
    if (!buffer || !buffer->IsValid())
        return {};
    return buffer;
}

// Frees the vertex copy on the early returns of Upload. It pairs with the malloc there, so the two
// must change together.
struct SBufferCacheFree {
    void operator()(void* block) const { std::free(block); }
};

} // namespace

CVx3DGeometryBufferCache::~CVx3DGeometryBufferCache()
{
    // No release can follow this, so files still in use are freed as well instead of being
    // skipped.
    ReleaseAll(true);
}

bool CVx3DGeometryBufferCache::GetPlane(
    float width, float height, bool simple, SVx3DVertexBufferDesc* desc, CVxMatrix4x4* matrix)
{
    if (!getSlot(simple ? SimplePlane : Plane, desc, matrix))
        return false;
    // The unit plane reaches from -0.5 to 0.5, so a width of 200 puts its edges at -100 and 100.
    // The scale goes onto the identity that getSlot has just set.
    matrix->scale(width, height);
    return true;
}

bool CVx3DGeometryBufferCache::GetCube(
    float width, float height, float depth, bool simple, SVx3DVertexBufferDesc* desc, CVxMatrix4x4* matrix)
{
    if (!getSlot(simple ? SimpleCube : Cube, desc, matrix))
        return false;
    matrix->scale(width, height, depth);
    return true;
}

bool CVx3DGeometryBufferCache::GetSphere(float radius, SVx3DVertexBufferDesc* desc, CVxMatrix4x4* matrix)
{
    if (!getSlot(Sphere, desc, matrix))
        return false;
    matrix->scale(radius);
    return true;
}

bool CVx3DGeometryBufferCache::GetSurfaceGrid(SVx3DVertexBufferDesc* desc)
{
    // getSlot writes a matrix in any case; the grid is handed out at its unit size, so the
    // identity is dropped.
    CVxMatrix4x4 unused;
    return getSlot(SurfaceGrid, desc, &unused);
}

bool CVx3DGeometryBufferCache::IsDegeneratePlane(const CVxVector3D& upperLeft, const CVxVector3D& lowerLeft,
    const CVxVector3D& upperRight, const CVxVector3D& lowerRight)
{
    // Each corner is compared with upperLeft, so two of the others may still differ from each
    // other by up to 0.02.
    const bool flat = bufferCacheNear(lowerLeft.z, upperLeft.z) && bufferCacheNear(upperRight.z, upperLeft.z)
        && bufferCacheNear(lowerRight.z, upperLeft.z);
    const bool axisAligned = bufferCacheNear(upperLeft.x, lowerLeft.x) && bufferCacheNear(upperRight.x, lowerRight.x)
        && bufferCacheNear(upperLeft.y, upperRight.y) && bufferCacheNear(lowerLeft.y, lowerRight.y);
    // These two comparisons have no tolerance: a left edge even slightly to the right of the right
    // one is refused, as it would give a negative scale. Equal edges pass and give a scale of 0.
    return flat && axisAligned && upperLeft.x <= upperRight.x && upperLeft.y >= lowerLeft.y;
}

bool CVx3DGeometryBufferCache::GetDegeneratePlane(const CVxVector3D& upperLeft, const CVxVector3D& lowerLeft,
    const CVxVector3D& upperRight, const CVxVector3D& lowerRight, bool simple, SVx3DVertexBufferDesc* desc,
    CVxMatrix4x4* matrix)
{
    if (!IsDegeneratePlane(upperLeft, lowerLeft, upperRight, lowerRight)) {
        CVxMessageLogger().error("The bilinear surface is not a degenerated plane!");
        return false;
    }
    // Only the descriptor is wanted from this call; its 1 x 1 matrix is replaced below.
    if (!GetPlane(1, 1, simple, desc, matrix))
        return false;
    matrix->setToIdentity();
    matrix->translate((upperLeft.x + upperRight.x) / 2, (lowerLeft.y + upperLeft.y) / 2);
    // The upper edge gives the width and the left edge the height; the test above has made the
    // opposite edges agree within the tolerance. For x from 10 to 110 and y from 30 to 80, the
    // unit plane is scaled by 100 and 50 around the centre (60, 55).
    matrix->scale(upperRight.x - upperLeft.x, upperLeft.y - lowerLeft.y);
    return true;
}

bool CVx3DGeometryBufferCache::Upload(SVx3DVertexBufferDesc* desc, const CVx3DBasicGeometry& geometry)
{
    if (desc->IsReady()) {
        CVxMessageLogger().error("Can't re-populate vertex buffer descriptor!");
        return false;
    }
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || !geometry.allocated())
        return false;
    const std::int32_t flags = geometry.attributeFlags();
    const std::uint32_t vertexCount = geometry.vertexCount();
    // Everything is gathered here and moved to desc at the very end, so a failure on the way
    // leaves desc as it was.
    SVx3DVertexBufferDesc filled;
    // Lays out one vertex of the interleaved copy. Counting from 0, all three attributes give
    // position 0, texture coordinates 12, normal 20 and a stride of 32; without texture
    // coordinates the normal moves to 12 and the stride is 24.
    if (flags & CVx3DBasicGeometry::Positions) {
        filled.positionOffset = filled.stride;
        filled.stride += 12;
    }
    if (flags & CVx3DBasicGeometry::TextureCoordinates) {
        filled.textureCoordinateOffset = filled.stride;
        filled.stride += 8;
    }
    if (flags & CVx3DBasicGeometry::Normals) {
        filled.normalOffset = filled.stride;
        filled.stride += 12;
    }
    std::int32_t positionNormalSize = 0, textureCoordinateSize = 0, indexSize = 0, copySize = 0;
    // Positions and normals share one buffer of 24 bytes a vertex, even when the geometry has only
    // one of them. All sizes are settled before the first buffer is made.
    if (!bufferCacheSize(vertexCount, 24, &positionNormalSize) || !bufferCacheSize(vertexCount, 8, &textureCoordinateSize)
        || !bufferCacheSize(geometry.indexCount(), std::uint64_t(geometry.indexSize()), &indexSize)
        || !bufferCacheSize(vertexCount, std::uint64_t(filled.stride), &copySize))
        return false;
    const bool positionsOrNormals = flags & (CVx3DBasicGeometry::Positions | CVx3DBasicGeometry::Normals);
    const bool textureCoordinates = flags & CVx3DBasicGeometry::TextureCoordinates;
    if (positionsOrNormals)
        filled.positionNormalBuffer = bufferCacheCreate(context, QelBufferVertex, positionNormalSize);
    if (textureCoordinates)
        filled.textureCoordinateBuffer = bufferCacheCreate(context, QelBufferVertex, textureCoordinateSize);
    if (geometry.indexed())
        filled.indexBuffer = bufferCacheCreate(context, QelBufferIndex, indexSize);

    // The type has to be tested first, since the cast holds only for a CVx3DGeometryCustom.
    const bool fromFile = geometry.GetType() == CVx3DBasicGeometry::CustomGeometry
        && static_cast<const CVx3DGeometryCustom&>(geometry).loadedFromFile();
    std::unique_ptr<void, SBufferCacheFree> copy;
    // With no vertices there is no copy: malloc(0) may return null, which would then be taken for
    // a failed allocation.
    if ((geometry.KeepsVertexCopy() || fromFile) && copySize > 0) {
        copy.reset(std::malloc(std::size_t(copySize)));
        if (!copy)
            return false;
    }

    float* positionNormals = nullptr;
    float* texCoords = nullptr;
    if (positionsOrNormals && filled.positionNormalBuffer)
        positionNormals
            = static_cast<float*>(context->MapBuffer(filled.positionNormalBuffer.get(), 0, positionNormalSize));
    if (textureCoordinates && filled.textureCoordinateBuffer)
        texCoords
            = static_cast<float*>(context->MapBuffer(filled.textureCoordinateBuffer.get(), 0, textureCoordinateSize));
    // A buffer that could not be created counts as well, since its pointer stayed null. One of the
    // two may have been mapped all the same, and it must be unmapped before its buffer is dropped
    // with filled.
    if ((positionsOrNormals && !positionNormals) || (textureCoordinates && !texCoords)) {
        if (positionNormals)
            context->UnmapBuffer(positionNormals);
        if (texCoords)
            context->UnmapBuffer(texCoords);
        return false;
    }
    const float* positions = geometry.positions();
    const float* normals = geometry.normals();
    const float* uvs = geometry.textureCoordinates();
    auto* copyBytes = static_cast<unsigned char*>(copy.get());
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        if (positionNormals) {
            // Six floats a vertex: vertex 2 starts at float 12 and its normal at float 15.
            float* out = positionNormals + std::size_t(i) * 6;
            // An attribute the geometry lacks still has its 12 bytes in the shared buffer, which
            // need defined values: a simple plane gets the normal (0, 0, 1) for each vertex.
            const float origin[3] = { 0, 0, 0 };
            const float facingViewer[3] = { 0, 0, 1 };
            std::memcpy(out, positions ? positions + std::size_t(i) * 3 : origin, 12);
            std::memcpy(out + 3, normals ? normals + std::size_t(i) * 3 : facingViewer, 12);
        }
        if (texCoords)
            std::memcpy(texCoords + std::size_t(i) * 2, uvs + std::size_t(i) * 2, 8);
        if (copyBytes) {
            // Unlike the shared buffer, the copy holds just the attributes named in the flags, at
            // the offsets worked out above.
            unsigned char* vertex = copyBytes + std::size_t(i) * std::size_t(filled.stride);
            if (flags & CVx3DBasicGeometry::Positions)
                std::memcpy(vertex + filled.positionOffset, positions + std::size_t(i) * 3, 12);
            if (flags & CVx3DBasicGeometry::TextureCoordinates)
                std::memcpy(vertex + filled.textureCoordinateOffset, uvs + std::size_t(i) * 2, 8);
            if (flags & CVx3DBasicGeometry::Normals)
                std::memcpy(vertex + filled.normalOffset, normals + std::size_t(i) * 3, 12);
        }
    }
    if (positionNormals)
        context->UnmapBuffer(positionNormals);
    if (texCoords)
        context->UnmapBuffer(texCoords);
    if (geometry.indexed()) {
        // A buffer that was not created and one that can't be mapped end the same way. The vertex
        // buffers are already unmapped here, so returning simply drops them and the copy.
        void* indices = filled.indexBuffer ? context->MapBuffer(filled.indexBuffer.get(), 0, indexSize) : nullptr;
        if (!indices)
            return false;
        std::memcpy(indices, geometry.indices(), std::size_t(indexSize));
        context->UnmapBuffer(indices);
    }
    // Comes after the last unmap, when both vertex and index data have been written.
    context->FlushPendingUploads();

    filled.topology = geometry.topology();
    filled.indexed = geometry.indexed();
    filled.vertexCount = vertexCount;
    filled.attributeFlags = flags;
    // The descriptor takes over the block; no failing return follows.
    filled.cpuCopy = copy.release();
    filled.indexCount = geometry.indexCount();
    filled.indexType = geometry.indexType();
    *desc = std::move(filled);
    return true;
}

bool CVx3DGeometryBufferCache::PrepareUnitGeometries()
{
    bool made = true;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Ready slots are skipped because Upload would refuse them. makeSlot stands left of && so
        // that it still runs after an earlier slot has failed; the other way round, the remaining
        // slots would be left unmade.
        if (!m_slots[std::size_t(slot)].IsReady())
            made = makeSlot(ESlot(slot)) && made;
    }
    return made;
}

bool CVx3DGeometryBufferCache::AcquireGeometryFile(
    const CVxString& path, std::vector<SVx3DMeshPart>* parts, SVx3DBoundingBox* box)
{
    *box = SVx3DBoundingBox();
    if (path.isEmpty())
        return false;
    const auto found = m_fileMap.find(path);
    if (found != m_fileMap.end()) {
        // Moves the entry to the back as the latest acquired. splice relinks the node without
        // copying it, so the iterator kept in m_fileMap stays valid.
        m_files.splice(m_files.end(), m_files, found->second);
        ++found->second->usageCount;
        *parts = found->second->parts;
        *box = found->second->box;
        return true;
    }
    std::vector<std::unique_ptr<CVx3DGeometryCustom>> geometries;
    VxLoadGeometryFile(path, &geometries);
    parts->clear();
    SVx3DBoundingBox fileBox;
    for (const auto& geometry : geometries) {
        SVx3DMeshPart part;
        // A mesh that can't be uploaded is left out; the file as a whole fails only when no mesh
        // remains.
        if (!Upload(&part.buffers, *geometry))
            continue;
        part.localMatrix = geometry->localMatrix();
        const SVx3DBoundingBox meshBox = Vx3DTransformBox(geometry->boundingBox(), part.localMatrix);
        // The first mesh kept replaces the box instead of joining it, so the default box has no
        // part in the result.
        fileBox = parts->empty() ? meshBox : Vx3DUnionBox(fileBox, meshBox);
        parts->push_back(std::move(part));
    }
    // Nothing is cached in this case: no release is due, and the next acquire of the path loads
    // the file again.
    if (parts->empty())
        return false;
    // The count starts at 1 for this caller, which also keeps evictUnusedFiles below from removing
    // the new entry.
    m_files.push_back({ path, *parts, fileBox, 1 });
    m_fileMap.emplace(path, std::prev(m_files.end()));
    *box = fileBox;
    evictUnusedFiles();
    return true;
}

bool CVx3DGeometryBufferCache::ReleaseGeometryFile(const CVxString& path)
{
    const auto found = m_fileMap.find(path);
    if (found == m_fileMap.end()) {
        CVxMessageLogger().error("Invalid geometry file path!");
        return false;
    }
    // Reaching 0 frees nothing by itself. The entry keeps its buffers and its place in the list
    // until it is acquired again, evicted by a later load or dropped by ReleaseAll.
    --found->second->usageCount;
    return true;
}

void CVx3DGeometryBufferCache::ReleaseAll(bool report)
{
    for (SVx3DVertexBufferDesc& slot : m_slots)
        slot.Release();
    for (auto entry = m_files.begin(); entry != m_files.end();) {
        // Taken before removeFile, which erases the entry and makes its iterator invalid.
        const auto next = std::next(entry);
        if (entry->usageCount > 0) {
            // A skipped entry stays in the map, so its later release still finds the path.
            if (!report) {
                entry = next;
                continue;
            }
            CVxMessageLogger().error("Geometry usage counter abnormal!");
        }
        removeFile(entry);
        entry = next;
    }
}

bool CVx3DGeometryBufferCache::UpdateTexCoords(SVx3DVertexBufferDesc* desc, const float* pairs, std::uint32_t count)
{
    // A shape without texture coordinates has nothing to update, which counts as success.
    if (!(desc->attributeFlags & SVx3DVertexBufferDesc::TextureCoordinates))
        return true;
    if (!desc->textureCoordinateBuffer) {
        CVxMessageLogger().error("Input texcoord vertices buffer is invalid!!");
        return false;
    }
    // The copy below replaces the whole buffer at 8 bytes a pair, so the count must match exactly:
    // the 676 vertices of the tessellated plane need 5408 bytes.
    if (count != desc->vertexCount) {
        CVxMessageLogger().error("Input vertices count is not valid!!");
        return false;
    }
    CQelContext* context = CQelContext::GetCurrent();
    std::int32_t size = 0;
    if (!context || !bufferCacheSize(count, 8, &size))
        return false;
    void* mapped = context->MapBuffer(desc->textureCoordinateBuffer.get(), 0, size);
    if (!mapped)
        return false;
    std::memcpy(mapped, pairs, std::size_t(size));
    context->UnmapBuffer(mapped);
    return true;
}

bool CVx3DGeometryBufferCache::getSlot(ESlot slot, SVx3DVertexBufferDesc* desc, CVxMatrix4x4* matrix)
{
    matrix->setToIdentity();
    // A failure is not remembered, so an unmade slot is tried again at each call.
    if (!m_slots[slot].IsReady() && !makeSlot(slot))
        return false;
    *desc = m_slots[slot];
    return true;
}

bool CVx3DGeometryBufferCache::makeSlot(ESlot slot)
{
    constexpr std::int32_t uv = CVx3DBasicGeometry::Positions | CVx3DBasicGeometry::TextureCoordinates;
    constexpr std::int32_t uvNormals = uv | CVx3DBasicGeometry::Normals;
    std::unique_ptr<CVx3DBasicGeometry> geometry;
    bool generated = false;
    switch (slot) {
    case SimplePlane:
    case Plane:
    // SurfaceGrid is the same tessellated plane as Plane but without normals; only SimplePlane is
    // the 4-vertex strip.
    case SurfaceGrid: {
        auto plane = std::make_unique<CVx3DGeometryPlane>();
        generated = plane->Generate(1, 1, slot == SimplePlane, slot == Plane ? uvNormals : uv);
        geometry = std::move(plane);
        break;
    }
    case SimpleCube:
    case Cube: {
        auto cube = std::make_unique<CVx3DGeometryCube>();
        generated = cube->Generate(1, 1, 1, slot == SimpleCube, slot == Cube ? uvNormals : uv);
        geometry = std::move(cube);
        break;
    }
    case Sphere:
    case SlotCount: {
        auto sphere = std::make_unique<CVx3DGeometryShpere>();
        generated = sphere->Generate(1, uvNormals);
        geometry = std::move(sphere);
        break;
    }
    }
    // A failed generation never reaches Upload, so the slot stays unready. Upload copies the
    // arrays, so the geometry can be freed on return.
    return generated && Upload(&m_slots[slot], *geometry);
}

void CVx3DGeometryBufferCache::removeFile(FileList::iterator entry)
{
    for (SVx3DMeshPart& part : entry->parts)
        part.buffers.Release();
    // The map goes first, because its key is read from the entry that the next line destroys.
    m_fileMap.erase(entry->path);
    m_files.erase(entry);
}

void CVx3DGeometryBufferCache::evictUnusedFiles()
{
    // Goes from the oldest acquisition on and stops as soon as 20 files are left. Files in use are
    // passed over but still count: with 21 files and the oldest in use, the oldest unused one
    // goes; with all 21 in use, none does.
    for (auto entry = m_files.begin(); m_fileMap.size() > kUnusedFilesKept && entry != m_files.end();) {
        const auto next = std::next(entry);
        if (entry->usageCount <= 0)
            removeFile(entry);
        entry = next;
    }
}
