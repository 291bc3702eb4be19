/*
 * Reads, compares and passes on the placement of frames, and allocates frames and runs internal
 * effects for the rest of the dispatch code. Host and GPU allocation share one path: take the
 * allocator from the resource manager, then ask it for a frame with the given geometry. Objects
 * received from the manager or an allocator go straight into a counted holder, so each early
 * return gives its references back.
 */
#include "SVxFrameGeometry.h"

#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"

SVxFrameGeometry VxFrameGeometryOf(IVxVideoFrame* frame)
{
    SVxFrameGeometry geometry;
    frame->GetImagePosition(&geometry.position);
    frame->GetPixelAspectRatio(&geometry.pixelAspectRatio);
    frame->GetProxyScale(&geometry.proxyScale);
    geometry.displayRotation = frame->GetDisplayRotation();
    return geometry;
}

bool VxSameFrameGeometry(const SVxFrameGeometry& a, const SVxFrameGeometry& b)
{
    return VxRationalEquals(a.pixelAspectRatio, b.pixelAspectRatio) && VxRationalEquals(a.proxyScale, b.proxyScale)
        && a.position.width == b.position.width && a.position.height == b.position.height
        && a.position.centerX == b.position.centerX && a.position.centerY == b.position.centerY
        && a.displayRotation == b.displayRotation;
}

VxResult VxAllocateFrame(
    IVxVideoFrameAllocator* allocator, int pixelFormat, const SVxFrameGeometry& geometry, CVxComPtr<IVxVideoFrame>* out)
{
    IVxVideoFrame* made = nullptr;
    const VxResult result = allocator->AllocateVideoFrame(pixelFormat, geometry.position, geometry.pixelAspectRatio,
        geometry.proxyScale, geometry.displayRotation, &made);
    // The frame is taken over before the result is examined, so one that arrives together with a
    // failure is still released by its holder.
    out->reset(made);
    // Success without a frame becomes a failure, which lets callers use *out without a null check
    // once the result is not negative.
    if (result >= 0 && !made)
        return VxResultFailure;
    return result;
}

VxResult VxRenderInternalEffect(IVxVideoEffect* effect, IVxVideoFrame* const* inputs, std::uint32_t count,
    IVxVideoFrame* output, IVxEffectSettings* settings)
{
    return effect->Render(inputs, count, output, settings, nullptr, 0);
}

namespace {

// The getter selects the allocator, and missing is the result for a getter that succeeds with
// nothing: VxResultFailure for host frames, VxResultNoGpuContext for GPU frames.
VxResult allocateFrom(IVxVideoEffectResourceManager* manager,
    VxResult (IVxVideoEffectResourceManager::*getter)(IVxVideoFrameAllocator**), VxResult missing, int pixelFormat,
    const SVxFrameGeometry& geometry, CVxComPtr<IVxVideoFrame>* out)
{
    CVxComPtr<IVxVideoFrameAllocator> allocator;
    const VxResult result = VxTakeFromManager(manager, getter, &allocator);
    if (result < 0)
        return result;
    if (!allocator)
        return missing;
    return VxAllocateFrame(allocator.get(), pixelFormat, geometry, out);
}

} // namespace

VxResult VxAllocateHostFrame(IVxVideoEffectResourceManager* manager, int pixelFormat, const SVxFrameGeometry& geometry,
    CVxComPtr<IVxVideoFrame>* out)
{
    return allocateFrom(
        manager, &IVxVideoEffectResourceManager::GetHostFrameAllocator, VxResultFailure, pixelFormat, geometry, out);
}

VxResult VxAllocateGpuFrame(IVxVideoEffectResourceManager* manager, int pixelFormat, const SVxFrameGeometry& geometry,
    CVxComPtr<IVxVideoFrame>* out)
{
    return allocateFrom(manager, &IVxVideoEffectResourceManager::GetGpuFrameAllocator, VxResultNoGpuContext,
        pixelFormat, geometry, out);
}

VxResult VxConvertOnHost(IVxVideoEffectResourceManager* manager, IVxVideoFrame* source, IVxVideoFrame* destination)
{
    CVxComPtr<IVxVideoEffect> hostCopier;
    const VxResult result = VxTakeFromManager(manager, &IVxVideoEffectResourceManager::GetHostCopier, &hostCopier);
    if (result < 0)
        return result;
    // The address of the single pointer serves as an input array of length one.
    return VxRenderInternalEffect(hostCopier.get(), &source, 1, destination);
}
