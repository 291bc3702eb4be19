/*
 * Places a GPU frame into the output geometry for one moment of a clip's progress. The frame is
 * first made upright, and its size, aspect and proxy scale are then read from that upright copy.
 * From these, either fitTransform or regionTransform computes a mapping, which setTransformParams
 * hands to the 2D transform effect. The result goes out directly or, when the background is to be
 * blurred and part of the output may show it, is composed over a blurred copy of the upright
 * frame.
 */
#include "VxPlaceClipFrame.h"

#include "CVxSourceVideoFrameDesc.h"
#include "SVxImagePosition.h"
#include "VxGpuResizerFlags.h"
#include "VxGpuTransform2DParams.h"
#include "VxLerpRectMapping.h"
#include "VxPixelFormat.h"
#include "VxPlacementEffects_p.h"
#include "VxRotatedRegionRect.h"
#include "VxUprightVideoFrame.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float VxPlacementZoom = 1.1f;
constexpr float VxBackgroundBlurStrength = 64.0f;

SVxPlacementTarget outputTarget(int format, const SVxVideoResolution& geometry)
{
    return { format, { unsigned(std::max(geometry.width, 0)), unsigned(std::max(geometry.height, 0)), 0, 0 },
        geometry.pixelAspectRatio, geometry.proxyScale };
}

float width(const SVxRectF& rect)
{
    return rect.right - rect.left;
}
float height(const SVxRectF& rect)
{
    return rect.top - rect.bottom;
}

// Regions come in normalized coordinates and are turned into the source rectangle's own units, as
// the interpolation works on rectangles in those units.
SVxRectF toSource(const SVxRectF& region, const SVxRectF& source)
{
    return { VxMapNormalizedX(region.left, source), VxMapNormalizedY(region.top, source),
        VxMapNormalizedX(region.right, source), VxMapNormalizedY(region.bottom, source) };
}

// Fit, or fill when the aspects nearly match, zoomed towards or away from 110% with progress.
SVxRectMapping fitTransform(
    const SVxRectF& source, const SVxRectF& destination, const CVxSourceVideoFrameDesc& desc, int mode)
{
    const float sw = width(source), sh = height(source), dw = width(destination), dh = height(destination);
    // The smaller ratio fits the whole source: 1920 x 1080 into 1080 x 1920 gives min(0.5625,
    // 1.78) = 0.5625, with bars above and below.
    float scale = std::min(dw / sw, dh / sh);
    // Filling a nearly matching aspect crops little and leaves no bars.
    if (!(desc.flags & VxSourceFrameKeepFit) && std::fabs(sw / sh - dw / dh) <= 0.05f)
        scale = std::max(dw / sw, dh / sh);
    if (!(desc.flags & VxSourceFrameFreezeAnimation)) {
        // Mode 1 starts at 110% and shrinks to the plain scale as progress goes from 0 to 1; the
        // other mode grows from the plain scale to 110%. With a scale of 0.5, mode 1 runs from
        // 0.55 to 0.5, and both modes pass 0.525 at progress 0.5.
        const float zoomed = VxPlacementZoom * scale;
        scale = mode == 1 ? zoomed + (scale - zoomed) * desc.progress : scale + (zoomed - scale) * desc.progress;
    }
    SVxRectMapping transform;
    transform.scaleX = transform.scaleY = scale;
    transform.centerX = (source.left + source.right) / 2.0f;
    transform.centerY = (source.bottom + source.top) / 2.0f;
    // The offset is the negated centre, so both are zero for a source rectangle centred on the
    // origin.
    transform.offsetX = -transform.centerX;
    transform.offsetY = -transform.centerY;
    // This compares aspects alone, not the scaled size. A source of 1920 x 1080 in 1920 x 1088
    // differs by about 0.013, so it is scaled to fill and still counts as out of bounds.
    transform.outOfBounds = std::fabs(dw / dh - sw / sh) > 0.001f;
    return transform;
}

SVxRectMapping regionTransform(const SVxRectF& source, const SVxRectF& destination, const SVxVideoResolution& geometry,
    const SVxImagePosition& position, const CVxSourceVideoFrameDesc& desc)
{
    // These are copies, so turning them leaves the descriptor's own regions unchanged.
    SVxRectF start = desc.regionStart;
    SVxRectF end = desc.regionEnd;
    if (desc.rotation != 0) {
        const bool mapCentre = desc.flags & VxSourceFrameRotateRegionCentre;
        // Both ends of the move are turned by the same rotation and against the same upright size,
        // which keeps the path between them consistent.
        start
            = VxRotatedRegionRect(geometry, int(position.width), int(position.height), start, desc.rotation, mapCentre);
        end = VxRotatedRegionRect(geometry, int(position.width), int(position.height), end, desc.rotation, mapCentre);
    }
    // A frozen animation is held at progress 0, the start of the move.
    const float progress = desc.flags & VxSourceFrameFreezeAnimation ? 0.0f : desc.progress;
    return VxLerpRectMapping(source, destination, toSource(start, source), toSource(end, source), progress);
}

// The full output is left -1, top 1, right 1, bottom -1. An edge more than 0.001 away from that
// means the visible rectangle does not match the output.
bool coversPart(const SVxRectF& visible)
{
    return std::fabs(visible.left + 1.0f) > 0.001f || std::fabs(visible.top - 1.0f) > 0.001f
        || std::fabs(visible.right - 1.0f) > 0.001f || std::fabs(visible.bottom + 1.0f) > 0.001f;
}

void setTransformParams(IVxEffectSettings* settings, const SVxRectMapping& transform, const float color[4],
    const CVxSourceVideoFrameDesc& desc)
{
    settings->SetColorParam(VxTransform2DBackgroundParam, color);
    settings->SetFloatParam(VxTransform2DScaleXParam, transform.scaleX);
    settings->SetFloatParam(VxTransform2DScaleYParam, transform.scaleY);
    // No rotation is needed, because the frame was made upright before the transform.
    settings->SetFloatParam(VxTransform2DRotationParam, 0.0);
    settings->SetFloatParam(VxTransform2DAnchorXParam, transform.centerX);
    settings->SetFloatParam(VxTransform2DAnchorYParam, transform.centerY);
    settings->SetFloatParam(VxTransform2DTransXParam, transform.offsetX);
    settings->SetFloatParam(VxTransform2DTransYParam, transform.offsetY);
    settings->SetFloatParam(VxTransform2DClipLeftParam, desc.visibleRect.left);
    settings->SetFloatParam(VxTransform2DClipTopParam, desc.visibleRect.top);
    settings->SetFloatParam(VxTransform2DClipRightParam, desc.visibleRect.right);
    settings->SetFloatParam(VxTransform2DClipBottomParam, desc.visibleRect.bottom);
    settings->SetFloatParam(VxTransform2DOpacityParam, desc.opacity);
}

} // namespace

void VxPlaceClipFrame(IVxVideoFrame* frame, const SVxVideoResolution& geometry, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, CVxSourceVideoFrameDesc* desc, IVxVideoFrame** out, bool quality)
{
    *out = nullptr;
    if (!frame || !desc || frame->GetMemoryLocation() != VxMemoryLocationGpu)
        return;
    IVxVideoFrame* madeUpright = nullptr;
    VxUprightVideoFrame(frame, manager, allocator, &madeUpright, quality);
    if (!madeUpright)
        return;
    // The smart pointer takes over the reference from the call above, so each return below
    // releases it.
    const CVxComPtr<IVxVideoFrame> upright(madeUpright);
    const CVxComPtr<IVxVideoEffect> transform2d
        = VxInternalEffect(manager, &IVxVideoEffectResourceManager::GetGpuTransform2D);
    const CVxComPtr<IVxEffectSettings> settings = transform2d ? VxFreshSettings(transform2d.get()) : nullptr;
    // Without the effect the upright frame is handed out unplaced, at its own size.
    if (!settings) {
        VxHandOutFrame(upright.get(), out);
        return;
    }
    SVxImagePosition position {};
    SVxRational par { 1, 1 };
    SVxRational proxy { 1, 1 };
    upright->GetImagePosition(&position);
    upright->GetPixelAspectRatio(&par);
    upright->GetProxyScale(&proxy);
    const SVxRectF source = VxImageRectWithAspect(position, par, proxy);
    // Half-float input is placed in a half-float target, so its range is not cut to 8 bits.
    const bool halfFloat = upright->GetPixelFormat() == VxPixelFormatTextureRGBA16F;
    const SVxPlacementTarget target
        = outputTarget(halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8, geometry);
    const SVxImagePosition& outputPosition = target.position;
    const SVxRectF destination = VxImageRectWithAspect(outputPosition, geometry.pixelAspectRatio, geometry.proxyScale);

    // This changes the caller's descriptor, and it has to come before placementMode is read for
    // the mapping and the quality.
    if ((desc->flags & VxSourceFrameNoRegion) && desc->placementMode > 1)
        desc->placementMode = 0;
    const SVxRectMapping placement = desc->placementMode == 2
        ? regionTransform(source, destination, geometry, position, *desc)
        : fitTransform(source, destination, *desc, desc->placementMode);
    bool highQuality = desc->placementMode != 2;

    // The blur costs extra targets and renders, so it is made just when the aspects differ or the
    // visible rectangle is partial.
    const bool blurBehind = desc->backgroundMode == 1 && (placement.outOfBounds || coversPart(desc->visibleRect));
    // Black at 0.2 opacity takes the place of the background colour, so the blurred copy shows
    // through slightly darkened.
    const float veil[4] = { 0.0f, 0.0f, 0.0f, 0.2f };
    if (halfFloat)
        settings->SetSdrToHdrRgbGain(desc->halfFloatValue);
    setTransformParams(settings.get(), placement, blurBehind ? veil : desc->backgroundColor, *desc);
    const CVxComPtr<IVxVideoFrame> placed = VxAllocateTarget(allocator, target);
    if (!placed) {
        VxHandOutFrame(upright.get(), out);
        return;
    }
    const double sourceArea = double(position.width) * double(position.height);
    const double outputArea = double(outputPosition.width) * double(outputPosition.height);
    // The base flags are 0, so a nonzero result means that shrinking calls for extra filtering; it
    // turns multisampling on for a moving region too.
    if (VxShrinkRenderFlags(0, quality, sourceArea, outputArea) != 0)
        highQuality = true;
    settings->SetBooleanParam(VxTransform2DMultisampleParam, highQuality);
    IVxVideoFrame* input = upright.get();
    // On a failed render out stays null; the upright frame is not used as a fallback here.
    if (transform2d->Render(&input, 1, placed.get(), settings.get(), nullptr, 1) != VxResultSuccess)
        return;
    if (!blurBehind) {
        VxHandOutFrame(placed.get(), out);
        return;
    }
    // input is still the upright frame, so the blurred background has the same orientation as the
    // placed one.
    VxComposeOverBlur(input, placed.get(), target, VxGpuResizerFitMode | VxGpuResizerFillByAmount,
        VxBackgroundBlurStrength, manager, allocator, out);
}
