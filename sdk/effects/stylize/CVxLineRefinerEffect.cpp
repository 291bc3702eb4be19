#include "CVxLineRefinerEffect_p.h"

#include "CVxLineRefinerContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxFirstInputGeometry_p.h"
#include "VxGaussianWeights_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxProxyFactor_p.h"
#include "VxRectF.h"
#include "VxShapeGradient_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// gaussianWeight (nine floats, 16-byte stride), color, sampleStep, smoothClip, transparent, isGradient.
constexpr std::int32_t kLineIntegralUniformBytes = 184;
// kernel (three floats, 16-byte stride), sampleStep, kernelSum, shrinkInverse.
constexpr std::int32_t kShrinkUniformBytes = 64;
// The largest side the strokes' direction is worked out at.
constexpr unsigned kWorkingSide = 640;
// A Gaussian of standard deviation 3 over four steps each way.
const auto kFlowWeights = VxGaussianWeights<9>(3.0f);

} // namespace

CVxLineRefinerEffect::CVxLineRefinerEffect()
    : m_licPipelines(VxQuadPassProgram("LineRefinerLIC.frag.zvc"))
    , m_shrinkPipelines(VxQuadPassProgram("LineRefinerShrink.frag.zvc"))
{
}

VxResult CVxLineRefinerEffect::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position, SVxRational* pixelAspectRatio,
    SVxRational* proxyScale)
{
    const auto grow = [](const SVxInputGeometry& input, SVxRectF& grown) {
        // Three pixels of the frame's own resolution on every side.
        const float factor = VxProxyFactor(input.proxyScale);
        const float margin = factor > 0.0f ? 3.0f / factor : 3.0f;
        VxOffsetRectF(input.displayRect, -margin, margin, -margin, margin, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, grow))
        return VxResultSuccess;
    return CVxBuiltinGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

void CVxLineRefinerEffect::PrepareRenderObjects()
{
    m_licPipelines.Ensure(0);
    m_shrinkPipelines.Ensure(0);
}

VxResult CVxLineRefinerEffect::InitGpuObjects(CQelContext&)
{
    m_colourSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_tangentSampler = VxTakeClampSampler(1, QelFilterLinear);
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_licUniforms = VxCreateDynamicBuffer(QelBufferUniform, kLineIntegralUniformBytes);
    m_shrinkUniforms = VxCreateDynamicBuffer(QelBufferUniform, kShrinkUniformBytes);
    return VxResultSuccess;
}

void CVxLineRefinerEffect::ReleaseRenderer()
{
    m_licPipelines.Release();
    m_shrinkPipelines.Release();
    m_colourSampler.reset();
    m_tangentSampler.reset();
    m_nearestSampler.reset();
    m_licUniforms.reset();
    m_shrinkUniforms.reset();
}

VxResult CVxLineRefinerEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    IVxVideoEffectResourceManager* manager = resourceManager();
    m_licPipelines.Ensure(variant);
    m_shrinkPipelines.Ensure(variant);
    const CVxComPtr<IVxVideoEffect> field = VxBuiltinSubEffect(videoEffect(), manager, creationFlag(), "tangent field");
    const CVxComPtr<IVxVideoEffect> shape = VxBuiltinSubEffect(videoEffect(), manager, creationFlag(), "shape");
    const bool isGradient = settings->GetMenuParam(400) == 1;

    CVxComPtr<IVxVideoFrame> source;
    CVxComPtr<IVxVideoFrame> tangents;
    CVxComPtr<IVxVideoFrame> gradient;
    CVxComPtr<IVxVideoFrame> lines;
    const auto drawField = [&] {
        IVxVideoFrame* const fieldInputs[] = { source.get() };
        return field->Render(fieldInputs, 1, tangents.get(), nullptr, nullptr, 0) >= 0;
    };
    // Whatever stops the chain (a missing step included), the output shows the frame rather than an
    // older picture, and the caller learns that the lines were not drawn.
    const bool drawn = m_licPipelines.Get(variant) && m_shrinkPipelines.Get(variant) && m_licUniforms
        && m_shrinkUniforms && field && (shape || !isGradient) && (source = ColourSource(inputs[0], output))
        && VxAllocateIntermediateFrame(manager, source.get(), &tangents) == VxResultSuccess && drawField()
        && VxAllocateIntermediateFrame(manager, output, &gradient) == VxResultSuccess
        && (!isGradient
            || VxDrawShapeGradient(shape.get(), inputs[0], gradient.get(), settings->GetStringParam(500),
                static_cast<CVxLineRefinerContext*>(context)))
        && VxAllocateIntermediateFrame(manager, output, &lines) == VxResultSuccess
        && DrawLineIntegral(variant, source.get(), tangents.get(), gradient.get(), isGradient, settings, lines.get())
        && DrawShrink(variant, lines.get(), settings, output);
    if (!drawn) {
        VxShowInputInstead(inputs[0], output, manager);
        return VxResultFailure;
    }
    return VxResultSuccess;
}

CVxComPtr<IVxVideoFrame> CVxLineRefinerEffect::ColourSource(IVxVideoFrame* input, IVxVideoFrame* output)
{
    SVxImagePosition position = VxFramePosition(output);
    position.centerX = 0;
    position.centerY = 0;
    CQelTexture* texture = input->GetTexture();
    if (!texture)
        return {};
    if (std::max(position.width, position.height) <= kWorkingSide)
        return VxIsRendered(texture) ? VxHeldFrame(input) : ScaledCopy(input, output, position);
    CVxComPtr<IVxVideoFrame> source = VxHeldFrame(input);
    while (source && std::max(position.width, position.height) > kWorkingSide) {
        position.width = std::max(position.width / 2, 1u);
        position.height = std::max(position.height / 2, 1u);
        source = ScaledCopy(source.get(), output, position);
    }
    return source;
}

CVxComPtr<IVxVideoFrame> CVxLineRefinerEffect::ScaledCopy(
    IVxVideoFrame* source, IVxVideoFrame* output, const SVxImagePosition& position)
{
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    output->GetPixelAspectRatio(&aspect);
    output->GetProxyScale(&proxy);
    const bool halfFloat = IsHalfFloatGpuFrame(source);
    CVxComPtr<IVxVideoFrame> target;
    if (VxAllocateGpuFrame(resourceManager(), halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8,
            position, aspect, proxy, &target)
            != VxResultSuccess
        || !target->GetTexture() || !source->GetTexture()
        || !VxDrawCopy(resourceManager()->GetDrawingPrograms(), source->GetTexture(), target->GetTexture(),
            std::uint32_t(position.width), std::uint32_t(position.height), std::uint32_t(halfFloat),
            m_colourSampler.get()))
        return {};
    return target;
}

bool CVxLineRefinerEffect::DrawLineIntegral(std::uint32_t variant, IVxVideoFrame* source, IVxVideoFrame* tangents,
    IVxVideoFrame* gradient, bool isGradient, IVxEffectSettings* settings, IVxVideoFrame* target)
{
    CQelTexture* sourceTexture = source->GetTexture();
    CQelTexture* tangentTexture = tangents->GetTexture();
    CQelTexture* gradientTexture = gradient->GetTexture();
    // The tangent field is drawn from the source, so both store their rows alike.
    CQelBuffer* quad
        = sourceTexture ? VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, sourceTexture) : nullptr;
    const SVxImagePosition field = VxFramePosition(tangents);
    const SVxImagePosition position = VxFramePosition(target);
    if (!quad || !tangentTexture || !gradientTexture || !target->GetTexture() || field.width <= 0 || field.height <= 0)
        return false;
    float color[4] = {};
    settings->GetColorParam(200, color);
    const float step[2] = { 0.75f / float(field.width), 0.75f / float(field.height) };
    const float clip[2] = { 0.5f, 0.99f };
    if (!VxWriteUniforms(m_licUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteFloatArray(kFlowWeights.data(), 9);
            writer.WriteVec3(color);
            writer.WriteVec2(step);
            writer.WriteVec2(clip);
            writer.WriteFloat(settings->GetBooleanParam(300) ? 1.0f : 0.0f);
            writer.WriteFloat(isGradient ? 1.0f : 0.0f);
        }))
        return false;
    const SVxGpuDraw draw { m_licPipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_licUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, sourceTexture, m_colourSampler.get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, tangentTexture, m_tangentSampler.get()),
            SQelResourceBinding::SampledTexture(3, QelStageMaskFragment, gradientTexture, m_nearestSampler.get()),
        } };
    return VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}

bool CVxLineRefinerEffect::DrawShrink(
    std::uint32_t variant, IVxVideoFrame* lines, IVxEffectSettings* settings, IVxVideoFrame* output)
{
    CQelTexture* texture = lines->GetTexture();
    CQelBuffer* quad = texture ? VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, texture) : nullptr;
    const SVxImagePosition position = VxFramePosition(output);
    if (!quad || !output->GetTexture() || position.width <= 0)
        return false;
    // A positive gain thickens the lines on either background: on white they are the dark areas.
    const float gain = float(settings->GetFloatParam(100));
    float s = std::fabs(gain) <= 1e-5f ? -0.4f : gain;
    if (settings->GetBooleanParam(300))
        s = -s;
    float kernel[3];
    for (int i = 0; i < 3; ++i)
        kernel[i] = std::exp(-float((2 - i) * (2 - i)) / (2 * s * s));
    const float step[2] = { 1.0f / float(position.width), 0.0f };
    if (!VxWriteUniforms(m_shrinkUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteFloatArray(kernel, 3);
            writer.WriteVec2(step);
            writer.WriteFloat(kernel[2] + 2 * (kernel[0] + kernel[1]));
            writer.WriteFloat(s < 0 ? 1.0f : 0.0f);
        }))
        return false;
    const SVxGpuDraw draw { m_shrinkPipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_shrinkUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, m_nearestSampler.get()),
        } };
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}
