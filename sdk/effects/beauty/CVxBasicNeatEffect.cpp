/*
 * Smooths a frame with a separable blur drawn in two GPU passes: across into a work frame, then
 * down while mixing with the untouched input. RenderEffect gathers the parameters into a state,
 * makes sure that the pipelines and weights for its quality and variant exist, and runs the passes
 * in that order. Both passes share one uniform buffer, which each rewrites before its draw. When
 * pipelines or a pass fail, the input is copied to the output and the failure is still returned.
 */
#include "CVxBasicNeatEffect_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGaussianWeights_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxStrengthPassThrough_p.h"
#include "VxTwoTextureQuad_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

// A vec2 step and two floats: 8 + 4 + 4 bytes. The first pass fills only the first 12.
constexpr std::int32_t kBasicNeatPassUniformBytes = 16;
// 1/45 of the width over three taps: a step of W / 135 pixels.
constexpr double kBasicNeatReachShare = 0.022222222222222223;

// floatPairs is the number of float pairs per vertex and has to match the bound quad: two for the
// standard one, three for the strip that addresses two textures.
SVxGpuPassProgram basicNeatProgram(const char* vertex, const char* fragment, std::uint32_t floatPairs)
{
    SVxGpuPassProgram program;
    program.vertexShader = vertex;
    program.fragmentShader = fragment;
    program.vertexLayout = VxFloatPairsLayout(floatPairs);
    return program;
}

// The step in texture coordinates along an axis of `across` pixels. At 1920 x 1080 it is 1920 /
// 135 = 14.2 pixels, thus 0.0074 across the width and 0.0132 down the height.
float basicNeatStep(const SVxBasicNeatRenderState& state, std::uint32_t across)
{
    return float((1.0 / double(across)) * (double(state.width) * kBasicNeatReachShare / 3.0));
}

} // namespace

// The position in each vector is the quality index, so the seven-tap programs must be added before
// the five-tap "Low" ones.
CVxBasicNeatEffect::CVxBasicNeatEffect()
{
    m_firstPass.emplace_back(basicNeatProgram("BasicNeat1stPass.vert.zvc", "BasicNeat1stPass.frag.zvc", 2));
    m_firstPass.emplace_back(basicNeatProgram("BasicNeat1stPassLow.vert.zvc", "BasicNeat1stPassLow.frag.zvc", 2));
    m_secondPass.emplace_back(basicNeatProgram("BasicNeat2ndPass.vert.zvc", "BasicNeat2ndPass.frag.zvc", 3));
    m_secondPass.emplace_back(basicNeatProgram("BasicNeat2ndPassLow.vert.zvc", "BasicNeat2ndPassLow.frag.zvc", 3));
}

// Any count other than 5 yields the seven-tap set.
std::vector<float> CVxBasicNeatEffect::ComputeGaussianWeights(std::uint32_t taps)
{
    if (taps == 5) {
        const std::array<float, 5> weights = VxGaussianWeights<5>(1.0f);
        return { weights.begin(), weights.end() };
    }
    const std::array<float, 7> weights = VxGaussianWeights<7>(1.5f);
    return { weights.begin(), weights.end() };
}

// Only the strength decides; the quality switch has no say. It is narrowed to float just as
// RenderEffect does for the intensity.
bool CVxBasicNeatEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    return VxPassesThroughWithoutStrength(float(settings->GetFloatParam(100)), passIndex);
}

void CVxBasicNeatEffect::PrepareRenderObjects()
{
    // Warms up the seven-tap quality, the default of parameter 200, for outputs that are not
    // half-float. The result can be ignored because RenderEffect asks again and builds other
    // combinations on demand.
    EnsurePipelines(0, 0);
}

// Succeeds even when an object could not be made; the draw methods test the uniform buffer and the
// samplers and return false without them.
VxResult CVxBasicNeatEffect::InitGpuObjects(CQelContext&)
{
    m_passUniforms = VxCreateDynamicBuffer(QelBufferUniform, kBasicNeatPassUniformBytes);
    m_secondPassStrip = VxCreateDynamicBuffer(QelBufferVertex, kVxTwoTextureQuadBytes);
    // The steps are rarely whole pixels, hence linear filtering, and clamping lets taps beyond the
    // border read the edge.
    m_inputSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_blurSampler = VxTakeClampSampler(1, QelFilterLinear);
    return VxResultSuccess;
}

// The pipeline entries stay in their vectors and only give up what they hold, so the quality
// indices remain valid. Pipelines and weights come back through EnsurePipelines, the other objects
// only through InitGpuObjects.
void CVxBasicNeatEffect::ReleaseRenderer()
{
    for (CVxGpuPipelineVariants& pipelines : m_firstPass)
        pipelines.Release();
    for (CVxGpuPipelineVariants& pipelines : m_secondPass)
        pipelines.Release();
    for (CVxRefPtr<CQelBuffer>& weights : m_weights)
        weights.reset();
    m_passUniforms.reset();
    m_secondPassStrip.reset();
    m_inputSampler.reset();
    m_blurSampler.reset();
}

// Makes each quality's weights once and keeps them. A failed creation leaves the slot null, so the
// next call tries again. The index is not checked here; EnsurePipelines does that first.
bool CVxBasicNeatEffect::EnsureWeightBuffer(std::uint32_t quality)
{
    if (m_weights[quality])
        return true;
    const std::vector<float> weights = ComputeGaussianWeights(quality == 1 ? 5 : 7);
    // A std140 float array: one float per 16 bytes.
    std::vector<float> block(weights.size() * 4, 0.0f);
    // Weight 2 lands in float 8, byte 32; seven taps take 112 bytes and five take 80.
    for (std::size_t i = 0; i < weights.size(); ++i)
        block[i * 4] = weights[i];
    m_weights[quality] = VxCreateStaticBuffer(QelBufferUniform, block.data(), block.size() * sizeof(float));
    return bool(m_weights[quality]);
}

bool CVxBasicNeatEffect::EnsurePipelines(std::uint32_t quality, std::uint32_t variant)
{
    // The range tests must come first, since the rest of the condition indexes the vectors.
    if (quality > 1 || variant > 1 || !m_firstPass[quality].Ensure(variant) || !m_secondPass[quality].Ensure(variant))
        return false;
    return m_firstPass[quality].Get(variant) && m_secondPass[quality].Get(variant) && EnsureWeightBuffer(quality);
}

VxResult CVxBasicNeatEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const SVxImagePosition position = VxFramePosition(output);
    SVxBasicNeatRenderState state;
    state.width = position.width;
    state.height = position.height;
    // The output's format picks the variant for both passes, including the one that draws into the
    // work frame.
    state.variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    state.quality = settings->GetBooleanParam(200) ? 1 : 0;
    state.intensity = float(settings->GetFloatParam(100));
    if (!EnsurePipelines(state.quality, state.variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    CVxComPtr<IVxVideoFrame> work;
    if (VxAllocateIntermediateFrame(resourceManager(), output, &work) < 0)
        return VxResultFailure;
    // The second pass samples what the first drew, so it is skipped when the first fails.
    if (!DrawFirstPass(inputs[0], state, work.get()) || !DrawSecondPass(inputs[0], work.get(), state, output)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

bool CVxBasicNeatEffect::DrawFirstPass(IVxVideoFrame* input, const SVxBasicNeatRenderState& state, IVxVideoFrame* work)
{
    CQelTexture* source = input->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), state.variant, source);
    if (!quad || !m_passUniforms || !m_inputSampler || !work->GetTexture())
        return false;
    const float sampleStep[2] = { basicNeatStep(state, state.width), 0.0f };
    // The order of the writes is the block's layout: the step at byte 0, the factor at byte 8. The
    // intensity is left out, as mixing happens only in the second pass.
    if (!VxWriteUniforms(m_passUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec2(sampleStep);
            writer.WriteFloat(state.distNormFactor);
        }))
        return false;
    const SVxGpuDraw draw { m_firstPass[state.quality].Get(state.variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_weights[state.quality].get()),
            SQelResourceBinding::UniformBuffer(1, QelStageMaskVertex, m_passUniforms.get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, source, m_inputSampler.get()),
        } };
    return VxRecordGpuPass(work->GetTexture(), state.width, state.height, { draw }, false);
}

bool CVxBasicNeatEffect::DrawSecondPass(
    IVxVideoFrame* input, IVxVideoFrame* work, const SVxBasicNeatRenderState& state, IVxVideoFrame* output)
{
    CQelTexture* source = input->GetTexture();
    CQelTexture* blurred = work->GetTexture();
    // The upload stands last, so the strip is written only when the textures and the sampler are
    // there.
    if (!source || !blurred || !m_blurSampler || !output->GetTexture()
        || !VxUploadTwoTextureQuad(m_secondPassStrip.get(), source, blurred))
        return false;
    // The vertical step keeps the width's measure, so that both axes blur alike.
    const float sampleStep[2] = { 0.0f, basicNeatStep(state, state.height) };
    if (!VxWriteUniforms(m_passUniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec2(sampleStep);
            writer.WriteFloat(state.distNormFactor);
            writer.WriteFloat(state.intensity);
        }))
        return false;
    // Weights and step are bound as in the first pass; the extra slot 3 carries the blurred
    // picture beside the input in slot 2.
    const SVxGpuDraw draw { m_secondPass[state.quality].Get(state.variant), m_secondPassStrip.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_weights[state.quality].get()),
            SQelResourceBinding::UniformBuffer(1, QelStageMaskVertex, m_passUniforms.get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, source, m_inputSampler.get()),
            SQelResourceBinding::SampledTexture(3, QelStageMaskFragment, blurred, m_blurSampler.get()),
        } };
    return VxRecordGpuPass(output->GetTexture(), state.width, state.height, { draw }, false);
}
