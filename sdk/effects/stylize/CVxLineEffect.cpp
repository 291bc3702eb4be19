/*
 * Shifts the lines of a frame by looking up each line's offset in a texture one texel high.
 * IsPassThrough keeps out settings that would change nothing or are not supported. For the others
 * RenderEffect ensures the pipeline and buffers, and RenderPass refreshes the offset texture, the
 * slanted quad and the uniforms before it records a single pass. The random tables are made at the
 * first draw and survive ReleaseRenderer, unlike the GPU objects.
 */
#include "CVxLineEffect_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "QelTextureFormat.h"
#include "SVxImagePosition.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGpuPass_p.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>

namespace {

// One float and two ints, as RenderPass writes them.
constexpr std::int32_t kLineUniformBytes = 12;
constexpr std::int32_t kQuadBytes = 64;
constexpr std::int32_t kOffsetGranularity = 128;
// Any fixed value: the tables need only look random, and the same on every run.
constexpr std::uint32_t kLineSeed = 20161;

SVxGpuPassProgram lineProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "Line.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

// The comparison is with the exact lower-case names; any other string makes the effect pass its
// input through.
bool isStyle(const CVxString& style)
{
    return style == CVxString("swipe") || style == CVxString("blur");
}

} // namespace

CVxLineEffect::CVxLineEffect()
    : m_pipelines(lineProgram())
    , m_generator(kLineSeed)
    , m_offsetTexture(QelFormatRGBA8, false, kOffsetGranularity)
{
}

bool CVxLineEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // The fraction is cut off before the test, so 90.7 counts as 90, while 360 matches none of the
    // four angles and leaves the input.
    const std::int32_t angle = std::int32_t(settings->GetFloatParam(100));
    const float progress = float(settings->GetFloatParam(200));
    if (!isStyle(settings->GetStringParam(300)) || (angle != 0 && angle != 90 && angle != 180 && angle != 270))
        return true;
    // Both ends have a small tolerance, as a progress computed in floating point may miss 0 or 1
    // slightly.
    return std::fabs(progress) <= 0.00001f || std::fabs(progress - 1.0f) <= 0.00001f;
}

VxResult CVxLineEffect::InitGpuObjects(CQelContext& context)
{
    m_offsetSampler = VxTakeClampSampler(0, QelFilterNearest);
    // Repeating lets a line pushed out at one edge come back in at the other; without full
    // non-power-of-two support the edge texels are stretched instead.
    const std::int32_t wrap = context.IsFeatureSupported(QelFeatureFullNonPowerOfTwo) ? QelWrapRepeat : QelWrapClampToEdge;
    m_inputSampler = CVxRefPtr<CQelSampler>(
        context.GetSampler(0, QelFilterNearest, QelFilterNearest, QelMipNone, wrap, wrap, QelWrapClampToEdge, 0));
    return VxResultSuccess;
}

void CVxLineEffect::PrepareRenderObjects()
{
    EnsurePipeline(0);
}

// m_tables and m_tablesMade are left alone, so the lines keep their random values when the GPU
// objects are made again.
void CVxLineEffect::ReleaseRenderer()
{
    m_pipelines.Release();
    m_offsetSampler.reset();
    m_inputSampler.reset();
    m_vertices.reset();
    m_uniforms.reset();
    m_offsetTexture.Release();
}

bool CVxLineEffect::EnsurePipeline(std::uint32_t variant)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!m_pipelines.Ensure(variant) || !context)
        return false;
    // Both buffers are made here rather than in InitGpuObjects, and only if ReleaseRenderer or a
    // first use has left them empty.
    if (!m_vertices)
        m_vertices = CVxRefPtr<CQelBuffer>(context->CreateBuffer(QelBufferVertex, QelMemoryStatic, kQuadBytes));
    if (!m_uniforms)
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kLineUniformBytes);
    return true;
}

VxResult CVxLineEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    // A true result does not promise a pipeline for this variant, so that is checked as well;
    // without one the output gets the input and the call reports failure.
    if (!EnsurePipeline(variant) || !m_pipelines.Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    RenderPass(variant, inputs[0], output, settings);
    return VxResultSuccess;
}

SVxLineOffsets CVxLineEffect::UpdateOffsetTexture(
    IVxEffectSettings* settings, std::uint32_t width, std::uint32_t height, bool topDown)
{
    const bool swipe = settings->GetStringParam(300) == CVxString("swipe");
    const std::int32_t angle = std::int32_t(settings->GetFloatParam(100));
    // One table entry is drawn per line: at angle 0 a 1920 by 1080 frame has 1080 rows, at angle
    // 90 it has 1920 columns. The first draw fixes the count, and later calls reuse the tables.
    if (!m_tablesMade) {
        const bool horizontal = angle == 0 || angle == 180;
        m_tables = VxLineRandomTables(horizontal ? height : width, m_generator);
        m_tablesMade = true;
    }
    SVxLineOffsets offsets = VxLineOffsets(m_tables, swipe, angle, float(settings->GetFloatParam(200)), topDown);
    // Each line is one RGBA8 texel of four bytes, so 4320 bytes make 1080 texels.
    const std::uint32_t count = std::uint32_t(offsets.texels.size() / 4);
    CQelContext* context = CQelContext::GetCurrent();
    // With no lines, no texture or no context the upload is skipped; RenderPass then checks the
    // texture itself.
    if (count && m_offsetTexture.Ensure(count, 1, true) && context) {
        context->UploadTextureImage(
            m_offsetTexture.Get(), offsets.texels.data(), std::int32_t(count * 4), 0, 0, count, 1, 0, 0);
    }
    return offsets;
}

void CVxLineEffect::RenderPass(
    std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* source = input->GetTexture();
    CQelTexture* target = output->GetTexture();
    SVxImagePosition position {};
    // The standard quad is only tested for here. The pass draws m_vertices instead, because the
    // slant changes the texture coordinates.
    if (!context || !VxStandardQuad(resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr, variant, source)
        || !target || !m_vertices || !m_uniforms || output->GetImagePosition(&position) < 0)
        return;
    // The row order decides both how the offsets are laid out and which set of corner coordinates
    // is used, so the two must come from the same value.
    const bool topDown = source->IsFlipped() != 1;
    const SVxLineOffsets offsets = UpdateOffsetTexture(settings, position.width, position.height, topDown);
    if (!m_offsetTexture.Get())
        return;

    // The slant moves the corners whose v is 1 along u.
    const float slant = std::tan(float(settings->GetFloatParam(400)) * float(M_PI) / 180.0f) * float(position.height)
        / float(position.width);
    // Corners top-left, bottom-left, top-right, bottom-right; first for rows stored bottom-up (the
    // picture's top at v = 1), then top-down.
    const float texCoords[2][8] = {
        { slant, 1.0f, 0.0f, 0.0f, slant + 1.0f, 1.0f, 1.0f, 0.0f },
        { 0.0f, 0.0f, slant, 1.0f, 1.0f, 0.0f, slant + 1.0f, 1.0f },
    };
    // At 45 degrees on 1920 by 1080 the slant is 1080 / 1920 = 0.5625. With bottom-up rows the top
    // corners then sample u from 0.5625 to 1.5625 and the bottom ones from 0 to 1, which shears
    // the picture.
    float vertices[16];
    for (std::uint32_t corner = 0; corner < 4; ++corner) {
        const float* at = context->GetQuadCorner(corner);
        vertices[corner * 4] = at[0];
        vertices[corner * 4 + 1] = at[1];
        vertices[corner * 4 + 2] = texCoords[topDown ? 1 : 0][corner * 2];
        vertices[corner * 4 + 3] = texCoords[topDown ? 1 : 0][corner * 2 + 1];
    }
    m_vertices->UploadData(0, vertices, kQuadBytes);
    // The three values must keep the order of the shader's uniform block.
    VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteFloat(offsets.blurCoeff);
        writer.WriteInt(offsets.horizontal ? 1 : 0);
        writer.WriteInt(offsets.swipeInverse ? 1 : 0);
    });
    SVxGpuDraw draw { m_pipelines.Get(variant), m_vertices.get(), {} };
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_inputSampler.get()));
    draw.bindings.push_back(
        SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, m_offsetTexture.Get(), m_offsetSampler.get()));
    VxRecordGpuPass(target, position.width, position.height, { draw }, false);
}
