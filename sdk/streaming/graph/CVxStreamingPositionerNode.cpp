/*
 * Places one clip's frame within the output resolution. Render tries the routes in a fixed order:
 * the clip's own positioning effect, image motion, no work when the frame already fits, and
 * finally a fit by placement values. A route that returns a frame ends the search, and only a null
 * from the clip's own effect lets the next ones run. The helpers use the clip's callback and input
 * 0 without testing them, because Render has done so before calling.
 */
#include "CVxStreamingPositionerNode_p.h"

#include "CVxEngineClip.h"
#include "CVxEngineTimeline.h"
#include "CVxSourceVideoFrameDesc.h"
#include "CVxStreamingVideoGraph.h"
#include "IVxVideoGraphProcessor.h"
#include "SVxClipCallback.h"
#include "SVxEffectQueryInfo.h"
#include "VxFrameFitting.h"
#include "VxGraphEffectCalls_p.h"
#include "VxGraphModelReads_p.h"
#include "VxPlaceClipFrame.h"
#include "VxVideoEffectHelpers.h"

#include <string>

namespace {

constexpr std::int32_t kImageMedia = 1;
constexpr std::int32_t kRegionPlacement = 2;

SVxRectF rectOf(const float values[4])
{
    return { values[0], values[1], values[2], values[3] };
}

// The share of the clip's effective span that has passed at t: for a span from 1000 to 5000, t =
// 2000 gives 0.25. It is not clamped, so t = 6000 gives 1.25. An empty or reversed span gives 0,
// which avoids a division by zero.
float progressOf(const CVxEngineClip& clip, std::int64_t t)
{
    const std::int64_t length = clip.effectiveEnd - clip.effectiveStart;
    return length > 0 ? float(double(t - clip.effectiveStart) / double(length)) : 0.0f;
}

} // namespace

// The clip is kept as a plain pointer and not owned, so it has to outlive the node.
CVxStreamingPositionerNode::CVxStreamingPositionerNode(CVxStreamingVideoGraph* graph, CVxEngineClip* clip)
    : CVxStreamingEffectNode(graph, 1, "gpu_positioner")
    , m_clip(clip)
{
}

CVxComPtr<IVxVideoFrame> CVxStreamingPositionerNode::Render()
{
    if (!m_clip->clipCallback || !InputFrame(0))
        return nullptr;
    // Clips keep their own sizes in variant size mode: there is nothing to place. Giving nothing
    // here would drop the clip from the frame.
    if (Graph()->IsVariantSizeMode())
        return VxRetainVideoFrame(InputFrame(0));
    const SVxVideoResolution resolution = VxResolutionForProxyAttribute(
        Graph()->Resolution(), Graph()->Timeline(), VxClipAttribute(*m_clip, "videoclip-proxy-scale"));
    std::int64_t filterId = -1;
    // The getter can succeed and still leave -1, which means no own effect, so both conditions are
    // needed.
    if (m_clip->clipCallback->getPropertyFxId(&filterId) && filterId != -1) {
        if (CVxComPtr<IVxVideoFrame> placed = RenderOwnPositioner(filterId, resolution))
            return placed;
    }
    IVxVideoGraphProcessor* processor = Graph()->Processor();
    // Tested before the size shortcut below, since an image or a region of interest may have to
    // move or crop even when its frame already has the output's size.
    if (m_clip->mediaKind == kImageMedia || VxClipAttribute(*m_clip, "videoclip-enable-roi").toBool())
        return PlaceByImageMotion(resolution, processor->effectResourceManager(), processor->gpuFrameAllocator());
    // A frame of the right size that still carries a display rotation has to be drawn, so size
    // alone is not enough.
    if (VxFrameMatchesResolution(InputFrame(0), resolution) && InputFrame(0)->GetDisplayRotation() == 0)
        return VxRetainVideoFrame(InputFrame(0));
    return FitByPlacement(resolution, processor->effectResourceManager(), processor->gpuFrameAllocator());
}

CVxComPtr<IVxVideoFrame> CVxStreamingPositionerNode::RenderOwnPositioner(
    std::int64_t filterId, const SVxVideoResolution& resolution)
{
    IVxVideoFrame* input = InputFrame(0);
    SVxEffectQueryInfo info;
    SVxFilterWindow window;
    // A filter without a record or window here returns the input unplaced, as does a refusal to
    // fill the settings further down. Being non-null, that input ends Render's search. Null is
    // kept for missing settings or a failed draw, after which Render tries the other routes.
    if (!m_clip->clipCallback->getFilterInfo(filterId, &info, true)
        || !VxClipFilterWindow(*m_clip, info, Graph()->StreamTime(), &window))
        return VxRetainVideoFrame(input);
    IVxVideoGraphProcessor* processor = Graph()->Processor();
    const CVxComPtr<IVxVideoEffect> effect = processor->getOrCreateEffectOf(info.instance.get(), info.effectName);
    const CVxComPtr<IVxEffectSettings> settings = VxNewEffectSettings(effect.get());
    if (!settings)
        return nullptr;
    settings->SetTimes(window.renderTime, window.start, window.end);
    settings->SetAspectRatioKind(VxAspectRatioIndexOfTimeline(Graph()->Timeline()));
    if (!m_clip->clipCallback->applyFilterSettings(filterId, settings.get(), true))
        return VxRetainVideoFrame(input);
    if (IsHalfFloatGpuFrame(input))
        settings->SetSdrToHdrRgbGain(Graph()->SdrToHdrGain());
    CVxComPtr<IVxVideoFrame> placed = VxRenderEffectFrame(
        effect.get(), &input, 1, settings.get(), info.effectObject.get(), 0, resolution, kVxGeometryOfResolution);
    if (!placed)
        processor->logOnceFor(
            info.instance.get(), std::string("Failed to render video effect ") + info.effectName.constData());
    return placed;
}

CVxComPtr<IVxVideoFrame> CVxStreamingPositionerNode::PlaceByImageMotion(
    const SVxVideoResolution& resolution, IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* allocator)
{
    SVxClipCallback* callback = m_clip->clipCallback;
    const CVxRefPtr<CVxSourceVideoFrameDesc> desc(new CVxSourceVideoFrameDesc(false, false, false, 0, 0, 0));
    // The image motion getters answer for still images only; a video's region of interest moves
    // between its two regions over the whole frame.
    const bool image = m_clip->mediaKind == kImageMedia;
    desc->placementMode = image ? callback->getImageMotionMode() : kRegionPlacement;
    if (VxClipAttribute(*m_clip, "videoclip-disable-ambiguous-crop").toBool())
        desc->flags |= VxSourceFrameKeepFit;
    if (image && callback->isImageMotionDisabled())
        desc->flags |= VxSourceFrameFreezeAnimation;
    // One call supplies two values: it returns the mode and writes the colour into the descriptor.
    desc->backgroundMode = callback->getPlacementBackground(desc->backgroundColor);
    desc->progress = progressOf(*m_clip, Graph()->StreamTime());
    const CVxVariant opacity = VxClipAttribute(*m_clip, "videoclip-opacity");
    // An unset attribute leaves the descriptor's own opacity in place instead of being converted
    // to a number.
    if (opacity.isValid())
        desc->opacity = float(opacity.toDouble());
    desc->rotation = callback->getExtraRotation();
    // Preset to zero so that both regions have defined values even if the callback writes nothing.
    float start[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    float end[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    callback->getImageMotionROI(start, end);
    desc->regionStart = rectOf(start);
    desc->regionEnd = rectOf(end);
    if (callback->isPlacementFlagSet())
        desc->flags |= VxSourceFrameRotateRegionCentre;
    if (image) {
        // Starts as the range from -1 to 1 on both axes, which stays in force when the callback
        // leaves it alone.
        float visible[4] = { -1.0f, 1.0f, 1.0f, -1.0f };
        callback->getImageRegion(visible);
        desc->visibleRect = rectOf(visible);
    }
    const bool quality = Graph()->Timeline().engineFlags() & kVxHighPrecisionTimeline;
    // Starts as null, so a placement that produces no frame yields a null result.
    IVxVideoFrame* placed = nullptr;
    VxPlaceClipFrame(InputFrame(0), resolution, manager, allocator, desc.get(), &placed, quality);
    return CVxComPtr<IVxVideoFrame>(placed);
}

CVxComPtr<IVxVideoFrame> CVxStreamingPositionerNode::FitByPlacement(
    const SVxVideoResolution& resolution, IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* allocator)
{
    SVxClipCallback* callback = m_clip->clipCallback;
    IVxVideoFrame* input = InputFrame(0);
    SVxFitOptions options;
    // The return value records whether the clip gives its own fill; the offset and amount are
    // written straight into the options.
    options.hasExplicitFill = callback->getPlacementOffset(&options.fillOffset, &options.fillAmount);
    options.disableAmbiguousCrop = VxClipAttribute(*m_clip, "videoclip-disable-ambiguous-crop").toBool();
    const CVxVariant opacity = VxClipAttribute(*m_clip, "videoclip-opacity");
    if (opacity.isValid())
        options.opacity = float(opacity.toDouble());
    options.backgroundMode = callback->getPlacementBackground(options.backgroundColor);
    // The last value passes on whether the input is a half-float frame, while size, pixel aspect
    // ratio and proxy scale come from the output resolution.
    const SVxTargetGeometry target { std::uint32_t(resolution.width), std::uint32_t(resolution.height),
        resolution.pixelAspectRatio, resolution.proxyScale, IsHalfFloatGpuFrame(input) ? 1 : 0 };
    const bool quality = Graph()->Timeline().engineFlags() & kVxHighPrecisionTimeline;
    IVxVideoFrame* placed = nullptr;
    if (FitVideoFrameToGeometry(input, target, manager, allocator, false, options, &placed, quality) < 0)
        return nullptr;
    return CVxComPtr<IVxVideoFrame>(placed);
}
