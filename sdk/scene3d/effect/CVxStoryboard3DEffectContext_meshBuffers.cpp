/*
 * Creates, fills and refreshes the GPU vertex and index buffers of a 3D model's meshes. A lookup
 * goes by the mesh's address; a miss builds a descriptor, fills its buffers through mapped memory
 * and keeps it in the context's map. Vertex data lies in separate dynamic streams, so a refresh
 * can rewrite positions, normals and the Stream16 data while texture coordinates, skin data and
 * the static indices stay as first written. Streams and offsets must be set in the descriptor
 * before it is filled, because the fill maps the buffers it finds there.
 */
#include "CVxStoryboard3DEffectContext.h"

#include "CQelContext.h"
#include "CVx3DModelScene.h"
#include "CVxMessageLogger.h"

#include <assimp/scene.h>

namespace {

// The device draws 32-bit element indices.
constexpr std::int32_t kMeshBuffersLargeIndicesFeature = 15;
// 65536 vertices are numbered 0 to 65535, and 65535 is the highest value a 16-bit index can hold.
constexpr std::uint32_t kMeshBuffersLargestShortIndexed = 65536;

CVxRefPtr<CQelBuffer> meshBuffersVertexStream(CQelContext* context, std::uint32_t vertices, std::int32_t bytes)
{
    return CVxRefPtr<CQelBuffer>(
        context->CreateBuffer(QelBufferVertex, QelMemoryDynamic, std::int32_t(vertices) * bytes));
}

float* meshBuffersFloats(const SQelBufferMapping& mapping)
{
    return static_cast<float*>(mapping.Data());
}

// Three indices a face; a face of fewer (none survive the import's triangulation) repeats index 0.
template <typename Index> void meshBuffersWriteIndices(const aiMesh& mesh, Index* out)
{
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        for (unsigned i = 0; i < 3; ++i)
            *out++ = Index(i < face.mNumIndices ? face.mIndices[i] : 0);
    }
}

} // namespace

// The returned descriptor stays owned by the map, so the caller must not delete it. On a hit
// boneAnimation and vertexFormat play no part: the layout chosen by the first call for this mesh
// is returned as it is, with *created false.
SVx3DVertexBufferDesc* CVxStoryboard3DEffectContext::meshBuffers(const CVx3DModelScene& scene,
    const SVx3DModelMesh& mesh, bool boneAnimation, std::int32_t vertexFormat, bool* created)
{
    if (created)
        *created = false;
    const auto known = m_meshBuffers.find(&mesh);
    if (known != m_meshBuffers.end())
        return known->second.get();
    // A failed creation is not stored, so the next call for the same mesh tries again.
    MeshBuffers record = createMeshBuffers(scene, mesh, boneAnimation, vertexFormat);
    if (!record)
        return nullptr;
    if (created)
        *created = true;
    return m_meshBuffers.emplace(&mesh, std::move(record)).first->second.get();
}

CVxStoryboard3DEffectContext::MeshBuffers CVxStoryboard3DEffectContext::createMeshBuffers(
    const CVx3DModelScene& scene, const SVx3DModelMesh& mesh, bool boneAnimation, std::int32_t vertexFormat)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context) {
        CVxMessageLogger().error("Qel context is nullptr, when create vertex buffer for mesh in 3d scene.");
        return nullptr;
    }
    const aiMesh& source = *mesh.mesh;
    MeshBuffers record(new SVx3DVertexBufferDesc);
    record->indexed = true;
    // Both the bones and the per-vertex skin data are needed to count as skinned. The bone stream
    // further down also needs boneAnimation.
    record->skinned = !mesh.bones.empty() && !mesh.skinData.empty();
    record->gpuSkinning = record->skinned && boneAnimation;
    record->blendShapes = !mesh.morphTargets.empty();
    record->deformers = !mesh.morphChannels.empty();
    record->vertexCount = source.mNumVertices;
    record->attributeFlags = SVx3DVertexBufferDesc::Positions | SVx3DVertexBufferDesc::Normals;
    record->normalOffset = 12;
    record->stride = 24;
    record->positionNormalBuffer = meshBuffersVertexStream(context, source.mNumVertices, 24);
    // Offsets run on as if the vertex were interleaved, although each stream has its own buffer,
    // so the order of the calls decides them. With Stream16 present it lies at 24, texture
    // coordinates at 36 and Stream8 at 44; without Stream16, texture coordinates start at 24.
    auto addStream = [&record](std::int32_t flag, std::int32_t bytes, std::int32_t* offset) {
        record->attributeFlags |= flag;
        *offset = record->stride;
        record->stride += bytes;
    };
    if (vertexFormat & SVx3DVertexBufferDesc::Stream16) {
        record->stream16Buffer = meshBuffersVertexStream(context, source.mNumVertices, 12);
        addStream(SVx3DVertexBufferDesc::Stream16, 12, &record->stream16Offset);
    }
    if (source.mTextureCoords[0] && source.mNumVertices > 0) {
        record->textureCoordinateBuffer = meshBuffersVertexStream(context, source.mNumVertices, 8);
        addStream(SVx3DVertexBufferDesc::TextureCoordinates, 8, &record->textureCoordinateOffset);
    }
    if (record->gpuSkinning) {
        record->stream8Buffer
            = meshBuffersVertexStream(context, source.mNumVertices, std::int32_t(sizeof(SVx3DModelSkinVertex)));
        addStream(SVx3DVertexBufferDesc::Stream8, std::int32_t(sizeof(SVx3DModelSkinVertex)), &record->stream8Offset);
    }
    // Runs after the last stream is added, since a buffer created later would stay unfilled; false
    // asks for the streams that updates leave alone as well.
    fillMeshBuffers(scene, mesh, record.get(), false);

    // Counts three per face whatever the face itself holds, to match what meshBuffersWriteIndices
    // writes.
    record->indexCount = source.mNumFaces * 3;
    // Meshes split for a device without 32-bit indices hold exactly 65535 indices: whatever fits
    // 16 bits goes as 16 bits there, or the device could not draw them.
    bool largeIndices = record->indexCount >= 65535;
    // 21845 faces give 65535 indices, which counts as large; without the device feature they drop
    // back to 16 bits if the mesh has at most 65536 vertices. A mesh with more vertices keeps
    // 32-bit indices even there, as its higher indices would be cut off.
    if (largeIndices && !context->IsFeatureSupported(kMeshBuffersLargeIndicesFeature)
        && source.mNumVertices <= kMeshBuffersLargestShortIndexed)
        largeIndices = false;
    record->indexType = largeIndices ? 1 : 0;
    const std::int32_t indexBytes = std::int32_t(record->indexCount) * (largeIndices ? 4 : 2);
    record->indexBuffer = CVxRefPtr<CQelBuffer>(context->CreateBuffer(QelBufferIndex, QelMemoryStatic, indexBytes));
    {
        // The block ends the mapping's life before the flush below. If mapping fails, the whole
        // record is dropped and meshBuffers returns null.
        const SQelBufferMapping indices(record->indexBuffer.get(), 0, indexBytes);
        if (!indices.Data()) {
            CVxMessageLogger().error("Failed to map index buffer!");
            return nullptr;
        }
        if (largeIndices)
            meshBuffersWriteIndices(source, static_cast<std::uint32_t*>(indices.Data()));
        else
            meshBuffersWriteIndices(source, static_cast<std::uint16_t*>(indices.Data()));
    }
    context->FlushPendingUploads();
    return record;
}

void CVxStoryboard3DEffectContext::fillMeshBuffers(
    const CVx3DModelScene& scene, const SVx3DModelMesh& mesh, SVx3DVertexBufferDesc* record, bool updateOnly)
{
    CQelBuffer* positionNormal = record->positionNormalBuffer.get();
    if (!positionNormal)
        return;
    {
        auto whole = [](CQelBuffer* buffer) { return buffer ? buffer->GetSize() : 0; };
        // An update passes null for texture coordinates and bones, with a mapped size of 0, so
        // their first contents stay in place.
        CQelBuffer* textureCoordinates = updateOnly ? nullptr : record->textureCoordinateBuffer.get();
        CQelBuffer* bones = updateOnly || !record->gpuSkinning ? nullptr : record->stream8Buffer.get();
        const SQelBufferMapping positionNormalArea(positionNormal, 0, whole(positionNormal));
        const SQelBufferMapping tangentArea(record->stream16Buffer.get(), 0, whole(record->stream16Buffer.get()));
        const SQelBufferMapping textureCoordinateArea(textureCoordinates, 0, whole(textureCoordinates));
        const SQelBufferMapping boneArea(bones, 0, whole(bones));
        scene.fillVertices(mesh, *record, updateOnly, meshBuffersFloats(positionNormalArea),
            meshBuffersFloats(textureCoordinateArea), meshBuffersFloats(tangentArea), boneArea.Data());
    }
    // Flushed after the block above, when the mapping objects are gone.
    positionNormal->GetContext()->FlushPendingUploads();
}
