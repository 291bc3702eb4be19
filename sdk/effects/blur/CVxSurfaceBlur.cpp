/*
 * Blurs a frame in two passes whose tap count follows from the radius setting. RenderEffect turns
 * the radius into a tap count, ensures the pipeline for it, then runs the horizontal pass from the
 * input into an intermediate frame and the vertical pass from there into the output. Each pass
 * works out its step and sampler and hands them to RenderPass, which writes the uniforms and
 * records the draw. The pipelines and uniform buffers sit in m_passes, keyed by tap count.
 */
#include "CVxSurfaceBlur_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxColourThreshold_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxStrengthPassThrough_p.h"
#include "VxSurfaceBlurTaps_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

// A vec2 step of 8 bytes and a float threshold factor of 4, as RenderPass writes them; a value
// added there needs a larger size here.
constexpr std::int32_t kSurfaceUniformBytes = 12;
// The tap parameter of the pipeline built ahead: seven taps.
constexpr int kPrebuiltTapParam = 5;

// The block holds nothing per tap, so every tap count gets the same size.
std::int32_t surfaceUniformBytes(int)
{
    return kSurfaceUniformBytes;
}

float surfaceRadiusOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(200));
}

} // namespace

CVxSurfaceBlur::CVxSurfaceBlur()
    : m_passes("HighpassSample", "Highpass1stPassSample", surfaceUniformBytes)
{
}

bool CVxSurfaceBlur::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    // The radius alone decides; a threshold of 0 does not skip the effect.
    return VxPassesThroughWithoutStrength(surfaceRadiusOf(settings), passIndex);
}

void CVxSurfaceBlur::PrepareRenderObjects()
{
    EnsurePipeline(0, kPrebuiltTapParam);
}

VxResult CVxSurfaceBlur::InitGpuObjects(CQelContext&)
{
    // Both filters take slot 0 because a pass binds just one of them, beside its single texture.
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    return VxResultSuccess;
}

void CVxSurfaceBlur::ReleaseRenderer()
{
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_passes.Release();
}

bool CVxSurfaceBlur::EnsurePipeline(std::uint32_t variant, int tapParam)
{
    return m_passes.Ensure(variant, VxSurfaceBlurTapCount(tapParam));
}

VxResult CVxSurfaceBlur::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    // A changed radius can give a tap count that has no pipeline yet, so the pipeline is ensured
    // on each render and not just in PrepareRenderObjects.
    const int tapParam = VxSurfaceBlurTapParam(surfaceRadiusOf(settings));
    const int taps = VxSurfaceBlurTapCount(tapParam);
    if (!EnsurePipeline(variant, tapParam) || !m_passes.Pipeline(variant, taps)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    if (!CQelContext::GetCurrent())
        return VxResultFailure;
    IVxVideoEffectResourceManager* manager = resourceManager();
    // Whatever stops the blur, the output shows the input rather than an older picture.
    const auto undrawn = [&](VxResult result) {
        VxShowInputInstead(inputs[0], output, manager);
        return result;
    };
    CVxComPtr<IVxVideoFrame> intermediate;
    const VxResult result = VxAllocateIntermediateFrame(manager, output, &intermediate);
    if (!intermediate)
        return undrawn(result);
    // The passes draw nothing without the shared programs; the answer stays a success.
    if (!RenderHorizontalPass(variant, taps, inputs[0], intermediate.get(), settings)
        || !RenderVerticalPass(variant, taps, intermediate.get(), output, settings))
        return undrawn(VxResultSuccess);
    return VxResultSuccess;
}

bool CVxSurfaceBlur::RenderHorizontalPass(
    std::uint32_t variant, int taps, IVxVideoFrame* source, IVxVideoFrame* target, IVxEffectSettings* settings)
{
    const float radius = surfaceRadiusOf(settings);
    const SVxImagePosition sourcePosition = VxFramePosition(source);
    const SVxImagePosition targetPosition = VxFramePosition(target);
    // Nearest sampling returns the exact texels only where source and target pixels coincide, so
    // an input of another size takes the linear sampler whatever the radius.
    const bool sameSize
        = sourcePosition.width == targetPosition.width && sourcePosition.height == targetPosition.height;
    const bool nearest = sameSize && VxSurfaceBlurTapsOnWholePixels(radius, taps);
    // Tap spacing in texture coordinates: radius 6, 7 taps and a width of 1920 give 6 / 1920 / 3,
    // which is two pixels, so the three taps on a side end at the radius. The tap count must be at
    // least 2, or the integer half is 0 and the step is not finite.
    const float step[2] = { radius / float(targetPosition.width) / float(taps / 2), 0 };
    return RenderPass(variant, taps, source->GetTexture(), target, step, float(settings->GetFloatParam(100)),
        nearest ? m_nearestSampler.get() : m_linearSampler.get());
}

bool CVxSurfaceBlur::RenderVerticalPass(
    std::uint32_t variant, int taps, IVxVideoFrame* source, IVxVideoFrame* target, IVxEffectSettings* settings)
{
    const float radius = surfaceRadiusOf(settings);
    CQelTexture* texture = source->GetTexture();
    const float down = radius / float(VxFramePosition(target).height) / float(taps / 2);
    // The sign follows the row order of the source texture; a null texture takes the negative
    // branch without being asked.
    const float step[2] = { 0, texture && texture->IsFlipped() == 1 ? down : -down };
    const bool nearest = VxSurfaceBlurTapsOnWholePixels(radius, taps);
    return RenderPass(variant, taps, texture, target, step, float(settings->GetFloatParam(100)),
        nearest ? m_nearestSampler.get() : m_linearSampler.get());
}

bool CVxSurfaceBlur::RenderPass(std::uint32_t variant, int taps, CQelTexture* source, IVxVideoFrame* target,
    const float step[2], float threshold, CQelSampler* sampler)
{
    CQelBuffer* uniforms = m_passes.Uniforms(taps);
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    if (!uniforms || !quad || !target->GetTexture())
        return false;
    // Both passes look their buffer up by tap count alone, so each writes its own step before its
    // draw is recorded.
    if (!VxWriteUniforms(uniforms, [&](CQelStd140Writer& writer) {
            writer.WriteVec2(step);
            writer.WriteFloat(VxColourThresholdFactor(threshold));
        }))
        return false;
    const SVxGpuDraw draw { m_passes.Pipeline(variant, taps), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, sampler),
        } };
    const SVxImagePosition position = VxFramePosition(target);
    return VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}
