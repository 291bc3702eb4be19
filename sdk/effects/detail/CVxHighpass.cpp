/*
 * Computes a detail layer in a single full-frame pass over seventeen taps. RenderEffect makes sure
 * of the pipeline for the output's format, then RenderPass writes the uniforms and records the
 * draw. The render hint is kept between frames and changes both the spread of the taps and the
 * sampler.
 */
#include "CVxHighpass_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxColourThreshold_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxDetailTaps_p.h"
#include "VxStrengthPassThrough_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

// Under std140 each element of the 17-entry vec2 array takes 16 bytes, so the array fills 272; the
// step adds 8 and the threshold 4, giving 284.
constexpr std::int32_t kHighpassUniformBytes = 284;

float highpassRadiusOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(100));
}

} // namespace

SVxGpuPassProgram CVxHighpass::Program()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "Highpass17.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

bool CVxHighpass::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    // The radius serves as the strength here, so the helper decides from it alone whether the
    // input passes through.
    return VxPassesThroughWithoutStrength(highpassRadiusOf(settings), passIndex);
}

void CVxHighpass::PrepareRenderObjects()
{
    // Only variant 0 is readied ahead; RenderEffect ensures the half-float one when an output
    // needs it.
    m_pipelines.Ensure(0);
}

VxResult CVxHighpass::InitGpuObjects(CQelContext&)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kHighpassUniformBytes);
    return VxResultSuccess;
}

void CVxHighpass::ReleaseRenderer()
{
    m_pipelines.Release();
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_uniforms.reset();
}

void CVxHighpass::SetRenderHint(std::int32_t hint)
{
    // Any non-zero hint selects the wide mode; the choice holds until the next call.
    m_wideRadiusMode = hint != 0;
}

VxResult CVxHighpass::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    // Without a pipeline the input is copied and the render fails, unlike a pass that declines to
    // draw, which still reports success.
    if (!m_pipelines.Ensure(variant) || !m_pipelines.Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    // With no current context nothing is recorded, not even the fallback copy.
    if (!CQelContext::GetCurrent())
        return VxResultFailure;
    // The pass draws nothing without the shared programs; the answer stays a success.
    if (!RenderPass(variant, inputs[0], output, settings))
        VxShowInputInstead(inputs[0], output, resourceManager());
    return VxResultSuccess;
}

bool CVxHighpass::RenderPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
    IVxEffectSettings* settings)
{
    CQelTexture* source = input->GetTexture();
    // The quad follows the input's rows, so that a frame stored top-down comes out upright too.
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    if (!quad || !m_uniforms || !m_nearestSampler || !m_linearSampler || !output->GetTexture())
        return false;
    SVxImagePosition position {};
    output->GetImagePosition(&position);
    // The spread depends on the radius and the mode. The factor 6 / 3 below makes each step two
    // output pixels per unit of spread: at a spread of 1 on 1920 by 1080, about 0.00104 across and
    // 0.00185 down.
    const float s = VxHighpassSpread(highpassRadiusOf(settings), m_wideRadiusMode);
    // The vertical step is turned for a source stored top-down: the disc keeps its place in the
    // picture.
    const float down = 6.0f / float(position.height) / 3.0f * s;
    const float sampleStep[2] = { 6.0f / float(position.width) / 3.0f * s, source->IsFlipped() == 1 ? down : -down };
    // The order of the writes has to follow the block: disc, step, threshold.
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec2Array(&kVxHighpassDisc[0][0], 17);
            writer.WriteVec2(sampleStep);
            writer.WriteFloat(VxColourThresholdFactor(settings->GetFloatParam(200)));
        }))
        return false;
    CQelSampler* sampler = m_wideRadiusMode ? m_nearestSampler.get() : m_linearSampler.get();
    const SVxGpuDraw draw { m_pipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, sampler),
        } };
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}
