/*
 * Draws one quad whose fragment shader shifts each line of the input by a curve looked up at that
 * line's progress. RenderEffect picks the pipeline for the output's format and calls Draw, which
 * fetches the curve texture from m_curves, rewrites the vertices and uniforms, and records the
 * pass. The objects made in InitGpuObjects must exist by then; a missing buffer or pipeline, or a
 * false from Draw, puts the input in the output.
 */
#include "CVxDistortion_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>
#include <iterator>

namespace {

// Four corners of position, texture coordinate and line progress.
constexpr std::int32_t kDistortionVertexBytes = 4 * 5 * sizeof(float);
// One vec4 of 16 bytes, one vec2 of 8 and one float of 4, as Draw writes them.
constexpr std::int32_t kDistortionUniformBytes = 28;

SVxGpuPassProgram distortionProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "Distortion.vert.zvc";
    program.fragmentShader = "Distortion.frag.zvc";
    // A vertex is 20 bytes: position at offset 0, texture coordinate at 8, progress at 16. Draw
    // fills its float[5] rows in this order, so the two must change together.
    const SQelVertexBinding binding { 5 * sizeof(float), QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 }, { 0, 16, 0, 2, -1 } };
    program.vertexLayout.SetBindings(&binding, &binding + 1);
    program.vertexLayout.SetAttributes(std::begin(attributes), std::end(attributes));
    return program;
}

CVxRefPtr<CQelSampler> linearSampler(CQelContext& context, std::int32_t wrap)
{
    return CVxRefPtr<CQelSampler>(
        context.GetSampler(0, QelFilterLinear, QelFilterLinear, QelMipNone, wrap, wrap, QelWrapClampToEdge, 0));
}

} // namespace

CVxDistortion::CVxDistortion()
    : m_pipelines(distortionProgram())
{
}

bool CVxDistortion::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // The absolute value matters because the intensity may be negative, which shifts the lines the
    // other way and still has to be drawn.
    return std::fabs(float(settings->GetFloatParam(300))) <= 1e-5f;
}

VxResult CVxDistortion::InitGpuObjects(CQelContext& context)
{
    // Wrapping textures of any size needs the device's support; without it the edge is repeated.
    const bool wraps = context.IsFeatureSupported(QelFeatureFullNonPowerOfTwo);
    // Nearest, because a curve texel keeps its sign in a byte of its own: blending across a change
    // of sign would give a byte between 0 and 255.
    m_curveSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_clampSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_repeatSampler = linearSampler(context, wraps ? QelWrapRepeat : QelWrapClampToEdge);
    m_mirrorSampler = linearSampler(context, wraps ? QelWrapMirroredRepeat : QelWrapClampToEdge);
    m_vertices.reset(context.CreateBuffer(QelBufferVertex, QelMemoryStatic, kDistortionVertexBytes));
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kDistortionUniformBytes);
    return VxResultSuccess;
}

void CVxDistortion::PrepareRenderObjects()
{
    // Prepares variant 0, for outputs that are not half-float; RenderEffect ensures the variant it
    // needs, so variant 1 can come later.
    m_pipelines.Ensure(0);
}

void CVxDistortion::ReleaseRenderer()
{
    m_pipelines.Release();
    m_curveSampler.reset();
    m_clampSampler.reset();
    m_repeatSampler.reset();
    m_mirrorSampler.reset();
    m_vertices.reset();
    m_uniforms.reset();
}

void CVxDistortion::ReleaseCachedResources()
{
    // Nothing else needs resetting: the next Draw misses in the cache and builds its curve texture
    // again.
    m_curves.Clear();
}

VxResult CVxDistortion::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_pipelines.Ensure(variant);
    // Whatever stops the pass, the output shows the input rather than an older picture.
    if (!m_pipelines.Get(variant) || !m_vertices || !m_uniforms || !Draw(variant, inputs[0], output, settings)) {
        VxShowInputInstead(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

bool CVxDistortion::Draw(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    CQelTexture* source = input->GetTexture();
    CQelTexture* target = output->GetTexture();
    // The cache owns this texture; the pointer is used within this draw and not kept.
    CQelTexture* curve = m_curves.Get(settings->GetStringParam(100));
    if (!source || !target || !curve)
        return false;
    const bool vertical = settings->GetBooleanParam(200);
    const bool bottomUp = source->IsFlipped() == 1;
    // Strip order: top left, bottom left, top right, bottom right. The progress runs down the rows,
    // or across the columns.
    const float corners[4][2] = { { -1, 1 }, { -1, -1 }, { 1, 1 }, { 1, -1 } };
    // Horizontal shifts give 0, 1, 0, 1, so progress grows from top to bottom; vertical ones give
    // 0, 0, 1, 1, growing from left to right.
    const float progress[4] = { 0, vertical ? 0.0f : 1.0f, vertical ? 1.0f : 0.0f, 1 };
    float vertices[4][5] = {};
    for (int corner = 0; corner < 4; ++corner) {
        const bool top = corners[corner][1] > 0;
        // The top corners read v = 1 from a bottom-up source and v = 0 from a top-down one, which
        // keeps the picture upright.
        const float vertex[5] = { corners[corner][0], corners[corner][1], corners[corner][0] > 0 ? 1.0f : 0.0f,
            top == bottomUp ? 1.0f : 0.0f, progress[corner] };
        std::copy(std::begin(vertex), std::end(vertex), vertices[corner]);
    }
    // Uploaded for every draw, since the source's orientation and the direction setting can differ
    // from the last frame.
    if (!m_vertices->UploadData(0, vertices, kDistortionVertexBytes))
        return false;

    const CVxString wrap = settings->GetStringParam(400);
    // One flag per known mode, set by the text even where InitGpuObjects had to give the sampler
    // an edge clamp. Unknown text leaves all four at 0 and keeps the clamp sampler.
    float wrapMode[4] = { 0, 0, 0, 0 };
    CQelSampler* sampler = m_clampSampler.get();
    if (wrap == CVxString("repeat")) {
        wrapMode[0] = 1;
        sampler = m_repeatSampler.get();
    } else if (wrap == CVxString("mirror")) {
        wrapMode[1] = 1;
        sampler = m_mirrorSampler.get();
    } else if (wrap == CVxString("clamp")) {
        wrapMode[2] = 1;
    }
    // Rows of a top-down texture run the other way, so the same shift on screen is the opposite one.
    const float dir[2] = { vertical ? 0.0f : 1.0f, vertical ? (bottomUp ? 1.0f : -1.0f) : 0.0f };
    // The write order fixes the offsets: wrap mode at 0, direction at 16, intensity at 24.
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec4(wrapMode);
            writer.WriteVec2(dir);
            writer.WriteFloat(float(settings->GetFloatParam(300)));
        }))
        return false;
    const SVxGpuDraw draw { m_pipelines.Get(variant), m_vertices.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, sampler),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, curve, m_curveSampler.get()),
        } };
    const SVxImagePosition position = VxFramePosition(output);
    return VxRecordGpuPass(target, position.width, position.height, { draw }, false);
}
