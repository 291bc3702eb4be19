#include "VxMaskTemporaryFrame_p.h"

#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "VxGpuPass_p.h"

VxResult VxAllocateTemporaryFrame(IVxVideoEffectResourceManager* manager, int pixelFormat,
    const SVxImagePosition& position, const SVxRational& pixelAspectRatio, const SVxRational& proxyScale,
    int displayRotation, CVxComPtr<IVxVideoFrame>* out)
{
    out->reset();
    if (!manager)
        return VxResultFailure;
    IVxVideoFrameAllocator* madeAllocator = nullptr;
    VxResult result = manager->GetGpuFrameAllocator(&madeAllocator);
    if (result < 0 || !madeAllocator)
        return result < 0 ? result : VxResultFailure;
    const CVxComPtr<IVxVideoFrameAllocator> allocator(madeAllocator);
    IVxVideoFrame* madeFrame = nullptr;
    result = allocator->AllocateVideoFrame(
        pixelFormat, position, pixelAspectRatio, proxyScale, displayRotation, &madeFrame);
    CVxComPtr<IVxVideoFrame> frame(madeFrame);
    if (result < 0 || !frame || !frame->GetTexture())
        return result < 0 ? result : VxResultFailure;
    *out = frame;
    return VxResultSuccess;
}

VxResult VxAllocateFrameLike(
    IVxVideoEffectResourceManager* manager, IVxVideoFrame* like, bool keepRotation, CVxComPtr<IVxVideoFrame>* out)
{
    SVxImagePosition position {};
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    if (like->GetImagePosition(&position) < 0 || like->GetPixelAspectRatio(&aspect) < 0
        || like->GetProxyScale(&proxy) < 0) {
        out->reset();
        return VxResultFailure;
    }
    return VxAllocateTemporaryFrame(manager, like->GetPixelFormat(), position, aspect, proxy,
        keepRotation ? like->GetDisplayRotation() : 0, out);
}

void VxClearGpuFrame(IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    if (frame->GetTexture() && frame->GetImagePosition(&position) >= 0)
        VxRecordGpuPass(frame->GetTexture(), position.width, position.height, {}, true);
}
