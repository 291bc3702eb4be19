/*
 * Presents a texture as a GPU video frame whose shape is fixed at construction, while a counted
 * reference keeps the texture alive as long as the frame. The shorter constructor works out the
 * image rectangle and delegates to the longer one; the free function first derives the frame's
 * pixel format from the texture's own.
 */
#include "CVxQelTextureVideoFrameWrapper.h"

#include "QelRetain.h"
#include "QelTextureFormat.h"
#include "VxGpuFrameShape_p.h"
#include "VxPixelFormat.h"

namespace {

// Runs before the texture is stored, so null must give an empty rectangle here. A 1920x1080
// texture gives width 1920, height 1080 and offsets 0, 0.
SVxImagePosition wholeTexture(const CQelTexture* texture)
{
    if (!texture)
        return {};
    return { std::uint32_t(texture->GetSize().width), std::uint32_t(texture->GetSize().height), 0, 0 };
}

} // namespace

CVxQelTextureVideoFrameWrapper::CVxQelTextureVideoFrameWrapper(CQelTexture* texture, int pixelFormat,
    const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation)
    : CVxQelTextureVideoFrameWrapper(
        texture, pixelFormat, wholeTexture(texture), pixelAspectRatio, proxyScale, displayRotation)
{
}

CVxQelTextureVideoFrameWrapper::CVxQelTextureVideoFrameWrapper(CQelTexture* texture, int pixelFormat,
    const SVxImagePosition& imagePosition, const SVxRational& pixelAspectRatio, const SVxRational& proxyScale,
    int displayRotation)
    : CVxBaseVideoFrame(VxGpuFrameShape(pixelFormat, imagePosition, pixelAspectRatio), proxyScale, displayRotation)
    , m_texture(QelRetain(texture))
{
}

CVxQelTextureVideoFrameWrapper::~CVxQelTextureVideoFrameWrapper() = default;

VxResult CVxQelTextureVideoFrameWrapper::GetHostPlanes(SVxImagePlanes* out)
{
    return VxNoHostPlanes(out);
}

CVxComPtr<CVxQelTextureVideoFrameWrapper> WrapQelTextureAsVideoFrame(
    CQelTexture* texture, const SVxRational& pixelAspectRatio)
{
    // This test and the next lean on the order of the format enumeration, so a format's place
    // there decides its branch.
    if (!texture || !texture->IsValid() || texture->GetFormat() > QelFormatR32F)
        return {};
    const int pixelFormat
        = texture->GetFormat() <= QelFormatLuminanceAlpha8 ? VxPixelFormatTextureRGBA8 : VxPixelFormatTextureRGBA16F;
    return CVxComPtr<CVxQelTextureVideoFrameWrapper>(
        new CVxQelTextureVideoFrameWrapper(texture, pixelFormat, pixelAspectRatio, { 1, 1 }, 0));
}
