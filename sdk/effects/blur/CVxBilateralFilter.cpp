/*
 * Smooths a frame in three GPU passes: horizontal and vertical sampling into two intermediate
 * frames, then a mix of the result with the input. RenderEffect first ensures the pipelines and
 * buffers for the output's format and the kernel parameter, then runs the passes in order, each
 * reading what the one before drew. If something is lacking, the input is shown instead. Both
 * sampling passes share one uniform buffer per tap count, and m_writtenKernel remembers whose
 * weights were written last.
 */
#include "CVxBilateralFilter_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBilateralKernel_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxStrengthPassThrough_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

constexpr std::int32_t kMixUniformBytes = 4;
std::int32_t bilateralUniformBytes(int taps)
{
    // In std140 layout each element of a float array takes 16 bytes; the step (8) and the norm
    // factor (4) follow. Five taps need 80 + 12 = 92 bytes.
    return 16 * taps + 12;
}

float bilateralIntensityOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(100));
}

} // namespace

CVxBilateralFilter::CVxBilateralFilter()
    : m_samplePasses("BilateralFilterSample", "BilateralFilterSample", bilateralUniformBytes)
{
}

// Called by the member initialiser of m_mixPipelines while the filter is still being constructed,
// so it must not depend on an instance.
SVxGpuPassProgram CVxBilateralFilter::MixProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "Mix.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

bool CVxBilateralFilter::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    return VxPassesThroughWithoutStrength(bilateralIntensityOf(settings), passIndex);
}

void CVxBilateralFilter::PrepareRenderObjects()
{
    // Builds ahead for variant 0 and the default kernel parameter; other combinations are made
    // when first rendered. The results can be ignored because RenderEffect ensures both again.
    EnsureSamplePipeline(0, 5);
    EnsureMixPipeline(0);
}

VxResult CVxBilateralFilter::InitGpuObjects(CQelContext&)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_secondNearestSampler = VxTakeClampSampler(1, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    return VxResultSuccess;
}

void CVxBilateralFilter::ReleaseRenderer()
{
    m_nearestSampler.reset();
    m_secondNearestSampler.reset();
    m_linearSampler.reset();
    m_samplePasses.Release();
    m_mixUniforms.reset();
    m_mixPipelines.Release();
    // New buffers hold no weights. Without this reset, the next render with the same parameter
    // would skip the upload and sample with undefined ones.
    m_writtenKernel = -1;
}

bool CVxBilateralFilter::EnsureSamplePipeline(std::uint32_t variant, int p)
{
    return m_samplePasses.Ensure(variant, VxBilateralTapCount(p));
}

bool CVxBilateralFilter::EnsureMixPipeline(std::uint32_t variant)
{
    if (!m_mixPipelines.Ensure(variant))
        return false;
    // One buffer serves both variants, as its content does not depend on the frame format.
    // RenderMixPass tests whether it exists.
    if (!m_mixUniforms)
        m_mixUniforms = VxCreateDynamicBuffer(QelBufferUniform, kMixUniformBytes);
    return true;
}

VxResult CVxBilateralFilter::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    // Variant 1 is for half-float outputs, 0 for the others; the intermediates are allocated after
    // the output, so all three passes use the same variant.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    const int p = VxBilateralKernelParam(settings->GetIntParam(300));
    const bool ensured = EnsureSamplePipeline(variant, p) && EnsureMixPipeline(variant);
    // Without pipelines the input is copied and a failure returned, unlike an undrawn pass further
    // down, which still counts as success.
    if (!ensured || !m_samplePasses.Pipeline(variant, VxBilateralTapCount(p)) || !m_mixPipelines.Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    IVxVideoEffectResourceManager* manager = resourceManager();
    // Whatever stops the filter, the output shows the input rather than an older picture.
    const auto undrawn = [&](VxResult result) {
        VxShowInputInstead(inputs[0], output, manager);
        return result;
    };
    CVxComPtr<IVxVideoFrame> intermediates[2];
    for (CVxComPtr<IVxVideoFrame>& intermediate : intermediates) {
        const VxResult result = VxAllocateIntermediateFrame(manager, output, &intermediate);
        // The frame itself is tested, not the result code, which is merely handed on.
        if (!intermediate)
            return undrawn(result);
    }
    // The passes draw nothing without the shared programs; the answer stays a success.
    const float normFactor = float(settings->GetFloatParam(200));
    // The short-circuit order matters: a pass that fails keeps the later ones from reading a frame
    // that was not drawn.
    if (!RenderHorizontalPass(variant, p, inputs[0], intermediates[0].get(), normFactor)
        || !RenderVerticalPass(variant, p, intermediates[0].get(), intermediates[1].get(), normFactor, inputs[0])
        || !RenderMixPass(variant, inputs[0], intermediates[1].get(), output, bilateralIntensityOf(settings)))
        return undrawn(VxResultSuccess);
    return VxResultSuccess;
}

bool CVxBilateralFilter::RenderHorizontalPass(
    std::uint32_t variant, int p, IVxVideoFrame* input, IVxVideoFrame* target, float normFactor)
{
    const SVxImagePosition inputPosition = VxFramePosition(input);
    const SVxImagePosition targetPosition = VxFramePosition(target);
    // Two pixels as a share of the width: 0.002 for a target 1000 pixels wide.
    const float step[2] = { 2.0f / float(targetPosition.width), 0 };
    // Only this pass can read a source of another size than its target, since the input is not
    // allocated here; linear sampling then blends neighbouring pixels while scaling.
    const bool sameSize
        = inputPosition.width == targetPosition.width && inputPosition.height == targetPosition.height;
    return RenderSamplePass(variant, p, input, target, step, normFactor,
        sameSize ? m_nearestSampler.get() : m_linearSampler.get(), input->GetTexture());
}

bool CVxBilateralFilter::RenderVerticalPass(std::uint32_t variant, int p, IVxVideoFrame* source,
    IVxVideoFrame* target, float normFactor, IVxVideoFrame* input)
{
    const float step[2] = { 0, 2.0f / float(VxFramePosition(target).height) };
    return RenderSamplePass(
        variant, p, source, target, step, normFactor, m_nearestSampler.get(), input->GetTexture());
}

bool CVxBilateralFilter::RenderSamplePass(std::uint32_t variant, int p, IVxVideoFrame* source,
    IVxVideoFrame* target, const float step[2], float normFactor, CQelSampler* sampler, const CQelTexture* rowOrder)
{
    const int taps = VxBilateralTapCount(p);
    CQelBuffer* uniforms = m_samplePasses.Uniforms(taps);
    CQelTexture* sourceTexture = source->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, rowOrder);
    // Everything is checked before the buffer is touched, so a pass that stops here leaves
    // m_writtenKernel as it was.
    if (!uniforms || !quad || !sourceTexture || !target->GetTexture())
        return false;
    // The horizontal pass writes the whole buffer after a change of kernel; the vertical one then
    // finds p already written and maps only the tail, with 5 taps the 12 bytes from byte 80.
    const bool writeWeights = p != m_writtenKernel;
    const std::int32_t offset = writeWeights ? 0 : 16 * taps;
    {
        SQelBufferMapping mapping(uniforms, offset, bilateralUniformBytes(taps) - offset);
        if (!mapping.Data())
            return false;
        // The writer starts at the mapped offset so that its alignment is counted from the start
        // of the uniform block, not from the mapping.
        CQelStd140Writer writer(mapping.Data(), std::uint32_t(offset));
        if (writeWeights) {
            // The number of weights must equal taps, or the step and factor would land elsewhere
            // than at the 16 * taps used when only the tail is written.
            const std::vector<float> weights = ComputeGaussianWeights(p, 0);
            writer.WriteFloatArray(weights.data(), std::uint32_t(weights.size()));
            // Set only once the mapping has succeeded; otherwise a later pass would rely on
            // weights that were never written.
            m_writtenKernel = p;
        }
        writer.WriteVec2(step);
        writer.WriteFloat(normFactor);
    }
    const SVxGpuDraw draw { m_samplePasses.Pipeline(variant, taps), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, sourceTexture, sampler),
        } };
    const SVxImagePosition position = VxFramePosition(target);
    return VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}

bool CVxBilateralFilter::RenderMixPass(
    std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* filtered, IVxVideoFrame* output, float intensity)
{
    CQelTexture* inputTexture = input->GetTexture();
    // One quad in the input's orientation fits both textures, because the vertical pass drew with
    // the input's row order too.
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, inputTexture);
    if (!m_mixUniforms || !quad || !filtered->GetTexture() || !output->GetTexture())
        return false;
    if (!VxWriteUniforms(m_mixUniforms.get(), [&](CQelStd140Writer& writer) { writer.WriteFloat(intensity); }))
        return false;
    // Binding 1 is the untouched input and 2 the filtered frame; the mix shader depends on this
    // order.
    const SVxGpuDraw draw { m_mixPipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_mixUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, inputTexture, m_nearestSampler.get()),
            SQelResourceBinding::SampledTexture(
                2, QelStageMaskFragment, filtered->GetTexture(), m_secondNearestSampler.get()),
        } };
    const SVxImagePosition position = VxFramePosition(output);
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}
