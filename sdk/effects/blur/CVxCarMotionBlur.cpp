/*
 * Blurs the moving surroundings of a picture while its still centre stays sharp. RenderEffect
 * hands over to RenderBlur, which stores a small copy of the input in the context's history, draws
 * a stillness mask from that history, softens the mask, zoom-blurs the input and blends input and
 * blurred frame by the mask. The history has to be updated before the mask is drawn from it. A
 * failing step returns false up to RenderEffect, which then shows the input and reports the
 * failure.
 */
#include "CVxCarMotionBlur_p.h"

#include "CQelContext.h"
#include "CVxCarMotionBlurContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxHalvedFrame_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxSubEffectStep_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <vector>

namespace {

// One vec2, as RenderMaskPass writes it.
constexpr std::int32_t kMaskUniformBytes = 8;
// A 1920 x 1080 input gives copies of 576 x 324, about 9 % of the pixels to keep and compare.
constexpr float kHistoryScale = 0.3f;

SVxGpuPassProgram maskProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "CarMotionBlur.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

// Half-float frames get a half-float companion, and everything else gets 8-bit RGBA.
int gpuFormatLike(IVxVideoFrame* frame)
{
    return IsHalfFloatGpuFrame(frame) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
}

} // namespace

CVxCarMotionBlur::CVxCarMotionBlur()
    : m_mask(maskProgram())
{
}

// Asks for variant 0 ahead of time; RenderBlur asks again for the variant that the output needs,
// so a half-float output gets its own there.
void CVxCarMotionBlur::PrepareRenderObjects()
{
    m_mask.Ensure(0);
}

// Reports success even if an object could not be made: RenderMaskPass tests the history samplers
// and the uniform buffer before it uses them.
VxResult CVxCarMotionBlur::InitGpuObjects(CQelContext&)
{
    // One sampler for each history texture. Nearest filtering compares stored pixel values,
    // without mixing in their neighbours.
    for (std::uint32_t slot = 0; slot < m_historySamplers.size(); ++slot)
        m_historySamplers[slot] = VxTakeClampSampler(slot, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kMaskUniformBytes);
    return VxResultSuccess;
}

void CVxCarMotionBlur::ReleaseRenderer()
{
    m_mask.Release();
    for (CVxRefPtr<CQelSampler>& sampler : m_historySamplers)
        sampler.reset();
    m_linearSampler.reset();
    m_uniforms.reset();
}

VxResult CVxCarMotionBlur::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    // 1 for a half-float output, 0 otherwise; it selects the pipeline variant.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    // The cast relies on CVxCarMotionBlurDesc::CreateContext, which makes exactly this type.
    // Without a context there is no history, and the render takes the failure path below.
    auto* history = static_cast<CVxCarMotionBlurContext*>(context);
    if (history && RenderBlur(variant, inputs[0], output, settings, history))
        return VxResultSuccess;
    VxShowInputInstead(inputs[0], output, resourceManager());
    return VxResultFailure;
}

// The intermediate frames are held by local smart pointers, so leaving at any step also lets go of
// what was made before it.
bool CVxCarMotionBlur::RenderBlur(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
    IVxEffectSettings* settings, CVxCarMotionBlurContext* history)
{
    const SVxImagePosition position = VxFramePosition(input);
    // At least a pixel each way: a frame narrower than four pixels still has a history.
    const std::uint32_t width = std::max(std::uint32_t(float(position.width) * kHistoryScale), 1u);
    const std::uint32_t height = std::max(std::uint32_t(float(position.height) * kHistoryScale), 1u);
    // The current frame always takes part in the comparison.
    history->PushFrame(RenderScaledCopy(variant, input, width, height).get(), resourceManager());

    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    input->GetPixelAspectRatio(&aspect);
    input->GetProxyScale(&proxy);
    // Has the size just used for the history copy, so that mask pixels and copy pixels correspond
    // one to one.
    CVxComPtr<IVxVideoFrame> stillness;
    VxAllocateGpuFrame(resourceManager(), gpuFormatLike(output), { width, height, 0, 0 }, aspect, proxy, &stillness);
    m_mask.Ensure(variant);
    // The test for an empty history must come before RenderMaskPass, which repeats the last frame
    // of its list and so needs at least one. Older copies are enough to go on with: a push that
    // added nothing does not stop the render by itself.
    if (!stillness || !m_mask.Get(variant) || history->history().empty()
        || !RenderMaskPass(variant, stillness.get(), *history))
        return false;

    CVxComPtr<IVxVideoFrame> mask;
    CVxComPtr<IVxVideoFrame> zoomed;
    VxAllocateIntermediateFrame(resourceManager(), output, &zoomed);
    const CVxComPtr<IVxVideoEffect> zoom = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "zoom blur");
    const CVxComPtr<IVxVideoEffect> blend
        = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "blend with mask");
    // This effect's 200 is the vertical centre, the zoom blur's 300.
    const double length = settings->GetFloatParam(100);
    const double centreY = settings->GetFloatParam(200);
    const double centreX = settings->GetFloatParam(300);
    if (!RenderSoftMask(stillness.get(), output, &mask)
        || !VxRenderSubEffectStep(zoom.get(), input, zoomed.get(), [=](IVxEffectSettings* step) {
               step->SetFloatParam(100, length);
               step->SetFloatParam(200, centreX);
               step->SetFloatParam(300, centreY);
           })
        || !blend)
        return false;
    // Stays null unless settings are made, and the test on blendSettings below turns that into a
    // failure.
    IVxEffectSettings* made = nullptr;
    blend->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> blendSettings(made);
    // The order matters to the blend: the input shows where the mask is 0 and the zoomed frame
    // where it is 1.
    IVxVideoFrame* const layers[] = { input, zoomed.get(), mask.get() };
    return blendSettings && blend->Render(layers, 3, output, blendSettings.get(), nullptr, 0) >= 0;
}

// For a 1920 x 1080 output the 576 x 324 stillness mask grows to 960 x 540 and is then reduced to
// 480 x 270, the size handed back. The caller's pointer is passed to the last step only, so an
// earlier failure leaves it as it was.
bool CVxCarMotionBlur::RenderSoftMask(IVxVideoFrame* stillness, IVxVideoFrame* output, CVxComPtr<IVxVideoFrame>* mask)
{
    // Scaled up and spread at half size and half the reach, averaged down to a quarter and softened
    // there at a quarter of the radius, which a blur this wide loses nothing to; the blend scales
    // the mask up the rest of the way with linear filtering.
    CVxComPtr<IVxVideoFrame> scaled;
    CVxComPtr<IVxVideoFrame> spread;
    VxAllocateHalfSizeFrame(resourceManager(), output, &scaled);
    VxAllocateHalfSizeFrame(resourceManager(), output, &spread);
    const CVxComPtr<IVxVideoEffect> inflation
        = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "inflation");
    const CVxComPtr<IVxVideoEffect> blur
        = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), "gaussian blur");
    if (!scaled || !scaled->GetTexture() || !stillness->GetTexture())
        return false;
    const SVxImagePosition half = VxFramePosition(scaled.get());
    // The linear scaling already softens the edge; the spread and the wide blur finish it.
    if (!VxDrawCopy(resourceManager()->GetDrawingPrograms(), stillness->GetTexture(), scaled->GetTexture(),
            half.width, half.height, std::uint32_t(IsHalfFloatGpuFrame(output)), m_linearSampler.get())
        || !VxRenderSubEffectStep(inflation.get(), scaled.get(), spread.get(),
            [](IVxEffectSettings* step) { step->SetFloatParam(100, 0.5); }))
        return false;
    // In full-size terms the spread of 0.5 at half size reaches as far as 1, and the radius of 25
    // at a quarter as far as 100.
    const CVxComPtr<IVxVideoFrame> reduced = VxHalvedFrame(resourceManager(), spread.get(), 1, m_linearSampler.get());
    return reduced
        && VxRenderSubEffectStepIntoNewFrame(blur.get(), resourceManager(), reduced.get(), reduced.get(),
            [](IVxEffectSettings* step) { step->SetFloatParam(100, 25.0); }, mask);
}

// Takes over the source's centre, pixel aspect ratio and proxy scale; PushFrame reads position and
// aspect from this frame for the copy that it keeps.
CVxComPtr<IVxVideoFrame> CVxCarMotionBlur::RenderScaledCopy(
    std::uint32_t variant, IVxVideoFrame* source, std::uint32_t width, std::uint32_t height)
{
    const SVxImagePosition from = VxFramePosition(source);
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    source->GetPixelAspectRatio(&aspect);
    source->GetProxyScale(&proxy);
    CVxComPtr<IVxVideoFrame> copy;
    VxAllocateGpuFrame(
        resourceManager(), gpuFormatLike(source), { width, height, from.centerX, from.centerY }, aspect, proxy, &copy);
    if (!copy || !source->GetTexture() || !copy->GetTexture()
        || !VxDrawCopy(resourceManager()->GetDrawingPrograms(), source->GetTexture(), copy->GetTexture(), width, height,
            variant, m_linearSampler.get()))
        return {};
    return copy;
}

// Puts all eight frames into one draw, with the uniforms at binding 0 and the textures at 1 to 8.
// The history must hold at least one frame.
bool CVxCarMotionBlur::RenderMaskPass(
    std::uint32_t variant, IVxVideoFrame* mask, const CVxCarMotionBlurContext& history)
{
    // Oldest first; a short history counts its oldest frame again until there are eight.
    std::vector<IVxVideoFrame*> frames;
    for (const CVxComPtr<IVxVideoFrame>& frame : history.history())
        frames.push_back(frame.get());
    // With C the newest, a history of C, B, A is filled up to C, B, A, A, A, A, A, A and turned
    // round below into six times A, then B and C. Right after a reset all eight are the same
    // picture.
    while (frames.size() < CVxCarMotionBlurContext::kHistoryLength)
        frames.push_back(frames.back());
    std::reverse(frames.begin(), frames.end());

    // One quad, chosen by the first texture, serves all eight, since PushFrame makes the copies in
    // the same way.
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, frames[0]->GetTexture());
    const float step[2] = { 1.0f, 1.0f };
    if (!quad || !m_uniforms || !mask->GetTexture()
        || !VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) { writer.WriteVec2(step); }))
        return false;
    SVxGpuDraw draw { m_mask.Get(variant), quad,
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()) } };
    // There are exactly eight frames here, as PushFrame never keeps more, and m_historySamplers
    // has eight entries to match. Raising kHistoryLength alone would run past that array.
    for (std::uint32_t k = 0; k < frames.size(); ++k) {
        if (!m_historySamplers[k])
            return false;
        draw.bindings.push_back(SQelResourceBinding::SampledTexture(
            k + 1, QelStageMaskFragment, frames[k]->GetTexture(), m_historySamplers[k].get()));
    }
    const SVxImagePosition position = VxFramePosition(mask);
    return VxRecordGpuPass(mask->GetTexture(), position.width, position.height, { draw }, false);
}
