/*
 * Makes a mipmapped render target in the current context and draws the frame into it through a
 * temporary frame wrapper.
 */
#include "VxMipmappedFrameCopy_p.h"

#include "CQelContext.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "IVxVideoFrame.h"
#include "VxBlendModes.h"
#include "VxCopyGpuVideoFrame.h"

CVxRefPtr<CQelTexture> VxMipmappedFrameCopy(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager)
{
    CQelContext* context = CQelContext::GetCurrent();
    CQelTexture* texture = frame->GetTexture();
    if (!context || !texture)
        return {};
    CVxRefPtr<CQelTexture> copy(context->CreateTexture(QelRgbaRenderFormatFor(texture->GetFormat()), texture->GetSize(),
        1, QelTextureRenderTarget | QelTextureMipmapped));
    if (!copy || !copy->IsValid())
        return {};
    // Both ratios start at 1:1, which stands wherever the frame's getters write nothing.
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    frame->GetPixelAspectRatio(&aspect);
    frame->GetProxyScale(&proxy);
    // The wrapper repeats the frame's pixel format, aspect, proxy scale and rotation, so that both
    // sides of the copy describe the picture alike.
    const CVxComPtr<CVxQelTextureVideoFrameWrapper> wrapper(new CVxQelTextureVideoFrameWrapper(
        copy.get(), frame->GetPixelFormat(), aspect, proxy, frame->GetDisplayRotation()));
    CopyGpuVideoFrame(frame, wrapper.get(), manager);
    return copy;
}
