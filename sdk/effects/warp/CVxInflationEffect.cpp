/*
 * Draws "inflation" as two one-dimensional passes that share one kernel, pipeline and uniform
 * buffer per tap count. RenderEffect turns the radius and the output's proxy factor into a kernel,
 * has the pipeline ensured, then calls RenderPass for the horizontal axis into an intermediate
 * frame and for the vertical axis from there into the output. The samplers made in InitGpuObjects
 * must exist before the first pass. Each failure path in RenderEffect puts the input into the
 * output and returns a failure or the allocation's result.
 */
#include "CVxInflationEffect_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxProxyFactor_p.h"
#include "VxStrengthPassThrough_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <numeric>

namespace {

// The taps of the pipeline built ahead: a radius of 2.
constexpr int kPrebuiltTaps = 7;

std::int32_t inflationUniformBytes(int taps)
{
    // A std140 float array takes 16 bytes per element, so each weight costs 16. The last 16 hold
    // the weight sum, the inverse flag and the vec2 step. For 7 taps that is 7 * 16 + 16 = 128
    // bytes.
    return taps * 16 + 16;
}

float inflationRadiusOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(100));
}

} // namespace

CVxInflationEffect::CVxInflationEffect()
    : m_passes("HighpassSample", "InflationSample", inflationUniformBytes)
{
}

bool CVxInflationEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    return VxPassesThroughWithoutStrength(inflationRadiusOf(settings), passIndex);
}

void CVxInflationEffect::PrepareRenderObjects()
{
    // Variant 0 is the one RenderEffect picks for outputs that are not half float. Other variants
    // and tap counts are built when a frame first asks for them.
    m_passes.Ensure(0, kPrebuiltTaps);
}

VxResult CVxInflationEffect::InitGpuObjects(CQelContext&)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    return VxResultSuccess;
}

void CVxInflationEffect::ReleaseRenderer()
{
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_passes.Release();
}

VxResult CVxInflationEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    // The proxy factor goes into the kernel so that the radius is fitted to the size actually
    // rendered.
    const SVxInflationKernel kernel = VxInflationKernel(inflationRadiusOf(settings), VxProxyFactorOf(output));
    IVxVideoEffectResourceManager* manager = resourceManager();
    if (!m_passes.Ensure(variant, kernel.taps) || !m_passes.Pipeline(variant, kernel.taps)) {
        VxShowInputInstead(inputs[0], output, manager);
        return VxResultFailure;
    }
    // Whatever stops the passes, the output shows the input rather than an older picture.
    const auto undrawn = [&](VxResult result) {
        VxShowInputInstead(inputs[0], output, manager);
        return result;
    };
    CVxComPtr<IVxVideoFrame> intermediate;
    const VxResult result = VxAllocateIntermediateFrame(manager, output, &intermediate);
    // The frame is tested rather than the result, and the result is passed on as it came from the
    // allocation.
    if (!intermediate)
        return undrawn(result);
    const bool inverse = settings->GetBooleanParam(200);
    if (!RenderPass(variant, kernel, inverse, 0, inputs[0], intermediate.get())
        || !RenderPass(variant, kernel, inverse, 1, intermediate.get(), output))
        return undrawn(VxResultFailure);
    return VxResultSuccess;
}

bool CVxInflationEffect::RenderPass(std::uint32_t variant, const SVxInflationKernel& kernel, bool inverse, int axis,
    IVxVideoFrame* source, IVxVideoFrame* target)
{
    CQelTexture* texture = source->GetTexture();
    CQelBuffer* uniforms = m_passes.Uniforms(kernel.taps);
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, texture);
    const SVxImagePosition sourcePosition = VxFramePosition(source);
    const SVxImagePosition targetPosition = VxFramePosition(target);
    // An empty target is refused here because its width and height divide the step below.
    if (!texture || !uniforms || !quad || !target->GetTexture() || !targetPosition.width || !targetPosition.height)
        return false;
    // The kernel is symmetric, so the row order of the texture does not matter.
    const float step[2] = { axis == 0 ? kernel.spacing / float(targetPosition.width) : 0.0f,
        axis == 1 ? kernel.spacing / float(targetPosition.height) : 0.0f };
    // The order of the writes must match the block sized by inflationUniformBytes: weights, their
    // sum, the flag, the step.
    if (!VxWriteUniforms(uniforms, [&](CQelStd140Writer& writer) {
            writer.WriteFloatArray(kernel.weights.data(), std::uint32_t(kernel.weights.size()));
            writer.WriteFloat(std::accumulate(kernel.weights.begin(), kernel.weights.end(), 0.0f));
            writer.WriteFloat(inverse ? 1.0f : 0.0f);
            writer.WriteVec2(step);
        }))
        return false;
    // The second pass reads the intermediate frame, which was allocated from the output, so its
    // sizes already agree. Only the first pass can scale.
    const bool sameSize = axis == 1
        || (sourcePosition.width == targetPosition.width && sourcePosition.height == targetPosition.height);
    // Nearest sampling is exact only when each tap falls on a pixel centre. With scaling or
    // fractional taps the linear sampler has to blend neighbours.
    CQelSampler* sampler
        = sameSize && VxInflationTapsOnWholePixels(kernel) ? m_nearestSampler.get() : m_linearSampler.get();
    const SVxGpuDraw draw { m_passes.Pipeline(variant, kernel.taps), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, sampler),
        } };
    return VxRecordGpuPass(target->GetTexture(), targetPosition.width, targetPosition.height, { draw }, false);
}
