/*
 * Blurs a frame by running one fragment program twice, across and then down, with a kernel
 * supplied through KernelMaker. RenderEffect scales the radius, picks a tier from it, refreshes
 * the cached weights when needed and hands over to RenderPasses, which goes through an
 * intermediate frame. The tier indexes both the pipelines and the uniform buffers, so the two stay
 * matched. InitGpuObjects has to make the buffers and samplers first; when one is missing,
 * RenderEffect reports failure instead of blurring.
 */
#include "CVxSeparableBlur_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxFirstInputGeometry_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxProxyFactor_p.h"
#include "VxRectF.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Indexed by tier. Another tier needs a name here and an entry in the constructor's initialiser
// list, which spells out its four.
constexpr const char* kSampleShaders[kVxSeparableBlurTierCount] = { "GaussianBlurSample1.frag.zvc",
    "GaussianBlurSample2.frag.zvc", "GaussianBlurSample3.frag.zvc", "GaussianBlurSample4.frag.zvc" };
// At or below it, after proxy scaling, the input passes through.
constexpr float kPassThroughRadius = 0.1f;
// A kernel within it of the radius it was made for is reused.
constexpr float kKernelTolerance = 0.1f;

// In std140 each element of a float array takes 16 bytes, and the vec2 step follows the weights. A
// reach of 4 has 5 weights, so the step starts at byte 80 and the block is 88 bytes long.
std::int32_t separableUniformBytes(int reach)
{
    return (reach + 1) * 16 + 8;
}

float separableRadiusOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(100));
}

} // namespace

CVxSeparableBlur::CVxSeparableBlur(KernelMaker makeKernel)
    : m_makeKernel(makeKernel)
    , m_pipelines { CVxGpuPipelineVariants(TierProgram(0)), CVxGpuPipelineVariants(TierProgram(1)),
        CVxGpuPipelineVariants(TierProgram(2)), CVxGpuPipelineVariants(TierProgram(3)) }
{
}

SVxGpuPassProgram CVxSeparableBlur::TierProgram(int tier)
{
    SVxGpuPassProgram program;
    program.fragmentShader = kSampleShaders[tier];
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

CVxSeparableBlur::SBlurAxes CVxSeparableBlur::BlurredAxes(IVxEffectSettings*)
{
    return {};
}

// The radius is judged after proxy scaling, so a proxy can pass through where the full frame
// blurs: 0.3 at a factor of 0.25 is 0.075. The pass index is written only when the answer is true.
bool CVxSeparableBlur::IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    if (separableRadiusOf(settings) * VxProxyFactorOf(inputs[0]) > kPassThroughRadius)
        return false;
    *passIndex = 0;
    return true;
}

VxResult CVxSeparableBlur::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position, SVxRational* pixelAspectRatio,
    SVxRational* proxyScale)
{
    const float radius = separableRadiusOf(settings);
    const SBlurAxes axes = BlurredAxes(settings);
    // The threshold is tested on the scaled radius, while the rectangle grows by the radius as
    // set. An axis that is not blurred grows by nothing.
    const auto grow = [radius, axes](const SVxInputGeometry& input, SVxRectF& grown) {
        if (radius * VxProxyFactor(input.proxyScale) < kPassThroughRadius)
            return false;
        const float across = axes.horizontal ? radius : 0.0f;
        const float down = axes.vertical ? radius : 0.0f;
        VxOffsetRectF(input.displayRect, -across, across, -down, down, grown);
        return true;
    };
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, grow))
        return VxResultSuccess;
    return CVxBuiltinGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

void CVxSeparableBlur::PrepareRenderObjects()
{
    // Just variant 0 is made ahead; RenderEffect makes the half-float variant when an output first
    // needs it.
    for (int tier = 0; tier < kVxSeparableBlurTierCount; ++tier)
        EnsureSeparableBlurPipeline(0, tier);
}

VxResult CVxSeparableBlur::InitGpuObjects(CQelContext&)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    for (int tier = 0; tier < kVxSeparableBlurTierCount; ++tier)
        m_uniforms[std::size_t(tier)] = VxCreateDynamicBuffer(QelBufferUniform, separableUniformBytes(VxSeparableBlurReach(tier)));
    return VxResultSuccess;
}

// The cached weights can outlive the buffers because the horizontal pass writes them again on each
// render, so new buffers do not need a new kernel.
void CVxSeparableBlur::ReleaseRenderer()
{
    for (CVxGpuPipelineVariants& pipelines : m_pipelines)
        pipelines.Release();
    for (CVxRefPtr<CQelBuffer>& uniforms : m_uniforms)
        uniforms.reset();
    m_nearestSampler.reset();
    m_linearSampler.reset();
}

bool CVxSeparableBlur::EnsureSeparableBlurPipeline(std::uint32_t variant, int tier)
{
    return m_pipelines[std::size_t(tier)].Ensure(variant);
}

VxResult CVxSeparableBlur::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const SBlurAxes axes = BlurredAxes(settings);
    const float s = separableRadiusOf(settings) * VxProxyFactorOf(output);
    const int tier = VxSeparableBlurTier(s);
    const int n = VxSeparableBlurReach(tier);

    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    EnsureSeparableBlurPipeline(variant, tier);
    if (!m_pipelines[std::size_t(tier)].Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    IVxVideoEffectResourceManager* manager = resourceManager();
    // Whatever stops the blur, the output shows the input rather than an older picture.
    const auto undrawn = [&](VxResult result) {
        VxShowInputInstead(inputs[0], output, manager);
        return result;
    };
    if (!CQelContext::GetCurrent())
        return VxResultFailure;
    if (!manager || !manager->GetDrawingPrograms() || !m_uniforms[std::size_t(tier)] || !m_nearestSampler
        || !m_linearSampler)
        return undrawn(VxResultFailure);
    CVxComPtr<IVxVideoFrame> intermediate;
    const VxResult result = VxAllocateIntermediateFrame(manager, output, &intermediate);
    if (!intermediate)
        return undrawn(result);

    // Up to the reach, the taps sit one texel apart. Past it the kernel stays at radius n and the
    // step widens: s of 30 with n of 20 gives 1.5 texels, which falls between texels and so needs
    // the linear sampler.
    const float x = std::min(s, float(n));
    const bool spread = s > float(n);
    const float step = spread ? s / float(n) : 1.0f;
    // The comparison is with the radius the kernel was made for, not the last frame's, so slow
    // drift adds up: a kernel for 5.0 serves 5.08 and is remade at 5.2. The count starts at 0,
    // which forces the first kernel.
    if (m_weightCount != n + 1 || std::fabs(x - m_weightRadius) > kKernelTolerance) {
        m_makeKernel(n, x, m_weights.data());
        m_weightCount = n + 1;
        m_weightRadius = x;
    }
    CQelSampler* sampler = spread ? m_linearSampler.get() : m_nearestSampler.get();
    if (!RenderPasses(variant, tier, step, sampler, axes, inputs[0], intermediate.get(), output))
        return undrawn(VxResultFailure);
    return VxResultSuccess;
}

bool CVxSeparableBlur::RenderPasses(std::uint32_t variant, int tier, float step, CQelSampler* sampler,
    const SBlurAxes& axes, IVxVideoFrame* input, IVxVideoFrame* intermediate, IVxVideoFrame* output)
{
    const SVxImagePosition position = VxFramePosition(output);
    // Texels become texture coordinates here: 1.5 on a width of 1920 is 0.00078125. The floor of 1
    // avoids a division by zero, and a zero step puts all the taps on one spot.
    const float across[2] = { axes.horizontal ? step / float(std::max(position.width, 1u)) : 0.0f, 0 };
    const float down[2] = { 0, axes.vertical ? step / float(std::max(position.height, 1u)) : 0.0f };
    // The order matters: the second pass reads the intermediate frame and the weights the first
    // one left. If the first fails, the second is not recorded.
    return RenderPass(variant, tier, input->GetTexture(), intermediate->GetTexture(), position, across, true, sampler)
        && RenderPass(variant, tier, intermediate->GetTexture(), output->GetTexture(), position, down, false, sampler);
}

bool CVxSeparableBlur::RenderPass(std::uint32_t variant, int tier, CQelTexture* source, CQelTexture* target,
    const SVxImagePosition& position, const float step[2], bool writeWeights, CQelSampler* sampler)
{
    CQelBuffer* uniforms = m_uniforms[std::size_t(tier)].get();
    // The resource manager and its programs are used without a test here because RenderEffect has
    // already checked both.
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    if (!source || !target || !quad)
        return false;
    const int n = VxSeparableBlurReach(tier);
    // The vertical pass keeps the weights the horizontal one wrote and rewrites only the step.
    const std::int32_t offset = writeWeights ? 0 : 16 * (n + 1);
    {
        SQelBufferMapping mapping(uniforms, offset, separableUniformBytes(n) - offset);
        if (!mapping.Data())
            return false;
        CQelStd140Writer writer(mapping.Data(), std::uint32_t(offset));
        if (writeWeights)
            writer.WriteFloatArray(m_weights.data(), std::uint32_t(n + 1));
        writer.WriteVec2(step);
    }
    const SVxGpuDraw draw { m_pipelines[std::size_t(tier)].Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, uniforms),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, sampler),
        } };
    return VxRecordGpuPass(target, position.width, position.height, { draw }, false);
}
