/*
 * Draws painted strokes as a triangle mesh over a copy of the input. RenderEffect obtains the
 * geometry from the context, either from a file or from a string, and Draw uploads it and records
 * the copy and the strokes as one pass. The context keeps geometry between renders, with a cache
 * this object shares with it. If any step fails, the output shows the input and the call reports
 * failure.
 */
#include "CVxLinePainting_p.h"

#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cstddef>

namespace {

// Two ints, the output's width and height.
constexpr std::int32_t kLinePaintingUniformBytes = 8;
// About a hundred vertices and a hundred and fifty indices at a time.
constexpr std::int32_t kPaintingVertexGrowthStep = 7344;
// At four bytes an index this holds 153 indices, or 51 triangles.
constexpr std::int32_t kPaintingIndexGrowthStep = 612;

// Offsets are taken from SVxLineVertex itself, so reordering its fields is harmless, but the
// attribute numbers 0 to 7 and the formats must agree with the inputs of the vertex shader.
SQelVertexLayout lineVertexLayout()
{
    SQelVertexLayout layout;
    const SQelVertexBinding binding { std::int32_t(sizeof(SVxLineVertex)), QelStepPerVertex, 1 };
    // Formats 0 to 3 are one to four floats.
    const SQelVertexAttribute attributes[] = {
        { 3, std::int32_t(offsetof(SVxLineVertex, color)), 0, 0, -1 },
        { 3, std::int32_t(offsetof(SVxLineVertex, lineParam)), 0, 1, -1 },
        { 1, std::int32_t(offsetof(SVxLineVertex, pos)), 0, 2, -1 },
        { 3, std::int32_t(offsetof(SVxLineVertex, adjacent)), 0, 3, -1 },
        { 0, std::int32_t(offsetof(SVxLineVertex, yDir)), 0, 4, -1 },
        { 0, std::int32_t(offsetof(SVxLineVertex, cumulativeLength)), 0, 5, -1 },
        { 0, std::int32_t(offsetof(SVxLineVertex, totalLength)), 0, 6, -1 },
        { 0, std::int32_t(offsetof(SVxLineVertex, arrow)), 0, 7, -1 },
    };
    // The pointer pair describes a range with a single binding: all attributes are interleaved in
    // one buffer.
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    return layout;
}

SVxGpuPassProgram linePaintingProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "LinePainting.vert.zvc";
    program.fragmentShader = "LinePainting.frag.zvc";
    program.vertexLayout = lineVertexLayout();
    // Blending mixes the strokes with the input that the same pass has copied underneath.
    program.blend.enable = true;
    program.topology = QelTriangleList;
    // Segments wind counter-clockwise on the picture; a miter folded over at a sharp turn does not.
    program.cullMode = QelCullBack;
    return program;
}

} // namespace

CVxLinePainting::CVxLinePainting()
    : m_pipelines(linePaintingProgram())
    , m_indices(QelBufferIndex, QelMemoryDynamic, kPaintingIndexGrowthStep)
    , m_vertices(QelBufferVertex, QelMemoryDynamic, kPaintingVertexGrowthStep)
    , m_cache(std::make_shared<CVxLinePaintingCache>())
{
}

bool CVxLinePainting::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // Either source of strokes is enough to render; only when both the path and the string are
    // empty is there nothing to draw.
    return settings->GetStringParam(300).isEmpty() && settings->GetStringParam(400).isEmpty();
}

VxResult CVxLinePainting::InitGpuObjects(CQelContext&)
{
    // Draw picks between these two for the copy, depending on whether input and output have the
    // same size.
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(1, QelFilterLinear);
    return VxResultSuccess;
}

void CVxLinePainting::PrepareRenderObjects()
{
    m_pipelines.Ensure(0);
}

void CVxLinePainting::ReleaseRenderer()
{
    m_pipelines.Release();
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_uniforms.reset();
    m_indices.Release();
    m_vertices.Release();
}

VxResult CVxLinePainting::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    // The cast expects the context made for this effect. A null context leaves geometry null,
    // which ends in the failure branch below.
    auto* state = static_cast<CVxLinePaintingContext*>(context);
    const CVxString path = settings->GetStringParam(300);
    CVxLinePaintingGeometry* geometry = nullptr;
    if (state) {
        // A file path takes precedence, and the string in parameter 400 is read only when the path
        // is empty. The pointer returned is borrowed and is not released here.
        geometry = !path.isEmpty()
            ? state->GetGeometryFromFile(path, settings->GetBooleanParam(500), m_cache)
            : state->GetGeometryFromString(settings->GetStringParam(400), m_cache);
    }
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    // The tests run left to right, so Draw is reached only with geometry, a pipeline and the
    // drawing programs in place.
    if (!geometry || !m_pipelines.Get(variant) || !VxHasDrawPrograms(resourceManager())
        || !Draw(*geometry, inputs[0], output)) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

// The caller must have ensured the pipeline for the output's variant, as Draw fetches it without
// checking. False means that nothing was recorded or that recording failed.
bool CVxLinePainting::Draw(const CVxLinePaintingGeometry& geometry, IVxVideoFrame* input, IVxVideoFrame* output)
{
    const std::uint32_t indexBytes = geometry.GetIndexCount() * std::uint32_t(sizeof(std::uint32_t));
    const std::uint32_t vertexBytes = geometry.GetVertexCount() * std::uint32_t(sizeof(SVxLineVertex));
    // Capacity comes first, since the uploads below write the full byte counts into these buffers.
    if (!m_indices.Reserve(indexBytes, false) || !m_vertices.Reserve(vertexBytes, false))
        return false;
    m_indices.Get()->UploadData(0, geometry.GetIndices().data(), std::int32_t(indexBytes));
    m_vertices.Get()->UploadData(0, geometry.GetVertices().data(), std::int32_t(vertexBytes));
    // Made on first use, and again after ReleaseRenderer has dropped it.
    if (!m_uniforms)
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kLinePaintingUniformBytes);

    const SVxImagePosition position = VxFramePosition(output);
    const SVxImagePosition inputPosition = VxFramePosition(input);
    CQelTexture* source = input->GetTexture();
    CQelTexture* target = output->GetTexture();
    if (!m_uniforms || !source || !target)
        return false;
    // At equal sizes nearest filtering copies texel for texel; otherwise the input is scaled to
    // the output and linear filtering smooths it.
    const bool sameSize = inputPosition.width == position.width && inputPosition.height == position.height;
    SVxGpuDraw copy;
    if (!VxCopyDraw(resourceManager()->GetDrawingPrograms(), source, std::uint32_t(IsHalfFloatGpuFrame(output)),
            sameSize ? m_nearestSampler.get() : m_linearSampler.get(), &copy))
        return false;
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            // The vertex shader gets the output size in pixels; the block is bound to that stage
            // alone.
            writer.WriteInt(std::int32_t(position.width));
            writer.WriteInt(std::int32_t(position.height));
        }))
        return false;
    SVxGpuDraw draw { m_pipelines.Get(std::uint32_t(IsHalfFloatGpuFrame(output))), m_vertices.Get(),
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_uniforms.get()) } };
    draw.indices = m_indices.Get();
    // The count comes from the geometry because the buffer may be larger than the indices just
    // uploaded.
    draw.indexCount = geometry.GetIndexCount();
    // The input copied, then the lines over it, in one pass.
    return VxRecordGpuPass(target, position.width, position.height, { copy, draw }, false);
}
