/*
 * Draws the control points of the face warps onto a frame in two ways: distortion passes move the
 * vertices of a dense grid in the vertex shader, while zoom passes apply lenses in the fragment
 * shader over a plain quad. Both pick a pipeline compiled for the exact batch size, fill one
 * shared uniform buffer through the same point writer and record a single draw into the target.
 * Init has to succeed before the first draw and again after Release, because both passes use its
 * sampler and distortion uses its grid. A pass that cannot fill its uniforms falls back to copying
 * the source.
 */
#include "CVxWarpPasses_p.h"

#include "CQelContext.h"
#include "CVxTransform.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Indices are 16 bits wide: 201 * 201 = 40401 vertices fit, while a side above 256 would wrap. The
// side is also tied to the 0.005 step in warpGridVertices, since 200 steps of it span 0 to 1.
constexpr int kWarpGridSide = 201;
constexpr std::uint32_t kWarpGridIndexCount = 6 * (kWarpGridSide - 1) * (kWarpGridSide - 1);
// In std140 a 4x4 matrix takes 64 bytes and a 3x3 one three padded columns of 16, together 112.
constexpr std::uint32_t kDistortionHeaderBytes = 112;
// Every std140 array element is padded to 16 bytes, so the vec2, vec4 and vec3 of a point take 48.
// A full distortion batch needs 112 + 50 * 48 = 2512 bytes.
constexpr std::uint32_t kPointBytes = 48;

// The stage names of the batch sizes, smallest first.
const char* const kDistortionStages[] = { "WarpDistortion5.vert.zvc", "WarpDistortion10.vert.zvc",
    "WarpDistortion15.vert.zvc", "WarpDistortion20.vert.zvc", "WarpDistortion25.vert.zvc",
    "WarpDistortion30.vert.zvc", "WarpDistortion35.vert.zvc", "WarpDistortion40.vert.zvc",
    "WarpDistortion45.vert.zvc", "WarpDistortion50.vert.zvc" };
// The order matters: EnsureZoomPipeline finds the stage by batch size, so 6 lenses give 6 / 2 - 1
// = 2, the WarpZoom6 entry.
const char* const kZoomStages[]
    = { "WarpZoom2.frag.zvc", "WarpZoom4.frag.zvc", "WarpZoom6.frag.zvc", "WarpZoom8.frag.zvc", "WarpZoom10.frag.zvc" };

SVxGpuPassProgram warpDistortionProgram(const char* vertexStage)
{
    SVxGpuPassProgram program;
    program.vertexShader = vertexStage;
    program.fragmentShader = "CopyTexture2DCommon.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    program.topology = QelTriangleList;
    return program;
}

template <std::size_t N, typename Make, std::size_t... I>
std::array<CVxGpuPipelineVariants, N> warpPipelinesOf(
    const char* const (&stages)[N], Make make, std::index_sequence<I...>)
{
    return { CVxGpuPipelineVariants(make(stages[I]))... };
}

// One pipeline pair per batch size.
template <std::size_t N, typename Make>
std::array<CVxGpuPipelineVariants, N> warpPipelines(const char* const (&stages)[N], Make make)
{
    return warpPipelinesOf(stages, make, std::make_index_sequence<N>());
}

// Row by row from the bottom: (x, y) in device coordinates, then (u, v).
std::vector<float> warpGridVertices()
{
    std::vector<float> vertices;
    vertices.reserve(4 * kWarpGridSide * kWarpGridSide);
    for (int i = 0; i < kWarpGridSide; ++i) {
        for (int j = 0; j < kWarpGridSide; ++j) {
            // Vertex i * 201 + j lies in row i, column j, the numbering warpGridIndices relies on.
            // For i = 50 and j = 200 it is placed at (1, -0.5) with texture coordinates (1, 0.25).
            const float v = float(i) * 0.005f;
            const float u = float(j) * 0.005f;
            vertices.insert(vertices.end(), { u * 2 - 1, v * 2 - 1, u, v });
        }
    }
    return vertices;
}

std::vector<std::uint16_t> warpGridIndices()
{
    std::vector<std::uint16_t> indices;
    indices.reserve(kWarpGridIndexCount);
    for (int r = 0; r < kWarpGridSide - 1; ++r) {
        for (int c = 0; c < kWarpGridSide - 1; ++c) {
            // k is the lower left corner of the cell. For r = 1 and c = 2 the triangles are 203,
            // 404, 204 and 204, 404, 405, both wound the same way; the last cell ends at index
            // 40400, the last vertex.
            const std::uint16_t k = std::uint16_t(r * kWarpGridSide + c);
            const std::uint16_t right = std::uint16_t(k + 1);
            const std::uint16_t up = std::uint16_t(k + kWarpGridSide);
            indices.insert(indices.end(), { k, up, right, right, up, std::uint16_t(up + 1) });
        }
    }
    return indices;
}

} // namespace

void VxWriteWarpPointArrays(CQelStd140Writer& writer, const SVxWarpPointLists& points, std::size_t first,
    std::size_t count, bool toTexture, bool rendered)
{
    // The unsigned difference would wrap if first lay past the end, so callers check it
    // beforehand. With 7 points, first 0 and count 10, real is 7 and the last three slots become
    // filler.
    const std::size_t real = std::min(count, points.size() - first);
    std::vector<float> positions(2 * count, 0);
    std::vector<float> coefficients(4 * count, 0);
    std::vector<float> ellipses(3 * count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= real) {
            // Filler: a lens or push of no reach.
            ellipses[3 * i] = 0.00001f;
            ellipses[3 * i + 1] = 1;
            continue;
        }
        const std::array<float, 2>& p = points.positions[first + i];
        const std::array<float, 3>& e = points.ellipses[first + i];
        positions[2 * i] = toTexture ? (p[0] + 1) * 0.5f : p[0];
        // Device coordinates run from -1 to 1, texture coordinates from 0 to 1. A y of 0.5 becomes
        // 0.75 in a bottom-up texture and 0.25 in a top-down one.
        positions[2 * i + 1] = toTexture ? (rendered ? (p[1] + 1) * 0.5f : 1 - (p[1] + 1) * 0.5f) : p[1];
        for (int k = 0; k < 4; ++k)
            coefficients[4 * i + std::size_t(k)] = points.coefficients[first + i][std::size_t(k)];
        // Halving the coordinate range halves the radius, 0.2 to 0.1, but leaves the ratio of the
        // radii alone. Flipping y mirrors the ellipse, hence the negated rotation for top-down
        // textures.
        ellipses[3 * i] = toTexture ? e[0] * 0.5f : e[0];
        ellipses[3 * i + 1] = e[1];
        ellipses[3 * i + 2] = toTexture && !rendered ? -e[2] : e[2];
    }
    // Each array is written at the full compiled count, filler included, because that length fixes
    // where the next array begins in the block.
    writer.WriteVec2Array(positions.data(), std::uint32_t(count));
    writer.WriteVec4Array(coefficients.data(), std::uint32_t(count));
    writer.WriteVec3Array(ellipses.data(), std::uint32_t(count));
}

CVxWarpPasses::CVxWarpPasses()
    : m_distortion(warpPipelines(kDistortionStages, warpDistortionProgram))
    , m_zoom(warpPipelines(kZoomStages, VxQuadPassProgram))
    , m_gridIndices(QelBufferIndex, QelMemoryStatic, 128)
    , m_gridVertices(QelBufferVertex, QelMemoryStatic, 128)
{
}

// Can be called repeatedly: a grid buffer that already exists is kept, so only a missing one is
// uploaded. The sampler is taken anew on each call that gets this far.
bool CVxWarpPasses::Init()
{
    m_sampler = VxTakeClampSampler(0, QelFilterLinear);
    if (!m_gridVertices.Get() && !VxUploadGrowable(m_gridVertices, warpGridVertices()))
        return false;
    if (!m_gridIndices.Get() && !VxUploadGrowable(m_gridIndices, warpGridIndices()))
        return false;
    return bool(m_sampler);
}

// Pipelines and the uniform buffer are asked for again by the next draw, but the grid and the
// sampler come back only through Init.
void CVxWarpPasses::Release()
{
    for (CVxGpuPipelineVariants& pipelines : m_distortion)
        pipelines.Release();
    for (CVxGpuPipelineVariants& pipelines : m_zoom)
        pipelines.Release();
    m_gridIndices.Release();
    m_gridVertices.Release();
    m_uniforms.reset();
    m_sampler.reset();
}

// Only a positive multiple of 5 up to 50 has a pipeline: 15 gives slot 15 / 5 - 1 = 2, while 7
// gives null, which makes the pass answer false. Variant 1 serves half-float targets, 0 the
// others.
CQelGraphicsPipelineState* CVxWarpPasses::EnsureDistortionPipeline(std::uint32_t variant, std::size_t batch)
{
    if (variant > 1 || batch == 0 || batch > kLargestDistortionBatch || batch % kDistortionBatchStep != 0)
        return nullptr;
    CVxGpuPipelineVariants& pipelines = m_distortion[batch / kDistortionBatchStep - 1];
    return pipelines.Ensure(variant) ? pipelines.Get(variant) : nullptr;
}

CQelGraphicsPipelineState* CVxWarpPasses::EnsureZoomPipeline(std::uint32_t variant, std::size_t batch)
{
    if (variant > 1 || batch == 0 || batch > kLargestZoomBatch || batch % kZoomBatchStep != 0)
        return nullptr;
    CVxGpuPipelineVariants& pipelines = m_zoom[batch / kZoomBatchStep - 1];
    return pipelines.Ensure(variant) ? pipelines.Get(variant) : nullptr;
}

// A larger buffer is kept, so a zoom pass after a big distortion batch reuses it. Null when
// creation fails, which the passes answer with a copy; the next call then tries again.
CQelBuffer* CVxWarpPasses::ReserveUniformBuffer(std::uint32_t size)
{
    if (!m_uniforms || std::uint32_t(m_uniforms->GetSize()) < size)
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, std::int32_t(size));
    return m_uniforms.get();
}

bool CVxWarpPasses::CopyInstead(CVxSharedDrawPrograms* programs, IVxVideoFrame* source, IVxVideoFrame* target)
{
    const SVxImagePosition position = VxFramePosition(target);
    return VxDrawCopy(programs, source->GetTexture(), target->GetTexture(), position.width, position.height,
        std::uint32_t(IsHalfFloatGpuFrame(target)), m_sampler.get());
}

bool CVxWarpPasses::DrawDistortionPass(CVxSharedDrawPrograms* programs, IVxVideoFrame* source,
    IVxVideoFrame* target, const SVxWarpPointLists& points, std::size_t first, std::size_t count)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(target));
    CQelGraphicsPipelineState* pipeline = EnsureDistortionPipeline(variant, count);
    CQelTexture* texture = source->GetTexture();
    CQelContext* context = CQelContext::GetCurrent();
    // These failures leave the target undrawn, unlike a uniform failure further down, which still
    // copies the source.
    if (!pipeline || !texture || !target->GetTexture() || !context || first >= points.size())
        return false;
    CQelBuffer* uniforms = ReserveUniformBuffer(kDistortionHeaderBytes + kPointBytes * std::uint32_t(count));
    const CVxMatrix4x4* correction = context->GetCorrectionMatrix();
    const CVxMatrix4x4 mvp = correction ? *correction : CVxMatrix4x4();
    CVxTransform texCoords;
    // The grid's v grows upwards, so a texture stored top row first is read at 1 - v: 0.25 samples
    // at 0.75.
    if (!VxIsRendered(texture))
        texCoords.translate(0, 1).scale(1, -1);
    // The two matrices fill the 112-byte header and the points follow. Points stay in device
    // coordinates, like the grid vertices they push, so the rendered argument has no effect here.
    if (!uniforms || !VxWriteUniforms(uniforms, [&](CQelStd140Writer& writer) {
            writer.WriteMat4(mvp.constData());
            writer.WriteTransform3x3(texCoords);
            VxWriteWarpPointArrays(writer, points, first, count, false, true);
        }))
        return CopyInstead(programs, source, target);
    SVxGpuDraw draw { pipeline, m_gridVertices.Get(),
        { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, texture, m_sampler.get()),
            SQelResourceBinding::UniformBuffer(1, QelStageMaskVertex, uniforms) },
        m_gridIndices.Get(), kWarpGridIndexCount, true };
    const SVxImagePosition position = VxFramePosition(target);
    return VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}

bool CVxWarpPasses::DrawZoomPass(CVxSharedDrawPrograms* programs, IVxVideoFrame* source, IVxVideoFrame* target,
    const SVxWarpPointLists& points, std::size_t first, std::size_t count)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(target));
    CQelGraphicsPipelineState* pipeline = EnsureZoomPipeline(variant, count);
    CQelTexture* texture = source->GetTexture();
    CQelBuffer* quad = VxStandardQuad(programs, variant, texture);
    if (!pipeline || !texture || !quad || !target->GetTexture() || first >= points.size())
        return false;
    // This block has no matrix header: ten lenses take 10 * 48 = 480 bytes.
    CQelBuffer* uniforms = ReserveUniformBuffer(kPointBytes * std::uint32_t(count));
    // The lenses are placed in the coordinates of the texture this pass reads.
    const bool rendered = VxIsRendered(texture);
    if (!uniforms || !VxWriteUniforms(uniforms, [&](CQelStd140Writer& writer) {
            VxWriteWarpPointArrays(writer, points, first, count, true, rendered);
        }))
        return CopyInstead(programs, source, target);
    SVxGpuDraw draw { pipeline, quad,
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, uniforms),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, m_sampler.get()) } };
    const SVxImagePosition position = VxFramePosition(target);
    return VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}
