/*
 * Renders a frame into a reference image whose size is first cut down to what the output geometry
 * can show. VxReferenceImageResolution works out that size and its proxy scale, and
 * VxFillReferenceImage allocates a target of that shape and fills it by the mode in the
 * descriptor. The resize mode needs one stretch, the colour mode one transform over a colour, and
 * the blur mode a transform over transparency followed by a composition over a blurred copy.
 */
#include "VxFillReferenceImage.h"

#include "CVxMessageLogger.h"
#include "CVxSourceVideoFrameDesc.h"
#include "SVxImagePosition.h"
#include "VxGpuResizerFlags.h"
#include "VxGpuTransform2DParams.h"
#include "VxPixelFormat.h"
#include "VxPlacementEffects_p.h"
#include "VxUprightVideoFrame.h"

#include <algorithm>

namespace {

constexpr int VxFillColor = 0;
constexpr int VxFillBlur = 1;
constexpr int VxFillResize = 2;
constexpr double VxLargestRegionArea = 3840.0 * 2160.0;

double referenceArea(const SVxImagePosition& position)
{
    return double(position.width) * double(position.height);
}

SVxPlacementTarget referenceTarget(int format, const CVxSourceVideoFrameDesc& desc, const SVxVideoResolution& geometry)
{
    const SVxVideoResolution reference
        = VxReferenceImageResolution(desc.referenceWidth, desc.referenceHeight, geometry);
    return { format, { unsigned(reference.width), unsigned(reference.height), 0, 0 }, reference.pixelAspectRatio,
        reference.proxyScale };
}

bool transformInto(IVxVideoFrame* frame, IVxVideoFrame* output, const float color[4], std::int32_t flags,
    IVxVideoEffectResourceManager* manager)
{
    const CVxComPtr<IVxVideoEffect> transform2d
        = VxInternalEffect(manager, &IVxVideoEffectResourceManager::GetGpuTransform2D);
    const CVxComPtr<IVxEffectSettings> settings = transform2d ? VxFreshSettings(transform2d.get()) : nullptr;
    if (!settings)
        return false;
    // Just the background is set here; scale, position and the rest stay as the fresh settings
    // have them.
    settings->SetColorParam(VxTransform2DBackgroundParam, color);
    return transform2d->Render(&frame, 1, output, settings.get(), nullptr, flags) == VxResultSuccess;
}

} // namespace

SVxVideoResolution VxReferenceImageResolution(
    std::int32_t referenceWidth, std::int32_t referenceHeight, const SVxVideoResolution& geometry)
{
    // Starting from a copy carries over the fields of geometry that are not overwritten below.
    SVxVideoResolution reference = geometry;
    reference.width = referenceWidth;
    reference.height = referenceHeight;
    reference.pixelAspectRatio = { 1, 1 };
    reference.proxyScale = { 1, 1 };
    // Clamping at 0 stops a negative size from turning into a huge unsigned one.
    const SVxImagePosition outputPosition { unsigned(std::max(geometry.width, 0)),
        unsigned(std::max(geometry.height, 0)), 0, 0 };
    const SVxRectF shown = VxImageRectWithAspect(outputPosition, geometry.pixelAspectRatio, geometry.proxyScale);
    SVxImagePosition region { unsigned(shown.right - shown.left), unsigned(shown.top - shown.bottom), 0, 0 };
    // The cap goes by area and replaces both sides, whatever the region's shape: 7680 x 4320
    // becomes 3840 x 2160.
    if (referenceArea(region) > VxLargestRegionArea)
        region = { 3840, 2160, 0, 0 };
    const SVxImagePosition full { unsigned(referenceWidth), unsigned(referenceHeight), 0, 0 };
    // The reference stays at full size when the region is at least as large. An empty region also
    // ends here, before the divisions below.
    if (referenceArea(region) >= referenceArea(full) || region.width == 0 || region.height == 0)
        return reference;
    // The side that needs the stronger shrink sets the proxy scale, so the whole image fits the
    // region. For a 4000 x 3000 reference in 1920 x 1080 the ratios are about 2.08 and 2.78, so
    // height binds and the scale is 1080/3000, giving about 1440 x 1080.
    const bool heightBinds
        = double(referenceWidth) / double(region.width) < double(referenceHeight) / double(region.height);
    SVxRational proxy = heightBinds ? SVxRational { int(region.height), referenceHeight }
                                    : SVxRational { int(region.width), referenceWidth };
    VxReduceRational(&proxy);
    const SVxImagePosition scaled = VxConvertImagePosition(full, { 1, 1 }, { 1, 1 }, { 1, 1 }, proxy);
    reference.width = int(scaled.width);
    reference.height = int(scaled.height);
    reference.proxyScale = proxy;
    return reference;
}

bool VxFillReferenceImage(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, IVxVideoFrame** out, CVxSourceVideoFrameDesc* desc,
    const SVxVideoResolution& geometry, bool quality)
{
    *out = nullptr;
    if (!frame || !manager || !allocator || !desc || desc->referenceWidth <= 0 || desc->referenceHeight <= 0)
        return false;
    // An unknown mode is refused before anything is allocated or rendered.
    const int mode = desc->referenceFillMode;
    if (mode != VxFillColor && mode != VxFillBlur && mode != VxFillResize) {
        CVxMessageLogger().error("Invalid ref image fill mode!");
        return false;
    }
    // Half-float input keeps its format; every other format is rendered to RGBA8.
    const int format = frame->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? VxPixelFormatTextureRGBA16F
                                                                              : VxPixelFormatTextureRGBA8;
    const SVxPlacementTarget target = referenceTarget(format, *desc, geometry);
    SVxImagePosition input {};
    frame->GetImagePosition(&input);
    // The areas of input and target go in because the flags depend on how the two sizes compare.
    const std::int32_t flags = VxShrinkRenderFlags(
        VxGpuResizerFitMode | VxGpuResizerFillByAmount, quality, referenceArea(input), referenceArea(target.position));
    const CVxComPtr<IVxVideoFrame> image = VxAllocateTarget(allocator, target);
    if (!image)
        return false;
    if (mode == VxFillResize) {
        if (!VxStretchInto(frame, image.get(), flags, manager))
            return false;
        VxHandOutFrame(image.get(), out);
        return true;
    }
    // In blur mode the surroundings stay fully transparent, so the blurred copy can show through
    // around the image.
    const float clear[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    if (!transformInto(frame, image.get(), mode == VxFillColor ? desc->referenceFillColor : clear, flags, manager))
        return false;
    if (mode == VxFillColor) {
        VxHandOutFrame(image.get(), out);
        return true;
    }
    // The composition returns nothing, so out, set to null at the start, is the sign of whether it
    // worked.
    VxComposeOverBlur(frame, image.get(), target, flags, desc->referenceBlurStrength, manager, allocator, out);
    return *out != nullptr;
}
