/*
 * Hides small dark spots by blending a blurred copy of the picture over the input through a mask
 * of small edge blobs. RenderEffect has RenderMasks build the blurred copy and the mask at a
 * reduced working size, then hands both with the full-size input to the blend sub-effect.
 * RenderMasks chains the GPU steps DrawEdges and Inflate with FilterSpots, which works in host
 * memory. The sub-effects, samplers and uniform buffer come from InitGpuObjects and last until
 * ReleaseRenderer. A failing step gives a negative result, and the output then receives the input
 * picture.
 */
#include "CVxFreckleEffect_p.h"

#include "CVxSharedDrawPrograms.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxImagePlanes.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxDownloadVideoFrame.h"
#include "VxFilterMaskComponents.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxSubEffectStep_p.h"
#include "VxUndrawnOutput_p.h"
#include "VxUploadVideoFrameToGpu.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>

namespace {

// InitGpuObjects pairs these names with m_subEffects by index, so their order has to match
// ESubEffect. A swapped pair would run the wrong effect with the other one's parameters.
constexpr const char* kFreckleSubEffectNames[] = { "surface blur", "inflation", "blend with mask" };
// The block DrawEdges writes: one vec2 (8 bytes) and two floats (4 each).
constexpr std::int32_t kFreckleUniformBytes = 16;
// The upper limit for the short side in pixels; smaller pictures keep their own size.
constexpr std::uint32_t kFreckleWorkingSide = 540;

} // namespace

// Returns an empty list when the short side is 540 or less, so the caller works on the input
// directly. 3840x2160 gives 1920x1080 by halving, then 960x540 by the direct rescale.
std::vector<SVxImagePosition> CVxFreckleEffect::WorkingSizes(std::uint32_t width, std::uint32_t height)
{
    std::vector<SVxImagePosition> sizes;
    std::uint32_t w = width;
    std::uint32_t h = height;
    std::uint32_t shortSide = std::min(w, h);
    while (shortSide > kFreckleWorkingSide) {
        // A short side of 1082 is the first to be halved: it gives 541, which still needs a direct
        // step to 540. At 1081 or less a single rescale does the whole job.
        if (shortSide < 2 * kFreckleWorkingSide + 2) {
            // The product is taken in 64 bits so that a large side times 540 cannot wrap. The
            // short side lands on exactly 540, which ends the loop.
            w = std::max<std::uint32_t>(std::uint32_t(std::uint64_t(w) * kFreckleWorkingSide / shortSide), 1);
            h = std::max<std::uint32_t>(std::uint32_t(std::uint64_t(h) * kFreckleWorkingSide / shortSide), 1);
        } else {
            // Halving happens only from a short side of 1082 up, so its result is at least 541 and
            // never skips below the limit.
            w = std::max<std::uint32_t>(w / 2, 1);
            h = std::max<std::uint32_t>(h / 2, 1);
        }
        sizes.push_back({ w, h, 0, 0 });
        shortSide = std::min(w, h);
    }
    return sizes;
}

bool CVxFreckleEffect::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // Level 0 means no smoothing: the frame at index 0 is passed on and RenderEffect has nothing
    // to add.
    return settings->GetIntParam(100) == 0;
}

void CVxFreckleEffect::PrepareRenderObjects()
{
    if (CVxSharedDrawPrograms* programs = resourceManager()->GetDrawingPrograms())
        programs->GetCopyProgram(2);
    // Builds the 8-bit variant ahead of the first frame. RenderEffect still ensures the variant it
    // needs, so a half-float output gets its pipeline there.
    m_edgePipelines.Ensure(0);
}

VxResult CVxFreckleEffect::InitGpuObjects(CQelContext&)
{
    // These three are not checked here; RenderEffect tests them before each use and falls back to
    // the input picture.
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kFreckleUniformBytes);
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    m_linearSampler = VxTakeClampSampler(0, QelFilterLinear);
    for (std::size_t i = 0; i < m_subEffects.size(); ++i) {
        m_subEffects[i]
            = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), kFreckleSubEffectNames[i]);
        if (!m_subEffects[i])
            return VxResultFailure;
    }
    return VxResultSuccess;
}

void CVxFreckleEffect::ReleaseRenderer()
{
    m_edgePipelines.Release();
    // Once this is empty, RenderEffect takes its failure path until InitGpuObjects has run again.
    m_uniforms.reset();
    m_nearestSampler.reset();
    m_linearSampler.reset();
    for (CVxComPtr<IVxVideoEffect>& effect : m_subEffects)
        effect.reset();
}

VxResult CVxFreckleEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    // Variant 1 is for half-float outputs, 0 for the rest. The output decides because AllocateLike
    // gives the intermediate frames its pixel format.
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_edgePipelines.Ensure(variant);
    CVxComPtr<IVxVideoFrame> blurred;
    CVxComPtr<IVxVideoFrame> spots;
    // Whatever stops the masks, the output shows the input rather than an older picture.
    VxResult result = m_edgePipelines.Get(variant) && m_uniforms && m_nearestSampler && m_linearSampler
        ? RenderMasks(variant, inputs[0], output, settings->GetIntParam(100), &blurred, &spots)
        : VxResultFailure;
    if (result >= 0) {
        IVxEffectSettings* made = nullptr;
        m_subEffects[BlendWithMask]->CreateEffectSettings(&made);
        const CVxComPtr<IVxEffectSettings> blendSettings(made);
        // The order carries the roles: the picture underneath, the layer laid over it, the mask.
        // The last two are at the working size, while the input keeps its full size and detail.
        IVxVideoFrame* blendInputs[] = { inputs[0], blurred.get(), spots.get() };
        result = blendSettings
            ? m_subEffects[BlendWithMask]->Render(blendInputs, 3, output, blendSettings.get(), nullptr, 0)
            : VxResultNullPointer;
    }
    // Also covers a blend that failed after the masks succeeded. The error is still returned,
    // although the output holds a usable picture.
    if (result < 0)
        VxShowInputInstead(inputs[0], output, resourceManager());
    return result < 0 ? result : VxResultSuccess;
}

// Each step reads the frame the one before it drew, so their order is fixed. blurred and spots are
// filled only as far as the steps get, and the caller may use them only when the result is not
// negative.
VxResult CVxFreckleEffect::RenderMasks(std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output,
    std::int32_t level, CVxComPtr<IVxVideoFrame>* blurred, CVxComPtr<IVxVideoFrame>* spots)
{
    CVxComPtr<IVxVideoFrame> source = VxHeldFrame(input);
    // The sizes follow the output, not the input. With no resize step, source stays the input and
    // working stays the output's position.
    SVxImagePosition working = VxFramePosition(output);
    VxResult result = VxResultSuccess;
    for (const SVxImagePosition& size : WorkingSizes(working.width, working.height)) {
        CVxComPtr<IVxVideoFrame> resized;
        if ((result = AllocateLike(output, size, &resized)) < 0)
            return result;
        // Linear filtering averages neighbouring pixels while shrinking, and going down by about
        // half at a time keeps pixels from being skipped.
        if (!VxDrawCopy(resourceManager()->GetDrawingPrograms(), source->GetTexture(), resized->GetTexture(),
                size.width, size.height, variant, m_linearSampler.get()))
            return VxResultFailure;
        // Replaces the hold on the previous step's frame, so the chain keeps no more than the
        // frame being read and the one being drawn.
        source = resized;
        working = size;
    }

    // The edges on skin, closed: spread by 2 and shrunk back.
    CVxComPtr<IVxVideoFrame> edges;
    CVxComPtr<IVxVideoFrame> sobel;
    CVxComPtr<IVxVideoFrame> spread;
    if ((result = AllocateLike(output, working, &edges)) < 0 || (result = AllocateLike(output, working, &sobel)) < 0
        || (result = AllocateLike(output, working, &spread)) < 0)
        return result;
    // Spreading first joins edge pixels with small gaps between them; shrinking by the same radius
    // then brings the outlines back to about their old size. Swapping the two would erase thin
    // edges instead of closing them. Each step draws into a frame of its own because it cannot
    // read the one it writes.
    if (!DrawEdges(variant, source.get(), sobel.get()) || !Inflate(sobel.get(), spread.get(), 2.0f, false)
        || !Inflate(spread.get(), edges.get(), 2.0f, true))
        return VxResultFailure;
    // Neither frame is read again, so both are let go before more are allocated.
    sobel.reset();
    spread.reset();

    if ((result = AllocateLike(output, working, blurred)) < 0)
        return result;
    // The blur reads the resized picture, not the edges: it supplies the colours that replace the
    // spots.
    if (!VxRenderSubEffectStep(
            m_subEffects[SurfaceBlur].get(), source.get(), blurred->get(), [](IVxEffectSettings* blur) {
                blur->SetFloatParam(100, 0.2);
                blur->SetFloatParam(200, 10.0);
            }))
        return VxResultFailure;
    source.reset();

    CVxComPtr<IVxVideoFrame> small;
    if ((result = AllocateLike(output, working, &small)) < 0
        || (result = FilterSpots(edges.get(), level, small.get())) < 0)
        return result;
    edges.reset();
    if ((result = AllocateLike(output, working, spots)) < 0)
        return result;
    // This spread has no matching shrink, so the mask reaches past the outline of each blob and
    // the blend covers its rim too.
    return Inflate(small.get(), spots->get(), 3.5f, false) ? VxResultSuccess : VxResultFailure;
}

// Takes pixel format, pixel aspect ratio and proxy scale from the output and only the size from
// position. The shared format is what lets one pipeline variant draw into all of these frames.
VxResult CVxFreckleEffect::AllocateLike(
    IVxVideoFrame* output, const SVxImagePosition& position, CVxComPtr<IVxVideoFrame>* frame)
{
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    output->GetPixelAspectRatio(&pixelAspectRatio);
    output->GetProxyScale(&proxyScale);
    return VxAllocateGpuFrame(
        resourceManager(), output->GetPixelFormat(), position, pixelAspectRatio, proxyScale, frame);
}

bool CVxFreckleEffect::DrawEdges(std::uint32_t variant, IVxVideoFrame* source, IVxVideoFrame* target)
{
    CQelTexture* texture = source->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, texture);
    const SVxImagePosition position = VxFramePosition(target);
    if (!quad || !target->GetTexture())
        return false;
    // One target pixel in texture coordinates: for 960x540 the steps are 1/960 and 1/540. They
    // match the source's pixels because it has been resized to the same size.
    const float sampleStep[2] = { 1.0f / float(position.width), 1.0f / float(position.height) };
    // The order and types of these writes form the shader's uniform block and fill its 16 bytes
    // exactly, so another value needs a larger kFreckleUniformBytes.
    if (!VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
            writer.WriteVec2(sampleStep);
            writer.WriteFloat(1.0f);
            writer.WriteFloat(0.05f);
        }))
        return false;
    const SVxGpuDraw draw { m_edgePipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, m_nearestSampler.get()),
        } };
    return VxRecordGpuPass(target->GetTexture(), position.width, position.height, { draw }, false);
}

// With shrink false the bright areas grow by radius, with true they are drawn back in. RenderMasks
// uses both for the closing and only the first for the final mask.
bool CVxFreckleEffect::Inflate(IVxVideoFrame* source, IVxVideoFrame* target, float radius, bool shrink)
{
    return VxRenderSubEffectStep(m_subEffects[Inflation].get(), source, target, [&](IVxEffectSettings* inflation) {
        inflation->SetFloatParam(100, radius);
        inflation->SetBooleanParam(200, shrink);
    });
}

// Downloads the edge mask as RGBA, filters it into a second host frame and uploads that into
// spots. Both GPU frames are expected to have the same size, since only the size of spots is used.
VxResult CVxFreckleEffect::FilterSpots(IVxVideoFrame* edges, std::int32_t level, IVxVideoFrame* spots)
{
    IVxVideoFrame* madeHost = nullptr;
    VxResult result = ConvertVideoFrameFormat(edges, resourceManager(), VxPixelFormatRGBA, &madeHost);
    // Wrapped before the result is checked, so the early returns below release it as well. The
    // allocator and the kept frame follow the same pattern.
    const CVxComPtr<IVxVideoFrame> host(madeHost);
    // A call that reports success but delivers nothing becomes a failure, because the caller looks
    // only at the sign.
    if (result < 0 || !host)
        return result < 0 ? result : VxResultFailure;
    IVxVideoFrameAllocator* madeAllocator = nullptr;
    result = resourceManager()->GetHostFrameAllocator(&madeAllocator);
    const CVxComPtr<IVxVideoFrameAllocator> hostAllocator(madeAllocator);
    if (result < 0 || !hostAllocator)
        return result < 0 ? result : VxResultFailure;
    const SVxImagePosition position = VxFramePosition(spots);
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    spots->GetPixelAspectRatio(&pixelAspectRatio);
    spots->GetProxyScale(&proxyScale);
    IVxVideoFrame* madeKept = nullptr;
    result = hostAllocator->AllocateVideoFrame(VxPixelFormatRGBA, position, pixelAspectRatio, proxyScale, 0, &madeKept);
    const CVxComPtr<IVxVideoFrame> kept(madeKept);
    if (result < 0 || !kept)
        return result < 0 ? result : VxResultFailure;
    SVxImagePlanes source;
    SVxImagePlanes target;
    // RGBA keeps all its components in plane 0, so that is the only plane checked. Frames with
    // different row lengths are refused before the filter sees them.
    if (host->GetHostPlanes(&source) < 0 || kept->GetHostPlanes(&target) < 0 || !source.data[0] || !target.data[0]
        || source.lineSize[0] != target.lineSize[0])
        return VxResultFailure;
    // The one place where the level changes the picture: level 2 passes 12, level 1 passes 9.
    VxFilterMaskComponents(&source, &target, VxPixelFormatRGBA, int(position.width), int(position.height), 128, 255, 1,
        level == 2 ? 12 : 9);
    return CopyHostFrameToGpu(kept.get(), resourceManager(), spots);
}
