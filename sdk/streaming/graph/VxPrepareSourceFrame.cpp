#include "VxPrepareSourceFrame.h"

#include "CVxEngineClip.h"
#include "CVxEngineTimeline.h"
#include "CVxMessageLogger.h"
#include "CVxSourceVideoFrameDesc.h"
#include "CVxVideoEffectCache.h"
#include "CVxVideoEffectContext.h"
#include "IVxEffectSettings.h"
#include "SVxClipCallback.h"
#include "SVxEffectInfo.h"
#include "SVxFrameGeometry.h"
#include "SVxImagePosition.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxFillReferenceImage.h"
#include "VxFindClipPositioner.h"
#include "VxFrameColorProperties.h"
#include "VxGraphEffectCalls_p.h"
#include "VxPixelFormat.h"
#include "VxPlaceClipFrame.h"
#include "VxRatioClass.h"
#include "VxScaleHostFrameOnCpu.h"
#include "VxTransformCaptureFrame.h"
#include "VxVideoSize.h"

namespace {

// Below this many output areas a positioner's shrink needs no mipmaps.
constexpr double kMultisampleAreaRatio = 3.0;

double area(const SVxImagePosition& position)
{
    return double(position.width) * double(position.height);
}

CVxComPtr<IVxVideoFrame> allocate(const CVxVideoEffectContext& gpu, int pixelFormat, const SVxFrameGeometry& geometry)
{
    CVxComPtr<IVxVideoFrame> frame;
    if (VxAllocateFrame(gpu.gpuAllocator(), pixelFormat, geometry, &frame) != VxResultSuccess)
        return nullptr;
    return frame;
}

// The picture drawn into a new frame of the shape, with its colour description.
CVxComPtr<IVxVideoFrame> copyInto(
    IVxVideoFrame* frame, int pixelFormat, const SVxFrameGeometry& shape, const CVxVideoEffectContext& gpu)
{
    CVxComPtr<IVxVideoFrame> copy = allocate(gpu, pixelFormat, shape);
    if (!copy)
        return nullptr;
    CopyGpuVideoFrame(frame, copy.get(), gpu.resourceManager());
    copy->SetProperty(kVxColorTransferKey, frame->GetProperty(kVxColorTransferKey));
    return copy;
}

// A copy of the frame, half-float when asked.
CVxComPtr<IVxVideoFrame> copyOf(IVxVideoFrame* frame, bool halfFloat, const CVxVideoEffectContext& gpu)
{
    return copyInto(
        frame, halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8, VxFrameGeometryOf(frame), gpu);
}

CVxComPtr<IVxVideoFrame> handedOut(IVxVideoFrame* made)
{
    return CVxComPtr<IVxVideoFrame>(made);
}

SVxCaptureFrameTransform transformOf(const CVxSourceVideoFrameDesc& desc)
{
    SVxCaptureFrameTransform transform;
    transform.translateX = desc.translateX;
    transform.translateY = desc.translateY;
    transform.scaleX = desc.scaleX;
    transform.scaleY = desc.scaleY;
    transform.rotation = desc.angle;
    transform.opacity = desc.opacity;
    transform.flipHorizontal = desc.flags & VxSourceFrameFlipHorizontal;
    transform.flipVertical = desc.flags & VxSourceFrameFlipVertical;
    return transform;
}

// The frame fitted, at its own pixel aspect ratio, proxy scale and display rotation, into a frame
// whose display size is fitted into the output size.
CVxComPtr<IVxVideoFrame> fitIntoOutputSize(IVxVideoFrame* frame, const SVxVideoResolution& output,
    const CVxSourceVideoFrameDesc& desc, const CVxVideoEffectContext& gpu)
{
    SVxFrameGeometry shape = VxFrameGeometryOf(frame);
    const bool turned = shape.displayRotation == 1 || shape.displayRotation == 3;
    const SVxVideoSize stored { int(shape.position.width), int(shape.position.height) };
    const SVxVideoSize display = turned ? SVxVideoSize { stored.height, stored.width } : stored;
    SVxVideoSize fitted = VxFitSizeInside(display, { output.width, output.height });
    if (fitted.width <= 0 || fitted.height <= 0)
        fitted = display;
    const SVxVideoSize fittedStored = turned ? SVxVideoSize { fitted.height, fitted.width } : fitted;
    if (desc.flags & VxSourceFramePlainCopy) {
        shape.position = { unsigned(fittedStored.width), unsigned(fittedStored.height), 0, 0 };
        return copyInto(frame, frame->GetPixelFormat(), shape, gpu);
    }
    SVxVideoResolution target = output;
    target.width = fittedStored.width;
    target.height = fittedStored.height;
    target.pixelAspectRatio = shape.pixelAspectRatio;
    target.proxyScale = shape.proxyScale;
    SVxCaptureFrameTransform transform = transformOf(desc);
    // The picture drawn at the fitted size, before the frame's own transform.
    const float fit = float(fitted.width) / float(display.width);
    transform.scaleX *= fit;
    transform.scaleY *= fit;
    IVxVideoFrame* drawn = nullptr;
    VxTransformCaptureFrame(frame, target, gpu.resourceManager(), gpu.gpuAllocator(), transform, &drawn);
    return handedOut(drawn);
}

CVxComPtr<IVxEffectSettings> positionerSettings(
    IVxVideoEffect* positioner, const SVxClipPositioner& found, const SVxVideoResolution& output, std::int64_t time)
{
    IVxEffectSettings* made = nullptr;
    if (positioner->CreateEffectSettings(&made) != VxResultSuccess || !made)
        return nullptr;
    CVxComPtr<IVxEffectSettings> settings(made);
    settings->SetTimes(time, found.start, found.end);
    const float ratio = float(output.width) * float(output.pixelAspectRatio.num)
        / (float(output.height) * float(output.pixelAspectRatio.den));
    settings->SetAspectRatioKind(VxAspectRatioFlagToIndex(VxAspectRatioCode(ratio)));
    found.clip->clipCallback->applyFilterSettings(found.itemId, settings.get(), true);
    return settings;
}

CVxComPtr<IVxVideoFrame> placeByPositioner(IVxVideoFrame* frame, const CVxEngineTimeline& timeline,
    const SVxVideoResolution& output, const CVxSourceVideoFrameDesc& desc, std::int64_t time,
    const CVxVideoEffectContext& gpu, CVxVideoEffectCache& effects)
{
    const bool highPrecision = timeline.engineFlags() & kVxHighPrecisionTimeline;
    const CVxComPtr<IVxVideoFrame> copy = copyOf(frame, highPrecision, gpu);
    if (!copy)
        return nullptr;
    SVxClipPositioner found;
    const EVxPositionerLookup lookup = VxFindClipPositioner(timeline, desc.sourceIndex, time, &found);
    if (lookup == VxPositionerMissing)
        return nullptr;
    if (lookup == VxPositionerInvalid) {
        CVxMessageLogger().error("Positioner effect is invalid!");
        return nullptr;
    }
    SVxEffectInfo info;
    if (!found.info.descriptor || found.info.descriptor->GetEffectInfo(&info) != VxResultSuccess) {
        CVxMessageLogger().error("Positioner effect get info is invalid!");
        return nullptr;
    }
    const CVxComPtr<IVxVideoEffect> positioner = effects.effect(found.info.effectName);
    const CVxComPtr<IVxEffectSettings> settings
        = positioner ? positionerSettings(positioner.get(), found, output, time) : nullptr;
    if (!settings)
        return nullptr;
    const bool halfFloat = frame->GetPixelFormat() == VxPixelFormatTextureRGBA16F;
    if (halfFloat)
        settings->SetSdrToHdrRgbGain(desc.halfFloatValue);
    SVxFrameGeometry target;
    target.position = { unsigned(output.width), unsigned(output.height), 0, 0 };
    target.pixelAspectRatio = output.pixelAspectRatio;
    target.proxyScale = output.proxyScale;
    if (highPrecision && area(VxFrameGeometryOf(frame).position) >= kMultisampleAreaRatio * area(target.position))
        settings->SetBooleanParam(kVxPositionerMultisampleParam, true);
    CVxComPtr<IVxVideoFrame> placed
        = allocate(gpu, halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8, target);
    IVxVideoFrame* input = copy.get();
    if (!placed
        || positioner->Render(&input, 1, placed.get(), settings.get(), found.info.effectObject.get(), 0)
            != VxResultSuccess)
        return nullptr;
    return placed;
}

CVxComPtr<IVxVideoFrame> placeWithoutPositioner(IVxVideoFrame* frame, const SVxVideoResolution& output,
    CVxSourceVideoFrameDesc* desc, bool quality, const CVxVideoEffectContext& gpu)
{
    IVxVideoFrame* placed = nullptr;
    if (desc->flags & (VxSourceFramePlainCopy | VxSourceFramePlainFit)) {
        VxPlaceClipFrame(frame, output, gpu.resourceManager(), gpu.gpuAllocator(), desc, &placed, quality);
        return handedOut(placed);
    }
    VxTransformCaptureFrame(frame, output, gpu.resourceManager(), gpu.gpuAllocator(), transformOf(*desc), &placed);
    return handedOut(placed);
}

// The frame as its reference image, or its plain copy when the fill fails.
CVxComPtr<IVxVideoFrame> layOutAsReferenceImage(IVxVideoFrame* frame, const CVxEngineTimeline& timeline,
    const SVxVideoResolution& resolution, CVxSourceVideoFrameDesc* desc, const CVxVideoEffectContext& gpu)
{
    const bool highPrecision = timeline.engineFlags() & kVxHighPrecisionTimeline;
    CVxComPtr<IVxVideoFrame> copy = copyOf(frame, highPrecision, gpu);
    if (!copy)
        return nullptr;
    IVxVideoFrame* filled = nullptr;
    if (desc
        && VxFillReferenceImage(
            copy.get(), gpu.resourceManager(), gpu.gpuAllocator(), &filled, desc, resolution, highPrecision))
        return handedOut(filled);
    return copy;
}

} // namespace

CVxComPtr<IVxVideoFrame> prepareSourceFrame(IVxVideoFrame* frame, const CVxEngineTimeline& timeline,
    const SVxVideoResolution& resolution, CVxSourceVideoFrameDesc* desc, std::int64_t time,
    const CVxVideoEffectContext& gpu, CVxVideoEffectCache& effects)
{
    if (!frame || !gpu.isReady() || !gpu.gpuAllocator())
        return nullptr;
    const std::int32_t engineFlags = timeline.engineFlags();
    if (desc && !(engineFlags & kVxVariantSizeTimeline)) {
        const bool highPrecision = engineFlags & kVxHighPrecisionTimeline;
        if (const CVxComPtr<IVxVideoFrame> scaled = VxScaleHostFrameOnCpu(frame, resolution, *desc, highPrecision))
            return VxFrameOnGpu(scaled.get(), gpu.resourceManager());
    }
    const CVxComPtr<IVxVideoFrame> uploaded = VxFrameOnGpu(frame, gpu.resourceManager());
    if (!uploaded)
        return nullptr;
    if (timeline.engineFlags() & kVxVariantSizeTimeline)
        return layOutAsReferenceImage(uploaded.get(), timeline, resolution, desc, gpu);
    if (!desc)
        return uploaded;
    SVxVideoResolution output = resolution;
    if (desc->referenceWidth > 0 && desc->referenceHeight > 0)
        output = VxReferenceImageResolution(desc->referenceWidth, desc->referenceHeight, timeline.videoResolution());
    if (desc->fitMode)
        return fitIntoOutputSize(uploaded.get(), output, *desc, gpu);
    if (!(desc->flags & VxSourceFramePlace))
        return uploaded;
    if (desc->hasPositioner)
        return placeByPositioner(uploaded.get(), timeline, output, *desc, time, gpu, effects);
    const bool quality = timeline.engineFlags() & kVxHighPrecisionTimeline;
    return placeWithoutPositioner(uploaded.get(), output, desc, quality, gpu);
}
