/*
 * Wraps the calls that graph nodes make on effects, frames and allocators, turning result codes
 * and raw out-pointers into smart pointers that are null on failure. Other helpers compare or
 * derive geometry, so that nodes agree on formats, aspect-ratio classes and proxy resolutions.
 */
#include "VxGraphEffectCalls_p.h"

#include "CVxEngineTimeline.h"
#include "CVxMessageLogger.h"
#include "IVxDetectionDataConsumer.h"
#include "IVxEffectContext.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxFrameGeometry.h"
#include "VxPixelFormat.h"
#include "VxRatioClass.h"
#include "VxRenderVideoEffect.h"
#include "VxUploadVideoFrameToGpu.h"
#include "VxVideoEffectHelpers.h"
#include "VxVideoSize.h"

CVxComPtr<IVxVideoFrame> VxRetainVideoFrame(IVxVideoFrame* frame)
{
    // The smart pointer returned below takes over one reference, so one is added here; without it
    // the caller's own reference would be released.
    if (frame)
        frame->AddRef();
    return CVxComPtr<IVxVideoFrame>(frame);
}

CVxComPtr<IVxVideoFrame> VxFrameOnGpu(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager)
{
    // Both paths give the caller a reference to release: an added one for a frame already on the
    // GPU, the upload's own otherwise. The frame must not be null.
    if (frame->GetMemoryLocation() == VxMemoryLocationGpu)
        return VxRetainVideoFrame(frame);
    IVxVideoFrame* uploaded = nullptr;
    if (UploadVideoFrameToGpu(frame, manager, &uploaded) != VxResultSuccess || !uploaded) {
        CVxMessageLogger().error("Failed to upload video frame to GPU!");
        return nullptr;
    }
    return CVxComPtr<IVxVideoFrame>(uploaded);
}

bool VxReadEffectInfo(IVxVideoEffect* effect, SVxEffectInfo* out)
{
    // The contents of out may be relied on only when this returns true.
    return effect && effect->GetEffectInfo(out) >= 0;
}

CVxComPtr<IVxEffectSettings> VxNewEffectSettings(IVxVideoEffect* effect)
{
    IVxEffectSettings* made = nullptr;
    if (!effect || effect->CreateEffectSettings(&made) < 0)
        return nullptr;
    return CVxComPtr<IVxEffectSettings>(made);
}

SVxDefaultGeometry VxDefaultGeometryOf(const SVxVideoResolution& resolution)
{
    return { resolution.width, resolution.height, resolution.pixelAspectRatio, resolution.proxyScale };
}

CVxComPtr<IVxVideoFrame> VxRenderEffectFrame(IVxVideoEffect* effect, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags,
    const SVxVideoResolution& resolution, std::uint32_t geometryMode)
{
    const SVxDefaultGeometry geometry = VxDefaultGeometryOf(resolution);
    IVxVideoFrame* rendered = nullptr;
    if (RenderVideoEffect(effect, inputs, count, settings, context, renderFlags, &geometry, geometryMode, &rendered)
        < 0)
        return nullptr;
    return CVxComPtr<IVxVideoFrame>(rendered);
}

CVxComPtr<IVxVideoFrameAllocator> VxEffectGpuAllocator(IVxVideoEffect* effect)
{
    IVxVideoEffectResourceManager* manager = nullptr;
    if (effect->GetResourceManager(&manager) < 0 || !manager)
        return nullptr;
    // Gives back the reference from GetResourceManager on return; the allocator carries its own
    // reference and outlives this scope.
    const CVxComPtr<IVxVideoEffectResourceManager> held(manager);
    CVxComPtr<IVxVideoFrameAllocator> allocator;
    VxTakeFromManager(manager, &IVxVideoEffectResourceManager::GetGpuFrameAllocator, &allocator);
    return allocator;
}

CVxComPtr<IVxVideoFrame> VxNewGpuFrame(IVxVideoFrameAllocator* allocator, int pixelFormat,
    const SVxImagePosition& position, const SVxRational& pixelAspectRatio, const SVxRational& proxyScale)
{
    CVxComPtr<IVxVideoFrame> frame;
    // The null check comes first, so a null result from VxEffectGpuAllocator can be passed
    // straight in.
    if (!allocator
        || VxAllocateFrame(allocator, pixelFormat, { position, pixelAspectRatio, proxyScale, 0 }, &frame) < 0)
        return nullptr;
    return frame;
}

int VxGpuFormatLike(IVxVideoFrame* frame)
{
    return IsHalfFloatGpuFrame(frame) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
}

std::int32_t VxAspectRatioIndexOfFrame(IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    // Both sides become float before dividing: 1920 by 1080 gives about 1.78, where integer
    // division would give 1. A zero height, as in the cleared position, gives 0 instead of a
    // division by zero.
    const float ratio = position.height ? float(position.width) / float(position.height) : 0.0f;
    return VxAspectRatioFlagToIndex(VxAspectRatioCode(ratio));
}

std::int32_t VxAspectRatioIndexOfTimeline(const CVxEngineTimeline& timeline)
{
    return VxAspectRatioFlagToIndex(timeline.aspectRatioFlag());
}

SVxVideoResolution VxResolutionForProxyAttribute(
    const SVxVideoResolution& graphResolution, const CVxEngineTimeline& timeline, const CVxVariant& attribute)
{
    if (!attribute.isValid())
        return graphResolution;
    const unsigned long long packed = attribute.toULongLong();
    // For a packed value of 4294967298, which is 1 * 2^32 + 2, the high half gives num 1 and the
    // low half den 2, a proxy scale of 1/2. A half with its top bit set turns negative and is
    // rejected below, as is zero.
    const SVxRational proxy { std::int32_t(std::uint32_t(packed >> 32)), std::int32_t(std::uint32_t(packed)) };
    if (proxy.num <= 0 || proxy.den <= 0)
        return graphResolution;
    // The scale applies to the timeline's full resolution, not the graph's, so a graph already
    // running at a proxy scale is not reduced twice.
    return VxApplyProxyScale(timeline.videoResolution(), proxy);
}

void VxGiveDetectionData(IVxEffectContext* object, const IID& iid, IUnknown* data)
{
    IVxDetectionDataConsumer* consumer = nullptr;
    if (!object || object->QueryInterface(iid, reinterpret_cast<void**>(&consumer)) < 0 || !consumer)
        return;
    // Releases the reference that QueryInterface added once the data has been handed over.
    const CVxComPtr<IVxDetectionDataConsumer> held(consumer);
    consumer->SetDetectionData(data);
}

bool VxFrameMatchesResolution(IVxVideoFrame* frame, const SVxVideoResolution& resolution)
{
    const SVxFrameGeometry geometry = VxFrameGeometryOf(frame);
    // The frame's size is unsigned, so the resolution's is converted to match. A frame of the
    // right size whose centre is off zero still fails, because its picture lies elsewhere.
    return geometry.position.width == unsigned(resolution.width)
        && geometry.position.height == unsigned(resolution.height) && geometry.position.centerX == 0
        && geometry.position.centerY == 0 && VxRationalEquals(geometry.pixelAspectRatio, resolution.pixelAspectRatio)
        && VxRationalEquals(geometry.proxyScale, resolution.proxyScale);
}
