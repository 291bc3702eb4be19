/*
 * Writes a mesh's vertices into buffers supplied by the caller: interleaved positions and normals,
 * plus optional tangents, texture coordinates and bone data. fillVertices first stores either the
 * imported shape or the blend made by blendMorphTargets, then skins that result in place if the
 * CPU has to do it. Skinning reads what the first step wrote, so the order is fixed. Target
 * weights come from the scene's morphing info and from the current animation, whose values pass
 * through m_morphWeights.
 */
#include "CVx3DModelScene.h"

#include "CVxStoryboard3DMorphingInfo.h"
#include "SVx3DVertexBufferDesc.h"

#include <assimp/scene.h>

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Vertices blended at a time: three working arrays of 4200 floats stay on the stack.
constexpr std::size_t kVerticesChunk = 1400;
constexpr std::size_t kChunkFloats = kVerticesChunk * 3;
// Targets kept without touching the heap; more go to an overflow that a fill then allocates.
constexpr std::size_t kInlineTargets = 64;

// Points into the imported meshes and copies nothing, so these must outlive the entry. Each stream
// holds three floats per vertex.
struct SVerticesTarget {
    const aiString* name = nullptr;
    const float* positions = nullptr;
    const float* normals = nullptr;
    const float* tangents = nullptr;
    float weight = 0;
};

// The frame's weighted targets of one mesh, the first of a name counting.
class CVerticesTargets {
public:
    std::size_t size() const { return m_size; }
    const SVerticesTarget& operator[](std::size_t i) const
    {
        return i < kInlineTargets ? m_inline[i] : m_overflow[i - kInlineTargets];
    }
    void add(const aiMesh& mesh, const aiAnimMesh& target, float weight)
    {
        // The import dropped such targets; one that a later step made short stays out all the same.
        if (target.mNumVertices != mesh.mNumVertices)
            return;
        // The earlier entry wins and weights are not summed. As blendMorphTargets adds the
        // morphing info's targets first, they take precedence over the animation's for the same
        // name.
        for (std::size_t i = 0; i < m_size; ++i) {
            if (*(*this)[i].name == target.mName)
                return;
        }
        SVerticesTarget entry;
        entry.name = &target.mName;
        // A stream missing from the target is borrowed from the mesh. Its weight then falls on the
        // base values again, and the blend leaves that stream as if the target did not touch it.
        entry.positions = target.mVertices ? &target.mVertices[0].x : &mesh.mVertices[0].x;
        entry.normals = target.mNormals ? &target.mNormals[0].x : &mesh.mNormals[0].x;
        // With no tangents on either side the normals stand in, matching the choice of
        // baseTangents in blendMorphTargets.
        if (target.mTangents)
            entry.tangents = &target.mTangents[0].x;
        else
            entry.tangents = mesh.mTangents ? &mesh.mTangents[0].x : entry.normals;
        entry.weight = weight;
        // The 65th target, index 64, becomes m_overflow[0], which is where operator[] looks for
        // it.
        if (m_size < kInlineTargets)
            m_inline[m_size] = entry;
        else
            m_overflow.push_back(entry);
        ++m_size;
    }

private:
    SVerticesTarget m_inline[kInlineTargets];
    std::vector<SVerticesTarget> m_overflow;
    std::size_t m_size = 0;
};

// acc[i] += w * source[i] over n floats, sixteen at a time.
void verticesAccumulate(float* acc, const float* source, float w, std::size_t n)
{
    const __m128 weight = _mm_set1_ps(w);
    std::size_t i = 0;
    // Loads and stores are the unaligned kind, as the arrays are only known to be aligned for
    // floats. A full chunk of 4200 floats takes 262 rounds of 16, and the loop below finishes the
    // last 8.
    for (; i + 16 <= n; i += 16) {
        for (std::size_t k = 0; k < 16; k += 4)
            _mm_storeu_ps(
                acc + i + k, _mm_add_ps(_mm_loadu_ps(acc + i + k), _mm_mul_ps(weight, _mm_loadu_ps(source + i + k))));
    }
    for (; i < n; ++i)
        acc[i] += w * source[i];
}

// The same for two sources at once, which halves the passes over the accumulator.
void verticesAccumulatePair(float* acc, const float* first, float w1, const float* second, float w2, std::size_t n)
{
    const __m128 weight1 = _mm_set1_ps(w1);
    const __m128 weight2 = _mm_set1_ps(w2);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        for (std::size_t k = 0; k < 16; k += 4) {
            const __m128 sum = _mm_add_ps(
                _mm_mul_ps(weight1, _mm_loadu_ps(first + i + k)), _mm_mul_ps(weight2, _mm_loadu_ps(second + i + k)));
            _mm_storeu_ps(acc + i + k, _mm_add_ps(_mm_loadu_ps(acc + i + k), sum));
        }
    }
    for (; i < n; ++i)
        acc[i] += w1 * first[i] + w2 * second[i];
}

// Overwrites out instead of adding to it, which lets blendStream start on uninitialised working
// arrays.
void verticesScale(float* out, const float* source, float w, std::size_t n)
{
    const __m128 weight = _mm_set1_ps(w);
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(out + i, _mm_mul_ps(weight, _mm_loadu_ps(source + i)));
    // The last one to three floats go singly, because a four-float store here could run past the
    // end of the caller's tangent buffer.
    for (; i < n; ++i)
        out[i] = w * source[i];
}

// out = baseWeight x base + the targets' weighted sums of one stream, over one chunk.
template <typename Targets>
void blendStream(const Targets& targets, const float* SVerticesTarget::*stream, const float* base, float baseWeight,
    std::size_t offset, std::size_t floats, float* out)
{
    // base already points at the chunk, while the targets' streams start at vertex 0 and need
    // offset added below.
    verticesScale(out, base, baseWeight, floats);
    std::size_t t = 0;
    // Five targets make two paired passes and one single pass.
    for (; t + 2 <= targets.size(); t += 2) {
        const SVerticesTarget& first = targets[t];
        const SVerticesTarget& second = targets[t + 1];
        verticesAccumulatePair(
            out, first.*stream + offset, first.weight, second.*stream + offset, second.weight, floats);
    }
    if (t < targets.size())
        verticesAccumulate(out, targets[t].*stream + offset, targets[t].weight, floats);
}

// M = sum of the vertex's weights times its bones' skinning matrices, column by column.
void verticesSkinningMatrix(
    const SVx3DModelSkinVertex& skin, const std::vector<std::unique_ptr<SVx3DModelBone>>& bones, __m128 m[4])
{
    const std::size_t boneCount = bones.size();
    // An index beyond the list falls back to bone 0, so the list must not be empty; fillVertices
    // checks that before skinning.
    auto matrix = [&bones, boneCount](
                      std::uint16_t index) { return bones[index < boneCount ? index : 0]->skinningMatrix.constData(); };
    const float* s = matrix(skin.bones[0]);
    const __m128 w0 = _mm_set1_ps(skin.weights[0]);
    for (int c = 0; c < 4; ++c)
        m[c] = _mm_mul_ps(w0, _mm_loadu_ps(s + 4 * c));
    // Stops at the first zero weight, so the used slots must come first: with weights 0.7, 0.3, 0
    // the loop adds one bone to the first and ends.
    for (int k = 1; k < 8 && skin.weights[k] != 0; ++k) {
        s = matrix(skin.bones[k]);
        const __m128 w = _mm_set1_ps(skin.weights[k]);
        for (int c = 0; c < 4; ++c)
            m[c] = _mm_add_ps(m[c], _mm_mul_ps(w, _mm_loadu_ps(s + 4 * c)));
    }
}

// Leaves out the translation column m[3]. Positions add it themselves, while directions must not
// move with it.
__m128 verticesApply(const __m128 m[4], float x, float y, float z)
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(m[0], _mm_set1_ps(x)), _mm_mul_ps(m[1], _mm_set1_ps(y))),
        _mm_mul_ps(m[2], _mm_set1_ps(z)));
}

// Unit length, or zero for a zero vector.
void verticesStoreNormalized(__m128 v, float* out)
{
    const __m128 squares = _mm_mul_ps(v, v);
    float values[4];
    // All of v is copied out before out is written, and the fourth lane is ignored.
    _mm_storeu_ps(values, v);
    const float length2 = _mm_cvtss_f32(squares) + values[1] * values[1] + values[2] * values[2];
    const float inverse = length2 > 0 ? 1.0f / std::sqrt(length2) : 0.0f;
    out[0] = values[0] * inverse;
    out[1] = values[1] * inverse;
    out[2] = values[2] * inverse;
}

// Skins position and normal (six floats) and the tangent (three, may be null) in place.
void verticesSkin(const __m128 m[4], float* positionNormal, float* tangent)
{
    float p[4];
    _mm_storeu_ps(p, _mm_add_ps(verticesApply(m, positionNormal[0], positionNormal[1], positionNormal[2]), m[3]));
    // A weighted sum of affine matrices keeps w at the weights' sum; divide as a general map does.
    const float w = p[3];
    // Weights adding up to 0.5 give w = 0.5 and a position at half size, which the factor 2
    // restores. A w of 0 is not divided by, as that would produce infinities.
    const float scale = (w == 1.0f || w == 0.0f) ? 1.0f : 1.0f / w;
    positionNormal[0] = p[0] * scale;
    positionNormal[1] = p[1] * scale;
    positionNormal[2] = p[2] * scale;
    verticesStoreNormalized(
        verticesApply(m, positionNormal[3], positionNormal[4], positionNormal[5]), positionNormal + 3);
    if (tangent)
        verticesStoreNormalized(verticesApply(m, tangent[0], tangent[1], tangent[2]), tangent);
}

// Needs normals on the mesh. Each vertex takes six floats in the output, position then normal, and
// 12 is the byte size of three floats.
void verticesCopyImported(const aiMesh& mesh, float* positionNormal, float* tangents)
{
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        std::memcpy(positionNormal + 6 * std::size_t(v), &mesh.mVertices[v].x, 12);
        std::memcpy(positionNormal + 6 * std::size_t(v) + 3, &mesh.mNormals[v].x, 12);
    }
    if (!tangents)
        return;
    // A mesh without tangents gets zeros here, unlike the morphing path, which puts normals in
    // their place.
    if (mesh.mTangents)
        std::memcpy(tangents, &mesh.mTangents[0].x, 12 * std::size_t(mesh.mNumVertices));
    else
        std::memset(tangents, 0, 12 * std::size_t(mesh.mNumVertices));
}

void verticesSkinAll(const SVx3DModelMesh& mesh, float* positionNormal, float* tangents)
{
    // Vertices beyond the skin data keep their unskinned values; with no skin data nothing
    // changes.
    const std::size_t count = std::min<std::size_t>(mesh.mesh->mNumVertices, mesh.skinData.size());
    __m128 m[4];
    for (std::size_t v = 0; v < count; ++v) {
        verticesSkinningMatrix(mesh.skinData[v], mesh.bones, m);
        verticesSkin(m, positionNormal + 6 * v, tangents ? tangents + 3 * v : nullptr);
    }
}

} // namespace

// Per vertex, positionNormal takes six floats, tangents three, textureCoordinates two and bones
// one SVx3DModelSkinVertex. The caller sizes the buffers for mNumVertices; all but positionNormal
// may be null.
void CVx3DModelScene::fillVertices(const SVx3DModelMesh& mesh, const SVx3DVertexBufferDesc& gpuRecord, bool updateOnly,
    float* positionNormal, float* textureCoordinates, float* tangents, void* bones) const
{
    if (!positionNormal || !mesh.mesh)
        return;
    const aiMesh& source = *mesh.mesh;
    const bool morphing = gpuRecord.blendShapes || gpuRecord.deformers;
    // Skinning happens in one place only: when the GPU does it, the vertices are left in their
    // unskinned pose and the bone data is handed over below.
    const bool cpuSkinning = gpuRecord.skinned && !gpuRecord.gpuSkinning && !mesh.bones.empty();
    if (morphing)
        blendMorphTargets(mesh, positionNormal, tangents);
    else
        verticesCopyImported(source, positionNormal, tangents);
    if (cpuSkinning)
        verticesSkinAll(mesh, positionNormal, tangents);
    // Texture coordinates and bone indices and weights do not depend on the frame, so an update
    // leaves them as first filled.
    if (updateOnly)
        return;
    // Copied only if there is one record per vertex; otherwise the bone buffer is left untouched.
    if (bones && gpuRecord.gpuSkinning && mesh.skinData.size() == source.mNumVertices)
        std::memcpy(bones, mesh.skinData.data(), mesh.skinData.size() * sizeof(SVx3DModelSkinVertex));
    if (textureCoordinates && source.mTextureCoords[0]) {
        for (unsigned v = 0; v < source.mNumVertices; ++v) {
            textureCoordinates[2 * std::size_t(v)] = source.mTextureCoords[0][v].x;
            textureCoordinates[2 * std::size_t(v) + 1] = source.mTextureCoords[0][v].y;
        }
    }
}

// On true, m_morphWeights holds this mesh's weights. On false it may still hold those of an
// earlier mesh, so the result has to be checked before reading it.
bool CVx3DModelScene::currentMorphWeights(const SVx3DModelMesh& mesh) const
{
    if (!m_currentAnimation)
        return false;
    for (const auto& [channel, animation] : mesh.morphChannels) {
        // Animations are matched by name, and the first channel belonging to the current one
        // decides; later channels are not tried even if it has no keys on record.
        if (animation->animation->mName != m_currentAnimation->mName)
            continue;
        const auto record = m_morphChannels.find(channel);
        return record != m_morphChannels.end()
            && evaluateMorphWeights(animation, record->second->keys, &m_morphWeights);
    }
    return false;
}

// Positions become base + sum of w * (target - base). Normals and tangents become the average,
// over the targets, of base * (1 - w) + target * w. They are not brought back to unit length here.
void CVx3DModelScene::blendMorphTargets(const SVx3DModelMesh& mesh, float* positionNormal, float* tangents) const
{
    const aiMesh& source = *mesh.mesh;
    CVerticesTargets targets;
    if (m_morphingInfo) {
        for (const auto& [name, weight] : m_morphingInfo->weights()) {
            // This cut-off also drops negative weights, whereas the animation's weights below may
            // be negative.
            if (weight < 0.01f)
                continue;
            const auto target = mesh.morphTargets.find(name);
            if (target != mesh.morphTargets.end())
                targets.add(source, *target->second, weight);
        }
    }
    if (currentMorphWeights(mesh) && source.mAnimMeshes) {
        // Weight i belongs to anim mesh i; a surplus on either side is ignored.
        const std::size_t count = std::min<std::size_t>(m_morphWeights.size(), source.mNumAnimMeshes);
        for (std::size_t i = 0; i < count; ++i) {
            if (std::fabs(m_morphWeights[i]) > 1e-12 && source.mAnimMeshes[i])
                targets.add(source, *source.mAnimMeshes[i], float(m_morphWeights[i]));
        }
    }
    // Must be handled apart, since the averaging below divides by the number of targets.
    if (targets.size() == 0) {
        verticesCopyImported(source, positionNormal, nullptr);
        if (tangents) {
            // Tangents are copied here and not by verticesCopyImported, so that a mesh lacking
            // them gets normals, as it does when targets are active.
            const aiVector3D* base = source.mTangents ? source.mTangents : source.mNormals;
            std::memcpy(tangents, &base[0].x, 12 * std::size_t(source.mNumVertices));
        }
        return;
    }
    float total = 0;
    for (std::size_t t = 0; t < targets.size(); ++t)
        total += targets[t].weight;
    const float n = float(targets.size());
    const float* basePositions = &source.mVertices[0].x;
    const float* baseNormals = &source.mNormals[0].x;
    const float* baseTangents = source.mTangents ? &source.mTangents[0].x : baseNormals;
    float positions[kChunkFloats];
    float normals[kChunkFloats];
    float blendedTangents[kChunkFloats];
    // 3000 vertices are done as 1400, 1400 and 200; the last round starts at float 8400 of each
    // stream.
    for (std::size_t first = 0; first < source.mNumVertices; first += kVerticesChunk) {
        const std::size_t vertices = std::min<std::size_t>(kVerticesChunk, source.mNumVertices - first);
        const std::size_t floats = vertices * 3;
        const std::size_t offset = first * 3;
        // Stream by stream, so that one working array at a time stays in the first-level cache.
        blendStream(targets, &SVerticesTarget::positions, basePositions + offset, 1 - total, offset, floats, positions);
        // Two targets at 0.5 and 0.25 give total 0.75. Positions use the base at 0.25. Normals use
        // it at 1.25 and are then halved, for shares of 0.625, 0.25 and 0.125, which add up to 1.
        blendStream(targets, &SVerticesTarget::normals, baseNormals + offset, n - total, offset, floats, normals);
        if (tangents)
            blendStream(
                targets, &SVerticesTarget::tangents, baseTangents + offset, n - total, offset, floats, blendedTangents);
        const float inverse = 1 / n;
        float* out = positionNormal + 6 * first;
        for (std::size_t v = 0; v < vertices; ++v) {
            std::memcpy(out + 6 * v, positions + 3 * v, 12);
            out[6 * v + 3] = normals[3 * v] * inverse;
            out[6 * v + 4] = normals[3 * v + 1] * inverse;
            out[6 * v + 5] = normals[3 * v + 2] * inverse;
        }
        if (tangents)
            verticesScale(tangents + offset, blendedTangents, inverse, floats);
    }
}
