/*
 * Presents the OpenGL name of a texture as a video frame for code outside QEL. The short factory
 * picks the texture from the frame and passes it to the long one, which copies the geometry, looks
 * up the name and attaches the target and orientation as properties.
 */
#include "CVxOglTexVideoFrameWrapper.h"

#include "VxGpuFrameShape_p.h"
#include "VxQelTextureOrientation.h"

CVxOglTexVideoFrameWrapper::CVxOglTexVideoFrameWrapper(std::uint32_t textureName, int pixelFormat,
    const SVxImagePosition& imagePosition, const SVxRational& pixelAspectRatio, const SVxRational& proxyScale,
    int displayRotation)
    : CVxBaseVideoFrame(VxGpuFrameShape(pixelFormat, imagePosition, pixelAspectRatio), proxyScale, displayRotation)
    , m_textureName(textureName)
{
}

CVxOglTexVideoFrameWrapper::~CVxOglTexVideoFrameWrapper() = default;

VxResult CVxOglTexVideoFrameWrapper::GetHostPlanes(SVxImagePlanes* out)
{
    return VxNoHostPlanes(out);
}

CVxComPtr<CVxOglTexVideoFrameWrapper> CreateOglTexVideoFrameWrapper(IVxVideoFrame* frame, int target)
{
    if (!frame)
        return {};
    // Only a GPU frame is asked for its texture; any other goes on with null and still gets a
    // wrapper carrying its geometry.
    return CreateOglTexVideoFrameWrapper(
        frame, frame->GetMemoryLocation() == VxMemoryLocationGpu ? frame->GetTexture() : nullptr, target);
}

CVxComPtr<CVxOglTexVideoFrameWrapper> CreateOglTexVideoFrameWrapper(
    IVxVideoFrame* frame, CQelTexture* texture, int target)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    SVxRational aspectRatio { 1, 1 };
    frame->GetPixelAspectRatio(&aspectRatio);
    SVxRational proxyScale { 1, 1 };
    frame->GetProxyScale(&proxyScale);
    CVxComPtr<CVxOglTexVideoFrameWrapper> wrapper(new CVxOglTexVideoFrameWrapper(
        QelTextureGLName(texture), frame->GetPixelFormat(), position, aspectRatio, proxyScale, 0));
    wrapper->SetProperty(kVxOglTexTargetKey, CVxVariant(target));
    // The key is left out for the other orientation, so readers must treat its absence as false.
    if (QelTextureIsUpsideDown(texture))
        wrapper->SetProperty(kVxOglTexUpsideDownKey, CVxVariant(true));
    return wrapper;
}
