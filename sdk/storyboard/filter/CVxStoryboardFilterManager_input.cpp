// The image of a track whose source is an external image: upright, panned and zoomed, filtered.
#include "CVxQelTextureVideoFrameWrapper.h"
#include "CVxStoryboardFilterManager.h"
#include "VxLerpRectMapping.h"
#include "VxPixelFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// The parameters of "gpu_transform2d" that place the source region onto the target.
constexpr std::int32_t kScaleX = 100;
constexpr std::int32_t kScaleY = 200;
constexpr std::int32_t kAnchorX = 400;
constexpr std::int32_t kAnchorY = 500;
constexpr std::int32_t kTransX = 600;
constexpr std::int32_t kTransY = 700;

// The largest side a turned or moved frame is given: far beyond any texture, well inside 32 bits.
constexpr double kLargestSide = 1 << 20;

// Clamping comes before the cast because a negative or too large double has no defined unsigned
// value. The fraction is cut off: 719.9 gives 719, 0.3 gives 1 and 5e9 gives 1048576.
unsigned side(double length)
{
    return unsigned(std::clamp(length, 1.0, kLargestSide));
}

// Half-float input keeps its format, so its range is not lost in a turn or a move; every other
// format is drawn into RGBA8.
int outputFormatOf(IVxVideoFrame* frame)
{
    return frame->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? VxPixelFormatTextureRGBA16F
                                                                  : VxPixelFormatTextureRGBA8;
}

// Ignores pixel aspect and proxy scale, so that source and target in a motion are both measured in
// plain pixels.
SVxRectF plainRect(const SVxImagePosition& position)
{
    return VxImageRectWithAspect(position, { 1, 1 }, { 1, 1 });
}

SVxRectF rectOf(IVxVideoFrame* frame)
{
    return VxInputGeometryOfFrame(frame).displayRect;
}

// The region holds left, top, right, bottom as fractions, each mapped into the bounds on its own
// axis.
SVxRectF regionIn(const float region[4], const SVxRectF& bounds)
{
    return { VxMapNormalizedX(region[0], bounds), VxMapNormalizedY(region[1], bounds),
        VxMapNormalizedX(region[2], bounds), VxMapNormalizedY(region[3], bounds) };
}

// The mapping of the source onto the target at progress: a zoom of the fitted source, or the
// move from the start region to the end region.
SVxRectMapping motionMapping(
    const SVxStoryboardImageMotion& motion, const SVxRectF& source, const SVxRectF& target, float progress)
{
    // Every mode from RegionMotion upwards takes this path, so a new zoom mode would need a value
    // below it.
    if (motion.mode >= SVxStoryboardImageMotion::RegionMotion) {
        return VxLerpRectMapping(
            source, target, regionIn(motion.startRegion, source), regionIn(motion.endRegion, source), progress);
    }
    // The smaller ratio shows the whole source inside the target. A 2000x1000 source on a
    // 1000x1000 target has ratios 0.5 and 1, so fit is 0.5 and zoom 0.55. ZoomIn goes from 0.5 to
    // 0.55, with 0.525 halfway, and the other mode runs backwards. The source must have a size, as
    // it is the divisor.
    const float widthRatio = (target.right - target.left) / (source.right - source.left);
    const float heightRatio = (target.top - target.bottom) / (source.top - source.bottom);
    const float fit = widthRatio <= heightRatio ? widthRatio : heightRatio;
    const float zoom = fit * 1.1f;
    SVxRectMapping mapping;
    const float scale = motion.mode == SVxStoryboardImageMotion::ZoomIn ? fit + (zoom - fit) * progress
                                                                        : zoom + (fit - zoom) * progress;
    mapping.scaleX = mapping.scaleY = scale;
    mapping.centerX = (source.left + source.right) * 0.5f;
    mapping.centerY = (source.bottom + source.top) * 0.5f;
    // The offset is the negated anchor, so a source centred at (30, 10) is shifted by (-30, -10),
    // which cancels its own displacement.
    mapping.offsetX = -mapping.centerX;
    mapping.offsetY = -mapping.centerY;
    return mapping;
}

// The bounding moved and stretched as the image's rectangle went from before to after.
SVxRectF followBounding(const SVxRectF& bounding, const SVxRectF& before, const SVxRectF& after)
{
    // Each new edge is expressed as a fraction of the old image and applied to the bounding. With
    // before {-100, 50, 100, -50}, after {-50, 50, 50, -50} and bounding {-2, 1, 2, -1}, the left
    // edge moves by 50/200 of 4 to -1 and the result is {-1, 1, 1, -1}. The old rectangle must not
    // be empty.
    const float width = before.right - before.left;
    const float height = before.top - before.bottom;
    const float boundingWidth = bounding.right - bounding.left;
    const float boundingHeight = bounding.top - bounding.bottom;
    return { bounding.left + (after.left - before.left) / width * boundingWidth,
        bounding.bottom + (after.top - before.bottom) / height * boundingHeight,
        bounding.left + (after.right - before.left) / width * boundingWidth,
        bounding.bottom + (after.bottom - before.bottom) / height * boundingHeight };
}

} // namespace

void CVxStoryboardFilterManager::ApplyInputFilters(const std::vector<CVxStoryboardParamSet*>& elements,
    CVxStoryboardInstanceContextCache* cache, double time, float hdrGain, float pixelsPerUnit,
    const SVxStoryboardResourceFolder& resourceFolder, CQelTexture* texture, const SVxRectF& sceneBounding,
    const SVxRectF* secondRect, const SVxStoryboardImageMotion* imageMotion, CVxComPtr<IVxVideoFrame>* out)
{
    out->reset();
    // The wrapped texture is held as base to the end, because its rectangle is the reference for
    // the bounding. If the wrap fails, out stays null.
    const CVxComPtr<IVxVideoFrame> base = WrapQelTextureAsVideoFrame(texture, { 1, 1 });
    if (!base)
        return;
    CVxComPtr<IVxVideoFrame> current = base;
    if (imageMotion && imageMotion->enabled) {
        // The turn comes before the pan, so that the motion's regions and zoom apply to the
        // upright image. If the turn fails, the chain goes on with the unturned one.
        if (imageMotion->rotation != 0) {
            current->SetDisplayRotation(imageMotion->rotation);
            CVxComPtr<IVxVideoFrame> upright;
            ApplyDisplayRotation(current.get(), &upright);
            if (upright)
                current = upright;
        }
        // A pan or zoom that cannot be drawn leaves the image as it was.
        if (CVxComPtr<IVxVideoFrame> panned = moved(current.get(), *imageMotion, time))
            current = panned;
    }
    SVxRectF bounding = sceneBounding;
    // Comparing pointers tells whether the turn or the motion put a new frame in place. If neither
    // did, the bounding is passed on unchanged. secondRect is never adjusted.
    if (current.get() != base.get())
        bounding = followBounding(sceneBounding, rectOf(base.get()), rectOf(current.get()));
    ApplyFilters(
        elements, cache, time, hdrGain, pixelsPerUnit, resourceFolder, current.get(), bounding, secondRect, out);
}

CVxComPtr<IVxVideoFrame> CVxStoryboardFilterManager::moved(
    IVxVideoFrame* current, const SVxStoryboardImageMotion& motion, double time)
{
    // Written as negations so that NaN is refused too. The height must be positive because it
    // divides the width; a width of 0 is accepted and ends as one pixel.
    if (!(motion.height > 0) || !(motion.width >= 0))
        return nullptr;
    // The width is derived from the height already cut to whole pixels, which keeps the shape. A
    // motion of 5 by 2.5 at 101 pixels per unit gives a height of 252, from 252.5, and a width of
    // 504.
    const unsigned height = side(std::trunc(double(motion.height) * motion.pixelsPerUnit));
    const unsigned width = side(std::trunc(double(motion.width) / motion.height * height));
    const SVxImagePosition targetPosition = { width, height, 0, 0 };
    SVxImagePosition sourcePosition = {};
    current->GetImagePosition(&sourcePosition);
    // A duration of zero or less holds the motion at its start. The quotient is not limited here:
    // 1500 of 3000 gives 0.5, and a time past the duration gives more than 1.
    const float progress = motion.duration > 0 ? float(time / motion.duration) : 0.0f;
    const SVxRectMapping mapping
        = motionMapping(motion, plainRect(sourcePosition), plainRect(targetPosition), progress);

    IVxVideoEffect* found = nullptr;
    if (m_resourceManager)
        m_resourceManager->GetGpuTransform2D(&found);
    const CVxComPtr<IVxVideoEffect> transform(found);
    if (!transform)
        return nullptr;
    IVxEffectSettings* made = nullptr;
    transform->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> settings(made);
    // The target has square pixels and full scale, matching the plain rectangles the mapping was
    // worked out with.
    const CVxComPtr<IVxVideoFrame> frame
        = allocate(m_frameAllocator.get(), outputFormatOf(current), targetPosition, { 1, 1 }, { 1, 1 });
    if (!settings || !frame)
        return nullptr;
    settings->SetFloatParam(kScaleX, mapping.scaleX);
    settings->SetFloatParam(kScaleY, mapping.scaleY);
    settings->SetFloatParam(kAnchorX, mapping.centerX);
    settings->SetFloatParam(kAnchorY, mapping.centerY);
    settings->SetFloatParam(kTransX, mapping.offsetX);
    settings->SetFloatParam(kTransY, mapping.offsetY);
    if (transform->Render(&current, 1, frame.get(), settings.get(), nullptr, 0) < 0)
        return nullptr;
    return frame;
}

void CVxStoryboardFilterManager::ApplyDisplayRotation(IVxVideoFrame* frame, CVxComPtr<IVxVideoFrame>* out)
{
    out->reset();
    const int rotation = frame->GetDisplayRotation();
    // An upright frame is returned as it is with a new reference, so no drawing is spent on it.
    if (rotation == 0) {
        *out = VxComRetain(frame);
        return;
    }
    SVxImagePosition position = {};
    SVxRational aspect = { 1, 1 };
    SVxRational proxyScale = { 1, 1 };
    frame->GetImagePosition(&position);
    frame->GetPixelAspectRatio(&aspect);
    frame->GetProxyScale(&proxyScale);
    SVxImagePosition turned = position;
    // A rotation of 2 keeps the sides; the others swap them. Because the pixel aspect stays on the
    // turned frame, the sides are corrected for it: 1440x1080 with aspect 4:3 shows as 1920x1080
    // and becomes 810x1920, which shows as 1080x1920.
    if (rotation != 2) {
        // An aspect without two positive parts counts as square, which avoids a division by zero.
        const double ratio = aspect.num > 0 && aspect.den > 0 ? double(aspect.num) / aspect.den : 1.0;
        turned.width = side(std::floor(position.height / ratio + 0.5));
        turned.height = side(std::floor(position.width * ratio + 0.5));
    }
    // The turned frame keeps the source's centre, aspect and proxy scale. No settings go to the
    // resizer below, so the rotation can reach it only through the source frame.
    const CVxComPtr<IVxVideoFrame> upright
        = allocate(m_frameAllocator.get(), outputFormatOf(frame), turned, aspect, proxyScale);
    IVxVideoEffect* found = nullptr;
    if (m_resourceManager)
        m_resourceManager->GetGpuResizer(&found);
    const CVxComPtr<IVxVideoEffect> resizer(found);
    // A turned frame that was not drawn would carry whatever its memory held before.
    if (!upright || !resizer || resizer->Render(&frame, 1, upright.get(), nullptr, nullptr, 0) < 0)
        return;
    *out = upright;
}
