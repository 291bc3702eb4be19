/*
 * Uploads images, and image files read into images, to textures of the current context. Both
 * loaders end in one upload function, which sends 8-bit alpha and gray images by a single-channel
 * route and the rest through a copier. That function checks the image, manager and context and
 * picks the usage flags, so the two helpers take them as given.
 */
#include "VxUploadQImageToTexture.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "CVxQImageVideoFrame.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelTextureFormat.h"
#include "VxImageReading.h"
#include "VxPixelFormat.h"
#include "VxTextureUploadSteps_p.h"
#include "VxUploadHostVideoFrame.h"

namespace {

CVxRefPtr<CQelTexture> uploadGrayImage(
    const QImage& image, CQelContext* context, IVxVideoEffectResourceManager* manager, std::uint32_t usage)
{
    // QImage aligns the lines it allocates to 4 bytes, so a gray image 5 pixels wide has 8 bytes
    // per line. Passing the width instead would skew the rows.
    const int bytesPerLine = int(image.bytesPerLine());
    if (!context->IsTextureFormatSupported(QelFormatLuminance8))
        return UploadGrayImageAsRgbaTexture(
            image.constBits(), bytesPerLine, image.width(), image.height(), usage, context, manager);
    return VxUploadLuminanceTexture(context, image.constBits(), bytesPerLine, { image.width(), image.height() }, usage);
}

CVxRefPtr<CQelTexture> uploadColourImage(
    const QImage& image, CQelContext* context, IVxVideoEffectResourceManager* manager, std::uint32_t usage)
{
    // Taken first, so that a manager without a copier ends the call before a frame or texture is
    // made.
    const CVxComPtr<IVxVideoEffect> copier = VxTakeHostGpuCopier(manager);
    if (!copier)
        return {};
    IVxVideoFrame* made = nullptr;
    VxCreateQImageVideoFrame(image, 0, &made);
    if (!made)
        return {};
    const CVxComPtr<IVxVideoFrame> host(made);
    CVxRefPtr<CQelTexture> texture(
        context->CreateTexture(QelFormatRGBA8, { image.width(), image.height() }, 1, usage | QelTextureRenderTarget));
    if (!texture || !texture->IsValid())
        return {};
    SVxRational aspectRatio { 1, 1 };
    host->GetPixelAspectRatio(&aspectRatio);
    CVxComPtr<CVxQelTextureVideoFrameWrapper> target(
        new CVxQelTextureVideoFrameWrapper(texture.get(), VxPixelFormatTextureRGBA8, aspectRatio, { 1, 1 }, 0));
    if (!VxRenderHostGpuCopier(copier.get(), host.get(), target.get()))
        return {};
    return texture;
}

} // namespace

CVxRefPtr<CQelTexture> UploadQImageToTexture(const QImage& image, IVxVideoEffectResourceManager* manager)
{
    CQelContext* context = CQelContext::GetCurrent();
    if (image.isNull() || !manager || !context)
        return {};
    const std::uint32_t usage
        = context->IsFeatureSupported(QelFeatureComputeShaders) ? std::uint32_t(QelTextureImageLoad) : 0u;
    const QImage::Format format = image.format();
    // The format decides, not the content: an Indexed8 or RGB32 image showing only grays still
    // takes the colour route.
    if (format == QImage::Format_Alpha8 || format == QImage::Format_Grayscale8)
        return uploadGrayImage(image, context, manager, usage);
    return uploadColourImage(image, context, manager, usage);
}

CVxRefPtr<CQelTexture> LoadImageFileToTexture(
    const CVxString& path, const QSize& sizeHint, IVxVideoEffectResourceManager* manager)
{
    if (!manager)
        return {};
    // A hint of 640x0 counts as no hint at all and becomes an invalid QSize, the same value the
    // loader without a hint passes.
    const QSize size = sizeHint.width() > 0 && sizeHint.height() > 0 ? sizeHint : QSize();
    const QImage image = VxReadImageFromFile(path, false, size, VxImageScaleStretch);
    if (image.isNull()) {
        CVxMessageLogger().error() << "Failed to load image file " << path;
        return {};
    }
    return UploadQImageToTexture(image, manager);
}

CVxRefPtr<CQelTexture> LoadImageTexture(const CVxString& path, IVxVideoEffectResourceManager* manager)
{
    return LoadImageFileToTexture(path, QSize(), manager);
}
