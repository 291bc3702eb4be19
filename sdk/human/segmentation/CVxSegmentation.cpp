/*
 * Obtains a segmentation mask for the input from a detector and writes either that mask or the
 * input multiplied by it to the output. A host-memory copy of the picture goes to DetectMask, the
 * grey result becomes a texture in UploadMask, and Refine cleans its edges with the guided filter
 * for type 1 or the smoothing sub-effect for the other types. DrawMask then fills the output, and
 * DrawCutOut relies on finding the mask there. The filter's history and the smoothing context
 * carry state from frame to frame. When a step cannot deliver, the input is shown and failure
 * returned.
 */
#include "CVxSegmentation_p.h"

#include "CQelContext.h"
#include "CVxHumanDetectorManager.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "CVxSegmentationContext_p.h"
#include "IVxHumanDetector.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "QelTextureFormat.h"
#include "SVxFrameGeometry.h"
#include "SVxHumanDetectionData.h"
#include "SVxHumanDetectionRequest.h"
#include "SVxImagePlanes.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxDownloadVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxVideoEffectHelpers.h"

namespace {

constexpr std::int32_t kSegmentationHostNv21 = 5;
constexpr std::int32_t kSegmentationGray8 = 7;
constexpr std::int32_t kSegmentationRgba8Texture = 13;
constexpr std::int32_t kSegmentationHalfFloatTexture = 14;
// The same 384 x 192 as the working grid of CVxGuideFilter, so guide and mask reach it with one
// pixel to a cell; change both together.
constexpr std::uint32_t kSegmentationSkyColumns = 384;
constexpr std::uint32_t kSegmentationSkyRows = 192;

SVxGpuPassProgram segmentationCopyProgram()
{
    // Every channel becomes the input times the mask's alpha already in the output.
    SVxGpuPassProgram program = VxQuadPassProgram("CopyTexture2DCommon.frag.zvc");
    program.blend.enable = true;
    // An input of 0.8 over a mask alpha of 0.25 becomes 0.8 x 0.25 = 0.2, and an opaque input's
    // alpha becomes 0.25, so the colours come out premultiplied.
    program.blend.colorSrcFactor = program.blend.alphaSrcFactor = QelBlendDstAlpha;
    program.blend.colorDstFactor = program.blend.alphaDstFactor = QelBlendZero;
    return program;
}

SVxGpuPassProgram segmentationMaskProgram(bool inverted)
{
    // Inverted: drawn over a target cleared to one, which keeps one minus the mask.
    SVxGpuPassProgram program = VxQuadPassProgram("SegmentationCopy.frag.zvc");
    program.blend.enable = inverted;
    program.blend.colorSrcFactor = program.blend.alphaSrcFactor = QelBlendOne;
    program.blend.colorDstFactor = program.blend.alphaDstFactor = QelBlendOne;
    // Destination minus source: a mask value of 0.3 over the cleared 1 leaves 0.7. Alpha is
    // treated alike, because the cut-out reads it from there.
    program.blend.colorOperation = program.blend.alphaOperation = QelBlendReverseSubtract;
    return program;
}

// The position starts zeroed, so a frame that reports nothing yields an empty size, which
// UploadMask rejects.
SVxImagePosition segmentationPositionOf(IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    return position;
}

} // namespace

// DrawMask picks index 1 for an inverted mask and 0 otherwise.
CVxSegmentation::CVxSegmentation()
    : m_copy(segmentationCopyProgram())
    , m_mask { CVxGpuPipelineVariants(segmentationMaskProgram(false)),
        CVxGpuPipelineVariants(segmentationMaskProgram(true)) }
{
}

CVxSegmentation::~CVxSegmentation() = default;

bool CVxSegmentation::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // RenderEffect repeats this test with the same menu value, before it converts a frame.
    return !m_modelNotice.modelLoaded(
        name(), creationFlag() != 0, VxDetectionModel::ofSegmentType(settings->GetMenuParam(100)));
}

// Builds ahead what a plain 8-bit render uses, to spare the first frame the work. The inverted and
// half-float pipelines wait for EnsurePrograms, and Refine asks again for filter stages still
// missing.
void CVxSegmentation::PrepareRenderObjects()
{
    m_copy.Ensure(0);
    m_mask[0].Ensure(0);
    m_guideFilter.BuildPipelines();
}

VxResult CVxSegmentation::InitGpuObjects(CQelContext&)
{
    m_mirror = VxCreateDynamicBuffer(QelBufferUniform, sizeof(std::int32_t));
    m_nearest = VxTakeClampSampler(0, QelFilterNearest);
    m_linear = VxTakeClampSampler(1, QelFilterLinear);
    // An id of -1 means nothing has been reserved yet. An id kept through ReleaseRenderer is not
    // requested again here; DetectMask does that once it finds the detector not ready.
    if (m_detectorId == -1)
        CVxHumanDetectorManager::requestDetector(creationFlag(), m_detectorId, 0);
    // The refinements need all three sub-effects and temporary frames.
    const char* names[] = { "tangent field", "gaussian blur", "seg mask smoothing" };
    m_hasSubEffects = true;
    for (const char* name : names) {
        CVxComPtr<IVxVideoEffect> sub = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), name);
        // The first two sub-effects are only probed and then dropped; their absence still fails
        // the initialisation.
        m_hasSubEffects = m_hasSubEffects && sub;
        // Comparing pointers is enough, as name is copied from this very array.
        if (sub && name == names[2])
            m_smoothing = sub;
    }
    // The allocator is a probe as well: it is let go at the end of this method, and Temporary goes
    // through the resource manager.
    CVxComPtr<IVxVideoFrameAllocator> allocator;
    IVxVideoFrameAllocator* found = nullptr;
    if (resourceManager()->GetGpuFrameAllocator(&found) >= 0)
        allocator.reset(found);
    if (!m_hasSubEffects || !allocator)
        return VxResultFailure;
    // Masks from before this initialisation must not be blended into the first new ones.
    m_guideFilter.ResetHistory();
    return VxResultSuccess;
}

void CVxSegmentation::ReleaseRenderer()
{
    m_copy.Release();
    for (CVxGpuPipelineVariants& mask : m_mask)
        mask.Release();
    m_mirror.reset();
    m_nearest.reset();
    m_linear.reset();
    m_smoothing.reset();
    m_smoothingSettings.reset();
    // Settings and context were created by the smoothing effect, so they go with it; Refine makes
    // new ones, which starts the history afresh.
    m_smoothingContext.reset();
    m_guideFilter.ReleaseResources();
    // The id stays, so that the next render finds the entry not ready and reserves it again.
    if (m_detectorId != -1)
        CVxHumanDetectorManager::releaseDetector(creationFlag(), m_detectorId, false);
}

// Tries all three pipelines before judging them, and also answers for the mirror buffer and
// samplers, so the draw methods can use these without checks of their own.
bool CVxSegmentation::EnsurePrograms(std::uint32_t variant)
{
    m_copy.Ensure(variant);
    m_mask[0].Ensure(variant);
    m_mask[1].Ensure(variant);
    return m_copy.Get(variant) && m_mask[0].Get(variant) && m_mask[1].Get(variant) && m_mirror && m_nearest && m_linear;
}

VxResult CVxSegmentation::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    IVxVideoFrame* input = inputs[0];
    SRenderParams params;
    params.segmentType = std::int32_t(settings->GetMenuParam(100));
    params.inverse = settings->GetBooleanParam(200);
    params.outputMask = settings->GetBooleanParam(300);
    params.detectInterval = settings->GetIntParam(400);
    params.imagePosition = segmentationPositionOf(output);
    output->GetPixelAspectRatio(&params.pixelAspectRatio);
    output->GetProxyScale(&params.proxyScale);
    // The variant selects the pipelines and, through outputPixelFormat, the format of the
    // temporary frames, so the two agree.
    params.variant = std::uint32_t(IsHalfFloatGpuFrame(output) ? 1 : 0);
    params.outputPixelFormat = params.variant ? kSegmentationHalfFloatTexture : kSegmentationRgba8Texture;
    // Fills the output and still reports failure, so the caller learns that no mask was applied.
    const auto showInput = [&] {
        VxShowInputInstead(input, output, resourceManager());
        return VxResultFailure;
    };
    // The output always holds a picture: the input where no mask can be drawn.
    auto* held = dynamic_cast<CVxSegmentationContext*>(context);
    if (!EnsurePrograms(params.variant) || !held)
        return showInput();
    // Nothing to detect with: no frame is converted for a detector that cannot run.
    if (!m_modelNotice.modelLoaded(name(), creationFlag() != 0, VxDetectionModel::ofSegmentType(params.segmentType)))
        return showInput();

    // A detection frame already in the context saves the conversion; otherwise the input is
    // converted here.
    CVxComPtr<IVxVideoFrame> detectionFrame = held->DetectionFrame();
    if (!detectionFrame) {
        IVxVideoFrame* converted = nullptr;
        if (ConvertVideoFrameFormat(input, resourceManager(), kSegmentationHostNv21, &converted) < 0 || !converted)
            return showInput();
        detectionFrame.reset(converted);
    }
    const CVxComPtr<IVxVideoFrame> hostMask = DetectMask(detectionFrame.get(), params);
    CVxComPtr<IVxVideoFrame> mask = hostMask ? UploadMask(hostMask.get()) : CVxComPtr<IVxVideoFrame>();
    if (!mask)
        return showInput();
    mask = Refine(input, mask, params);
    // Inversion is applied at this last draw, so detection and refinement work on the plain mask.
    // With outputMask set, what this draw leaves is the final picture.
    if (!mask || !DrawMask(mask.get(), params, output, params.inverse, false))
        return showInput();
    if (!params.outputMask && !DrawCutOut(input, params, output))
        return showInput();
    return VxResultSuccess;
}

CVxComPtr<IVxVideoFrame> CVxSegmentation::DetectMask(IVxVideoFrame* detectionFrame, const SRenderParams& params)
{
    const bool selector = creationFlag();
    // Covers both the first use and a return after ReleaseRenderer, which gives the detector back
    // but keeps its id.
    if (m_detectorId == -1 || !CVxHumanDetectorManager::isDetectorReady(selector, m_detectorId))
        CVxHumanDetectorManager::requestDetector(selector, m_detectorId, 0);
    // The type is used below as a shift count and as an index into the masks, so values outside 0
    // to 2 must stop here.
    if (params.segmentType < 0 || params.segmentType > 2)
        return {};
    // Type 1 needs a different detector feature from types 0 and 2, which share one.
    const std::uint64_t feature = params.segmentType == 1 ? 0x4000 : 0x100;
    IVxHumanDetector* detector = nullptr;
    // Takes the first of three detectors that has the feature. The loop can also run out while
    // holding one without it, hence the second test after it.
    for (int index = 0; index < 3; ++index) {
        detector = CVxHumanDetectorManager::detectorFor(m_detectorId, index, selector, false);
        if (detector && (detector->enabledFeatures() & feature))
            break;
    }
    if (!detector || !(detector->enabledFeatures() & feature))
        return {};
    SVxHumanDetectionRequest request;
    // Types 0, 1 and 2 give the bits 1, 2 and 4, so a single mask is requested.
    request.segmentationBits = std::uint64_t(1) << params.segmentType;
    request.segmentationParam = params.detectInterval;
    SVxHumanDetectionData result;
    detector->detectAll(result, detectionFrame, request);
    // The result is local to this call, so the frame is returned in a holder of its own.
    return VxHeldFrame(result.masks[std::size_t(params.segmentType)].frame());
}

CVxComPtr<IVxVideoFrame> CVxSegmentation::UploadMask(IVxVideoFrame* mask)
{
    // A grey mask becomes a luminance texture, read as (L, L, L, 1).
    const SVxImagePosition position = segmentationPositionOf(mask);
    SVxImagePlanes planes;
    // The upload reads one byte per pixel from the first plane, so another format, an empty size
    // or a missing plane gives null.
    if (mask->GetPixelFormat() != kSegmentationGray8 || position.width == 0 || position.height == 0
        || mask->GetHostPlanes(&planes) < 0 || !planes.data[0])
        return {};
    CQelContext* context = CQelContext::GetCurrent();
    CVxRefPtr<CQelTexture> texture(context->CreateTexture(
        QelFormatLuminance8, { std::int32_t(position.width), std::int32_t(position.height) }, 1, 0));
    // The line size is passed along because host rows may be padded: 250 pixels can occupy 256
    // bytes.
    if (!texture || !texture->IsValid()
        || !context->UploadTextureImage(
            texture.get(), planes.data[0], planes.lineSize[0], 0, 0, position.width, position.height, 0, 0))
        return {};
    SVxRational pixelAspectRatio { 1, 1 };
    mask->GetPixelAspectRatio(&pixelAspectRatio);
    return CVxComPtr<IVxVideoFrame>(
        new CVxQelTextureVideoFrameWrapper(texture.get(), kSegmentationGray8, pixelAspectRatio, { 1, 1 }, 0));
}

// Makes a frame in the output's format, so that the pipelines of params.variant can draw into it;
// null when the allocation fails.
CVxComPtr<IVxVideoFrame> CVxSegmentation::Temporary(const SVxImagePosition& position, const SRenderParams& params)
{
    CVxComPtr<IVxVideoFrame> frame;
    VxAllocateGpuFrame(
        resourceManager(), params.outputPixelFormat, position, params.pixelAspectRatio, params.proxyScale, &frame);
    return frame;
}

// Returns the improved mask, or the one it was given when the refinement is unavailable. Null
// means that temporary frames could not be allocated, and RenderEffect then shows the input.
CVxComPtr<IVxVideoFrame> CVxSegmentation::Refine(
    IVxVideoFrame* input, CVxComPtr<IVxVideoFrame> mask, const SRenderParams& params)
{
    if (params.segmentType == 1) {
        if (!m_guideFilter.EnsureResources())
            return mask;
        m_guideFilter.BuildPipelines();
        SVxImagePosition small = params.imagePosition;
        small.width = kSegmentationSkyColumns;
        small.height = kSegmentationSkyRows;
        const CVxComPtr<IVxVideoFrame> guide = Temporary(small, params);
        const CVxComPtr<IVxVideoFrame> shrunk = Temporary(small, params);
        if (!guide || !shrunk)
            return {};
        // The guide is the input's blue channel.
        DrawMask(input, params, guide.get(), false, false);
        DrawMask(mask.get(), params, shrunk.get(), false, false);
        // The refined texture belongs to the filter and is overwritten by its next call, so the
        // frame wrapped around it must be drawn before then, as RenderEffect does.
        CQelTexture* refined = m_guideFilter.Refine(guide->GetTexture(), shrunk->GetTexture());
        if (!refined)
            return mask;
        SVxRational pixelAspectRatio { 1, 1 };
        mask->GetPixelAspectRatio(&pixelAspectRatio);
        return CVxComPtr<IVxVideoFrame>(
            new CVxQelTextureVideoFrameWrapper(refined, params.outputPixelFormat, pixelAspectRatio, { 1, 1 }, 0));
    }
    if (!m_smoothing)
        return mask;
    // Created once and kept, because the context holds the previous mask; a new one for each frame
    // would leave nothing to blend with.
    if (!m_smoothingSettings) {
        IVxEffectSettings* made = nullptr;
        if (m_smoothing->CreateEffectSettings(&made) >= 0)
            m_smoothingSettings.reset(made);
        IVxEffectContext* madeContext = nullptr;
        if (m_smoothing->CreateEffectContext(false, &madeContext) >= 0)
            m_smoothingContext.reset(madeContext);
    }
    if (!m_smoothingSettings || !m_smoothingContext)
        return mask;
    // True makes the smoothing dilate before it erodes, which suits a light shape on black.
    m_smoothingSettings->SetBooleanParam(100, true);
    // An interval of 0 gives 2, which blends with the previous mask; an interval of 3 gives 1,
    // which smooths the current mask alone.
    m_smoothingSettings->SetIntParam(200, params.detectInterval <= 0 ? 2 : 1);
    const SVxImagePosition position = segmentationPositionOf(mask.get());
    const CVxComPtr<IVxVideoFrame> copy = Temporary(position, params);
    CVxComPtr<IVxVideoFrame> smoothed = Temporary(position, params);
    if (!copy || !smoothed)
        return {};
    // Brings the grey upload into the output's pixel format, so the sub-effect gets input and
    // output of one kind.
    CopyGpuVideoFrame(mask.get(), copy.get(), resourceManager());
    IVxVideoFrame* smoothingInputs[] = { copy.get() };
    m_smoothing->Render(smoothingInputs, 1, smoothed.get(), m_smoothingSettings.get(), m_smoothingContext.get(), 0);
    return smoothed;
}

bool CVxSegmentation::DrawMask(
    IVxVideoFrame* source, const SRenderParams& params, IVxVideoFrame* target, bool inverted, bool mirror)
{
    CQelTexture* from = source->GetTexture();
    CQelTexture* to = target->GetTexture();
    if (!from || !to)
        return false;
    const std::int32_t mirrorX = mirror ? 1 : 0;
    m_mirror->UploadData(0, &mirrorX, sizeof(mirrorX));
    // At equal sizes pixels map one to one and nearest sampling keeps them exact. Scaling, such as
    // 896 x 448 to 1920 x 1080, needs linear sampling to avoid blocky edges.
    const bool sameSize
        = from->GetSize().width == to->GetSize().width && from->GetSize().height == to->GetSize().height;
    const SVxGpuDraw draw { m_mask[inverted ? 1 : 0].Get(params.variant),
        VxStandardQuad(resourceManager()->GetDrawingPrograms(), params.variant, from),
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_mirror.get()),
            SQelResourceBinding::SampledTexture(
                1, QelStageMaskFragment, from, sameSize ? m_nearest.get() : m_linear.get()) } };
    const std::uint32_t width = std::uint32_t(to->GetSize().width);
    const std::uint32_t height = std::uint32_t(to->GetSize().height);
    if (!inverted)
        return VxRecordGpuPass(to, width, height, { draw }, false);
    const float one[4] = { 1, 1, 1, 1 };
    // The inverted pipeline subtracts from what the target holds, so the fill with ones has to
    // come first and the pass must keep it.
    VxFillGpuFrame(target, one);
    return VxRecordGpuPassOver(to, width, height, { draw });
}

// Must follow DrawMask on the same output, whose alpha is the factor for the input.
bool CVxSegmentation::DrawCutOut(IVxVideoFrame* input, const SRenderParams& params, IVxVideoFrame* output)
{
    CQelTexture* from = input->GetTexture();
    CQelTexture* to = output->GetTexture();
    if (!from || !to)
        return false;
    const SVxGpuDraw draw { m_copy.Get(params.variant),
        VxStandardQuad(resourceManager()->GetDrawingPrograms(), params.variant, from),
        { SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, from, m_nearest.get()) } };
    // The pass draws over the existing content; clearing it would lose the mask before the blend
    // reads it.
    return VxRecordGpuPassOver(to, params.imagePosition.width, params.imagePosition.height, { draw });
}
