#include "TNNewItemFit.h"

#include "CTNItemTransform.h"
#include "CTNTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "TNItemWrappers.h"
#include "VxFillModeScale.h"

#include <algorithm>
#include <cmath>

namespace {

// The 16:9 frame of the default timeline; any 16:9 frame gives the same scale.
constexpr double kWideWidth = 1280;
constexpr double kWideHeight = 720;

// A scale this near 1 is the float noise of a 16:9 frame or of a scene of the frame's shape.
constexpr double kSameSize = 1e-6;

// The scale in the item's scene units that draws it as the 16:9 frame fitted into this one draws
// it: the factor the 16:9 frame gives its scene, times the fit, over the factor this frame gives it.
// 1 when the scene or the frame has no size.
double scaleForFrame(
    const CVxString& fillMode, double sceneWidth, double sceneHeight, const SVxProjVideoSettings& frame)
{
    if (!(sceneWidth > 0) || !(sceneHeight > 0) || frame.width == 0 || frame.height == 0
        || frame.pixelAspectRatio.den == 0)
        return 1;
    const double here = VxFillModeScale(fillMode, sceneWidth, sceneHeight, frame);
    if (!(here > 0))
        return 1;
    SVxProjVideoSettings wide = frame;
    wide.width = std::uint32_t(kWideWidth);
    wide.height = std::uint32_t(kWideHeight);
    const double fit = std::min(frame.width / kWideWidth, frame.height / kWideHeight);
    return fit * VxFillModeScale(fillMode, sceneWidth, sceneHeight, wide) / here;
}

bool keepsItsSize(double k)
{
    return std::abs(k - 1) < kSameSize;
}

bool hasPlaceInFrame(const CVxProjCaption* caption)
{
    return caption && caption->captionEffect() && !caption->isPanoramic();
}

double captionScaleForFrame(const CVxProjCaption& caption, const SVxProjVideoSettings& frame)
{
    const SVxTextTrackDesc& scene = caption.styleInfo();
    const double k
        = scaleForFrame(caption.captionEffect()->getMenuParam("Fill Mode"), scene.sceneWidth, scene.sceneHeight, frame);
    return keepsItsSize(k) ? 1 : k;
}

void fitCaption(CVxProjCaption* caption, const SVxProjVideoSettings& frame)
{
    if (!hasPlaceInFrame(caption))
        return;
    const double k = captionScaleForFrame(*caption, frame);
    if (k == 1)
        return;
    CTNItemTransform(*caption).writeScaled(k);
    // The render resolution follows the largest scale keyframe.
    caption->updateCaptionScaleFactor();
}

// The compound caption's scene is its first item's, always covering the frame.
void fitCompoundCaption(CVxProjCompoundCaption* compound, const SVxProjVideoSettings& frame)
{
    if (!compound || compound->items().empty())
        return;
    const SVxTextTrackDesc& scene = compound->items().front().styleInfo;
    const double k = scaleForFrame(CVxString::fromLatin1("Pan And Scan"), scene.sceneWidth, scene.sceneHeight, frame);
    if (!keepsItsSize(k))
        CTNItemTransform(*compound).writeScaled(k);
}

void fitSticker(CVxProjAnimatedSticker* sticker, const SVxProjVideoSettings& frame)
{
    if (!sticker || !sticker->stickerEffect() || sticker->isPanoramic())
        return;
    const SVxAnimatedStickerInfo& scene = sticker->stickerInfo();
    const double k = scaleForFrame(
        sticker->stickerEffect()->getMenuParam("Fill Mode"), scene.sceneWidth, scene.sceneHeight, frame);
    if (!keepsItsSize(k))
        CTNItemTransform(*sticker).writeScaled(k);
}

} // namespace

namespace TNNewItemFit {

void fitToFrame(const CTNTimeline& timeline, CTNTimelineCaption& caption)
{
    fitCaption(sdkOf(caption), timeline.getVideoResolution());
}

void fitToFrame(const CTNTimeline& timeline, CTNTimelineCompoundCaption& compound)
{
    fitCompoundCaption(sdkOf(compound), timeline.getVideoResolution());
}

void fitToFrame(const CTNTimeline& timeline, CTNTimelineSticker& sticker)
{
    fitSticker(sdkOf(sticker), timeline.getVideoResolution());
}

void fitToFrame(const CTNTimeline& timeline, CTNTrackCaption& caption)
{
    fitCaption(sdkOf(caption), timeline.getVideoResolution());
}

void fitToFrame(const CTNTimeline& timeline, CTNTrackCompoundCaption& compound)
{
    fitCompoundCaption(sdkOf(compound), timeline.getVideoResolution());
}

void fitToFrame(const CTNTimeline& timeline, CTNTrackSticker& sticker)
{
    fitSticker(sdkOf(sticker), timeline.getVideoResolution());
}

STNNewCaptionPlace newCaptionPlace(const CTNTimeline& timeline, const CTNTimelineCaption& caption)
{
    const CVxProjCaption* sdk = sdkOf(caption);
    if (!hasPlaceInFrame(sdk))
        return {};
    const double k = captionScaleForFrame(*sdk, timeline.getVideoResolution());
    const CTNItemTransform kept(*sdk);
    // The parameters hold scene units; the canvas takes them by the caption's factor.
    const double factor = sdk->scaleFactor();
    STNNewCaptionPlace place;
    place.scale = kept.newItemValueScaled("Caption ScaleX", k);
    place.translation = CVxPointF { float(kept.newItemValueScaled("Caption TransX", k) * factor),
        float(kept.newItemValueScaled("Caption TransY", k) * factor) };
    return place;
}

} // namespace TNNewItemFit
