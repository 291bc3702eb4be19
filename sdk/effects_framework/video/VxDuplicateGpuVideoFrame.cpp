/*
 * Allocates a frame shaped like the source, lets CopyGpuVideoFrameWithFlip fill it, and then
 * carries over the colour transfer property. Of the source's properties only that one is copied
 * here; a caller that needs others must set them on the result.
 */
#include "VxDuplicateGpuVideoFrame.h"

#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxFrameColorProperties.h"

CVxComPtr<IVxVideoFrame> DuplicateGpuVideoFrame(IVxVideoFrame* source, IVxVideoEffectResourceManager* manager)
{
    return DuplicateGpuVideoFrameWithFlip(source, manager, false, false);
}

CVxComPtr<IVxVideoFrame> DuplicateGpuVideoFrameWithFlip(
    IVxVideoFrame* source, IVxVideoEffectResourceManager* manager, bool mirror, bool flip)
{
    if (!source || !manager)
        return {};
    IVxVideoFrameAllocator* madeAllocator = nullptr;
    if (manager->GetGpuFrameAllocator(&madeAllocator) < 0 || !madeAllocator)
        return {};
    // The smart pointer takes over the reference just obtained, so later returns release the
    // allocator.
    CVxComPtr<IVxVideoFrameAllocator> allocator(madeAllocator);
    SVxImagePosition position {};
    // The getters' results are not checked; these ratios of 1 stand where a getter writes nothing.
    SVxRational aspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    source->GetImagePosition(&position);
    source->GetPixelAspectRatio(&aspectRatio);
    source->GetProxyScale(&proxyScale);
    IVxVideoFrame* made = nullptr;
    if (allocator->AllocateVideoFrame(
            source->GetPixelFormat(), position, aspectRatio, proxyScale, source->GetDisplayRotation(), &made)
            < 0
        || !made)
        return {};
    CVxComPtr<IVxVideoFrame> duplicate(made);
    CopyGpuVideoFrameWithFlip(source, duplicate.get(), manager, mirror, flip);
    // A value that reads as 0 is not written, so the duplicate does not gain a property that says
    // nothing.
    const CVxVariant transfer = source->GetProperty(kVxColorTransferKey);
    if (transfer.toInt() != 0)
        duplicate->SetProperty(kVxColorTransferKey, transfer);
    return duplicate;
}
