#include "CVxNeatEffect_p.h"

#include "CQelContext.h"
#include "CVxGpuVideoFrameAllocator.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxProxyFactor_p.h"
#include "VxStrengthPassThrough_p.h"
#include "VxSubEffectStep_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kNeatUniformBytes = 8;
constexpr std::uint64_t kNeatLargestPoolPixels = 7680ull * 4320ull;
// The softening radius at or below which the Gaussian's outer weights (exp(-2 / r^2)) stay under
// one in 2900.
constexpr float kNeatUnseenSoftening = 0.5f;

const char* const kNeatBlendShaders[] = {
    "NeatBlendLinearLight.frag.zvc",
    "NeatBlendLinearLightWithSkinKey.frag.zvc",
    "NeatBlendOverlay.frag.zvc",
    "NeatBlendOverlayWithSkinKey.frag.zvc",
    "NeatBlendVividLight.frag.zvc",
    "NeatBlendVividLightWithSkinKey.frag.zvc",
};

std::size_t neatBlendProgram(std::uint32_t blendMode, bool skinKey)
{
    return std::size_t(std::min<std::uint32_t>(blendMode, 2)) * 2 + (skinKey ? 1 : 0);
}

} // namespace

CVxNeatEffect::CVxNeatEffect()
{
    for (const char* shader : kNeatBlendShaders)
        m_blendPipelines.emplace_back(VxQuadPassProgram(shader));
}

CVxNeatEffect::~CVxNeatEffect()
{
    ReleaseFramePool();
}

std::uint64_t CVxNeatEffect::PoolBytesFor(std::uint32_t width, std::uint32_t height, bool halfFloat)
{
    const std::uint64_t pixels = std::min(std::uint64_t(width) * height, kNeatLargestPoolPixels);
    return (halfFloat ? 32 : 16) * pixels;
}

bool CVxNeatEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    return VxPassesThroughWithoutStrength(float(settings->GetFloatParam(100)), passIndex);
}

void CVxNeatEffect::PrepareRenderObjects()
{
    EnsureBlendPipeline(0, 0, false);
}

VxResult CVxNeatEffect::InitGpuObjects(CQelContext&)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_highpass = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "highpass");
    m_gaussianBlur = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "gaussian blur");
    return m_highpass && m_gaussianBlur ? VxResultSuccess : VxResultFailure;
}

void CVxNeatEffect::ReleaseRenderer()
{
    m_nearestSampler.reset();
    m_linearSampler.reset();
    m_uniforms.reset();
    for (CVxGpuPipelineVariants& pipelines : m_blendPipelines)
        pipelines.Release();
    m_highpass.reset();
    m_gaussianBlur.reset();
    ReleaseFramePool();
}

void CVxNeatEffect::ReleaseFramePool()
{
    if (m_frames)
        m_frames->Shutdown();
    m_frames.reset();
    m_poolBytes = 0;
}

bool CVxNeatEffect::EnsureBlendPipeline(std::uint32_t variant, std::uint32_t blendMode, bool skinKey)
{
    if (!CQelContext::GetCurrent())
        return false;
    CVxGpuPipelineVariants& pipelines = m_blendPipelines[neatBlendProgram(blendMode, skinKey)];
    pipelines.Ensure(variant);
    if (!m_uniforms)
        m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kNeatUniformBytes);
    return pipelines.Get(variant) && m_uniforms;
}

void CVxNeatEffect::PrepareRenderState(IVxVideoFrame* output, IVxEffectSettings* settings, SVxNeatRenderState* state)
{
    const SVxImagePosition position = VxFramePosition(output);
    output->GetPixelAspectRatio(&state->pixelAspectRatio);
    output->GetProxyScale(&state->proxyScale);
    state->pixelFormat = output->GetPixelFormat();
    state->outputWidth = position.width;
    state->outputHeight = position.height;
    state->fullResolution = !settings->GetBooleanParam(700);
    const std::uint32_t divisor = state->fullResolution ? 1 : 2;
    state->workPosition = { std::max<std::uint32_t>(position.width / divisor, 1),
        std::max<std::uint32_t>(position.height / divisor, 1), 0, 0 };
    state->intensity = float(settings->GetFloatParam(100));
    state->detailsIntensity = float(settings->GetFloatParam(200));
    state->blurThreshold = float(settings->GetFloatParam(300));
    state->blurRadius = float(settings->GetFloatParam(400));
    state->blendMode = settings->GetMenuParam(500);
    state->skinKey = settings->GetBooleanParam(600);

    const std::uint64_t needed = PoolBytesFor(position.width, position.height, IsHalfFloatGpuFrame(output) != 0);
    if (m_frames && m_poolBytes >= needed)
        return;
    ReleaseFramePool();
    IVxVideoFrameAllocator* made = nullptr;
    if (VxCreateGpuVideoFrameAllocator(nullptr, needed, 0, &made) < 0 || !made)
        return;
    m_frames.reset(made);
    m_poolBytes = needed;
}

VxResult CVxNeatEffect::AllocateWorkFrame(const SVxNeatRenderState& state, CVxComPtr<IVxVideoFrame>* frame)
{
    IVxVideoFrame* made = nullptr;
    const VxResult result = m_frames->AllocateVideoFrame(
        state.pixelFormat, state.workPosition, state.pixelAspectRatio, state.proxyScale, 0, &made);
    frame->reset(made);
    if (result < 0 || !made)
        return result < 0 ? result : VxResultFailure;
    return VxResultSuccess;
}

VxResult CVxNeatEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    SVxNeatRenderState state;
    PrepareRenderState(output, settings, &state);
    // Without its pipeline or its pool the blend cannot be drawn: the input shows unchanged.
    if (!EnsureBlendPipeline(variant, state.blendMode, state.skinKey) || m_poolBytes == 0) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    CVxComPtr<IVxVideoFrame> detail;
    const VxResult result = RenderDetailLayer(variant, inputs[0], state, &detail);
    if (result < 0)
        return result;
    if (!DrawBlendPass(variant, inputs[0], detail.get(), output, state)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    return VxResultSuccess;
}

VxResult CVxNeatEffect::RenderDetailLayer(
    std::uint32_t variant, IVxVideoFrame* input, const SVxNeatRenderState& state, CVxComPtr<IVxVideoFrame>* detail)
{
    // The highpass reads the input itself where the work frame would be a copy of it.
    CVxComPtr<IVxVideoFrame> work = VxHeldFrame(input);
    VxResult result = VxResultSuccess;
    if (!SameSize(input, state.workPosition)) {
        if ((result = AllocateWorkFrame(state, &work)) < 0)
            return result;
        VxDrawCopy(resourceManager()->GetDrawingPrograms(), input->GetTexture(), work->GetTexture(),
            state.workPosition.width, state.workPosition.height, variant, m_linearSampler.get());
    }

    result = AllocateWorkFrame(state, detail);
    if (result < 0)
        return result;
    m_highpass->SetRenderHint(state.fullResolution ? 1 : 0);
    VxRenderSubEffectStep(m_highpass.get(), work.get(), detail->get(), [&](IVxEffectSettings* settings) {
        settings->SetFloatParam(100, state.blurRadius);
        settings->SetFloatParam(200, state.blurThreshold);
    });
    work.reset();

    const float softening = state.detailsIntensity * 2.5f;
    // A Gaussian this narrow (standard deviation a quarter pixel or less) moves no 8-bit value by
    // a fifth of a step: its two passes would draw the layer as it is.
    if (std::fabs(softening) * VxProxyFactor(state.proxyScale) <= kNeatUnseenSoftening)
        return VxResultSuccess;
    CVxComPtr<IVxVideoFrame> softened;
    result = AllocateWorkFrame(state, &softened);
    if (result < 0)
        return result;
    VxRenderSubEffectStep(m_gaussianBlur.get(), detail->get(), softened.get(),
        [&](IVxEffectSettings* settings) { settings->SetFloatParam(100, softening); });
    *detail = softened;
    return VxResultSuccess;
}

bool CVxNeatEffect::SameSize(IVxVideoFrame* frame, const SVxImagePosition& position)
{
    const SVxImagePosition own = VxFramePosition(frame);
    return own.width == position.width && own.height == position.height;
}

bool CVxNeatEffect::DrawBlendPass(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* detail,
    IVxVideoFrame* output, const SVxNeatRenderState& state)
{
    CQelTexture* source = input->GetTexture();
    CQelTexture* layer = detail->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, layer);
    if (!source || !quad || !m_nearestSampler || !m_linearSampler || !output->GetTexture())
        return false;
    const std::int32_t flipY = VxIsRendered(source) != VxIsRendered(layer) ? 1 : 0;
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteInt(flipY);
            writer.WriteFloat(state.intensity);
        }))
        return false;
    const SVxGpuDraw draw { m_blendPipelines[neatBlendProgram(state.blendMode, state.skinKey)].Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_nearestSampler.get()),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, layer,
                SameSize(detail, VxFramePosition(output)) ? m_nearestSampler.get() : m_linearSampler.get()),
        } };
    return VxRecordGpuPass(output->GetTexture(), state.outputWidth, state.outputHeight, { draw }, false);
}
