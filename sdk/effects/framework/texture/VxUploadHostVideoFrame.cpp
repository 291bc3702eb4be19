#include "VxUploadHostVideoFrame.h"

#include "CQelContext.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelTextureFormat.h"
#include "VxPixelFormat.h"

namespace {

CVxRefPtr<CQelTexture> uploadGrayPlane(CQelContext* context, IVxVideoFrame* frame, SQelSize size, std::uint32_t usage)
{
    CVxRefPtr<CQelTexture> texture(context->CreateTexture(QelFormatLuminance8, size, 1, usage));
    SVxImagePlanes planes;
    if (!texture || !texture->IsValid() || frame->GetHostPlanes(&planes) < 0)
        return {};
    if (!context->UploadTextureImage(texture.get(), planes.data[0], planes.lineSize[0], 0, 0, std::uint32_t(size.width),
            std::uint32_t(size.height), 0, 0))
        return {};
    return texture;
}

} // namespace

bool IsHalfFloatUploadRequested(IVxVideoFrame* frame)
{
    return frame && frame->GetProperty(kVxUploadToGpuHalfFloatKey).toBool();
}

CVxRefPtr<CQelTexture> UploadHostVideoFrameToTexture(IVxVideoFrame* frame, IVxVideoEffectResourceManager* manager)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!frame || !manager || frame->GetMemoryLocation() == VxMemoryLocationGpu || !context)
        return {};
    SVxImagePosition position {};
    if (frame->GetImagePosition(&position) < 0 || position.width == 0 || position.height == 0)
        return {};
    const SQelSize size { std::int32_t(position.width), std::int32_t(position.height) };
    const std::uint32_t imageUsage
        = context->IsFeatureSupported(QelFeatureComputeShaders) ? std::uint32_t(QelTextureImageLoad) : 0u;
    if (frame->GetPixelFormat() == VxPixelFormatGRAY8 && context->IsTextureFormatSupported(QelFormatLuminance8))
        return uploadGrayPlane(context, frame, size, imageUsage);

    const bool halfFloat = IsHalfFloatUploadRequested(frame);
    CVxRefPtr<CQelTexture> texture(context->CreateTexture(
        halfFloat ? QelFormatRGBA16F : QelFormatRGBA8, size, 1, imageUsage | QelTextureRenderTarget));
    if (!texture || !texture->IsValid())
        return {};
    SVxRational aspectRatio { 1, 1 };
    frame->GetPixelAspectRatio(&aspectRatio);
    SVxRational proxyScale { 1, 1 };
    frame->GetProxyScale(&proxyScale);
    CVxComPtr<CVxQelTextureVideoFrameWrapper> target(new CVxQelTextureVideoFrameWrapper(texture.get(),
        halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8, aspectRatio, proxyScale,
        frame->GetDisplayRotation()));
    IVxVideoEffect* made = nullptr;
    if (manager->GetHostGpuCopier(&made) < 0 || !made)
        return {};
    CVxComPtr<IVxVideoEffect> copier(made);
    IVxVideoFrame* const inputs[] = { frame };
    if (copier->Render(inputs, 1, target.get(), nullptr, nullptr, 0) < 0)
        return {};
    return texture;
}
