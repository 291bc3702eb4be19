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

double area(const SVxImagePosition& position)
{
    return double(position.width) * double(position.height);
}

// The reference size, shrunk by a proxy scale when the output shows less than that.
SVxPlacementTarget referenceTarget(int format, const CVxSourceVideoFrameDesc& desc, const SVxVideoResolution& geometry)
{
    const SVxImagePosition outputPosition { unsigned(std::max(geometry.width, 0)),
        unsigned(std::max(geometry.height, 0)), 0, 0 };
    const SVxRectF shown = VxImageRectWithAspect(outputPosition, geometry.pixelAspectRatio, geometry.proxyScale);
    SVxImagePosition region { unsigned(shown.right - shown.left), unsigned(shown.top - shown.bottom), 0, 0 };
    if (area(region) > VxLargestRegionArea)
        region = { 3840, 2160, 0, 0 };
    SVxPlacementTarget target { format, { unsigned(desc.referenceWidth), unsigned(desc.referenceHeight), 0, 0 },
        { 1, 1 }, { 1, 1 } };
    if (area(region) >= area(target.position) || region.width == 0 || region.height == 0)
        return target;
    const bool heightBinds
        = double(desc.referenceWidth) / double(region.width) < double(desc.referenceHeight) / double(region.height);
    SVxRational proxy = heightBinds ? SVxRational { int(region.height), desc.referenceHeight }
                                    : SVxRational { int(region.width), desc.referenceWidth };
    VxReduceRational(&proxy);
    target.position = VxConvertImagePosition(target.position, { 1, 1 }, { 1, 1 }, { 1, 1 }, proxy);
    target.proxyScale = proxy;
    return target;
}

bool transformInto(IVxVideoFrame* frame, IVxVideoFrame* output, const float color[4], std::int32_t flags,
    IVxVideoEffectResourceManager* manager)
{
    const CVxComPtr<IVxVideoEffect> transform2d
        = VxInternalEffect(manager, &IVxVideoEffectResourceManager::GetGpuTransform2D);
    const CVxComPtr<IVxEffectSettings> settings = transform2d ? VxFreshSettings(transform2d.get()) : nullptr;
    if (!settings)
        return false;
    settings->SetColorParam(VxTransform2DBackgroundParam, color);
    return transform2d->Render(&frame, 1, output, settings.get(), nullptr, flags) == VxResultSuccess;
}

} // namespace

bool VxFillReferenceImage(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* allocator, IVxVideoFrame** out, CVxSourceVideoFrameDesc* desc,
    const SVxVideoResolution& geometry, bool quality)
{
    *out = nullptr;
    if (!frame || !manager || !allocator || !desc || desc->referenceWidth <= 0 || desc->referenceHeight <= 0)
        return false;
    const int mode = desc->referenceFillMode;
    if (mode != VxFillColor && mode != VxFillBlur && mode != VxFillResize) {
        CVxMessageLogger().error("Invalid ref image fill mode!");
        return false;
    }
    const int format = frame->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? VxPixelFormatTextureRGBA16F
                                                                              : VxPixelFormatTextureRGBA8;
    const SVxPlacementTarget target = referenceTarget(format, *desc, geometry);
    SVxImagePosition input {};
    frame->GetImagePosition(&input);
    const std::int32_t flags = VxShrinkRenderFlags(
        VxGpuResizerFitMode | VxGpuResizerFillByAmount, quality, area(input), area(target.position));
    const CVxComPtr<IVxVideoFrame> image = VxAllocateTarget(allocator, target);
    if (!image)
        return false;
    if (mode == VxFillResize) {
        if (!VxStretchInto(frame, image.get(), flags, manager))
            return false;
        VxHandOutFrame(image.get(), out);
        return true;
    }
    const float clear[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
    if (!transformInto(frame, image.get(), mode == VxFillColor ? desc->referenceFillColor : clear, flags, manager))
        return false;
    if (mode == VxFillColor) {
        VxHandOutFrame(image.get(), out);
        return true;
    }
    VxComposeOverBlur(frame, image.get(), target, flags, desc->referenceBlurStrength, manager, allocator, out);
    return *out != nullptr;
}
