/*
 * Turns host frames or raw gray pixels into textures. The usual path checks the arguments, creates
 * a render target with a wrapper frame over it, lets a copier render into that wrapper and returns
 * the texture alone; the wrapper and its reference end with the call. Gray frames can skip the
 * copier and go straight into a single-channel texture. The frame uploads work on the current
 * context, whereas the raw gray one uses the context passed to it. A failed creation or copy gives
 * null and drops the texture.
 */
#include "VxUploadHostVideoFrame.h"

#include "CQelContext.h"
#include "CVxHostVideoFrame.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelTextureFormat.h"
#include "VxPixelFormat.h"
#include "VxTextureUploadSteps_p.h"
#include "VxUploadVideoFrameToGpu.h"

namespace {

CVxRefPtr<CQelTexture> uploadGrayPlane(CQelContext* context, IVxVideoFrame* frame, SQelSize size, std::uint32_t usage)
{
    SVxImagePlanes planes;
    if (frame->GetHostPlanes(&planes) < 0)
        return {};
    // The line size goes along with the pointer because rows may be padded beyond the width.
    return VxUploadLuminanceTexture(context, planes.data[0], planes.lineSize[0], size, usage);
}

bool isHostFrame(IVxVideoFrame* frame)
{
    return frame && frame->GetMemoryLocation() != VxMemoryLocationGpu;
}

// The result code is dropped. The record starts at zero, so a getter that writes nothing leaves a
// 0x0 size for the caller to test.
SVxImagePosition positionOf(IVxVideoFrame* frame)
{
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    return position;
}

// A new render-target texture of the frame's size at the depth it asks for, with a frame over it
// that has the frame's aspect ratio, proxy scale and rotation.
CVxRefPtr<CQelTexture> makeUploadTarget(
    CQelContext* context, IVxVideoFrame* frame, std::uint32_t usage, CVxComPtr<CVxQelTextureVideoFrameWrapper>* out)
{
    const SVxImagePosition position = positionOf(frame);
    const SQelSize size { std::int32_t(position.width), std::int32_t(position.height) };
    const bool halfFloat = IsHalfFloatUploadRequested(frame);
    // The render-target flag is added to the caller's usage because a copier draws into this
    // texture.
    CVxRefPtr<CQelTexture> texture(
        context->CreateTexture(halfFloat ? QelFormatRGBA16F : QelFormatRGBA8, size, 1, usage | QelTextureRenderTarget));
    if (!texture || !texture->IsValid())
        return {};
    SVxRational aspectRatio { 1, 1 };
    frame->GetPixelAspectRatio(&aspectRatio);
    SVxRational proxyScale { 1, 1 };
    frame->GetProxyScale(&proxyScale);
    // The wrapper takes its rectangle from the texture, so the frame's size carries over but its
    // image offset does not. The pixel format follows the same half-float choice as the texture,
    // since the two must agree.
    out->reset(new CVxQelTextureVideoFrameWrapper(texture.get(),
        halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8, aspectRatio, proxyScale,
        frame->GetDisplayRotation()));
    return texture;
}

// A manager without a copier counts as a failed render.
bool renderCopier(IVxVideoFrame* host, IVxVideoFrame* gpu, IVxVideoEffectResourceManager* manager)
{
    const CVxComPtr<IVxVideoEffect> copier = VxTakeHostGpuCopier(manager);
    return copier && VxRenderHostGpuCopier(copier.get(), host, gpu);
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
    // Tested before the half-float request is read, so a GRAY8 frame asking for half floats still
    // gets 8-bit luminance here. Where luminance textures are not supported it goes on to the RGBA
    // route, and there the request counts.
    if (frame->GetPixelFormat() == VxPixelFormatGRAY8 && context->IsTextureFormatSupported(QelFormatLuminance8))
        return uploadGrayPlane(context, frame, size, imageUsage);

    CVxComPtr<CVxQelTextureVideoFrameWrapper> target;
    CVxRefPtr<CQelTexture> texture = makeUploadTarget(context, frame, imageUsage, &target);
    if (!texture || !renderCopier(frame, target.get(), manager))
        return {};
    return texture;
}

CVxRefPtr<CQelTexture> UploadHostVideoFrameWithAlphaToTexture(
    IVxVideoFrame* frame, IVxVideoFrame* alpha, IVxVideoEffectResourceManager* manager)
{
    CQelContext* context = CQelContext::GetCurrent();
    // Equal sizes alone would not do: frames with rotations 0 and 90 are stored turned
    // differently, so their pixels would not pair up.
    if (!isHostFrame(frame) || !isHostFrame(alpha) || !manager || !context
        || frame->GetDisplayRotation() != alpha->GetDisplayRotation())
        return {};
    const SVxImagePosition position = positionOf(frame);
    const SVxImagePosition alphaPosition = positionOf(alpha);
    // Only width and height are compared; the offsets may differ. Testing the colour frame for
    // zero covers the alpha frame too, as the sizes must be equal.
    if (position.width == 0 || position.height == 0 || position.width != alphaPosition.width
        || position.height != alphaPosition.height)
        return {};
    const std::uint32_t imageUsage
        = context->IsFeatureSupported(QelFeatureComputeShaders) ? std::uint32_t(QelTextureImageStore) : 0u;
    CVxComPtr<CVxQelTextureVideoFrameWrapper> target;
    // The target is modelled on the colour frame, so the alpha frame's aspect ratio, proxy scale
    // and half-float request are not consulted.
    CVxRefPtr<CQelTexture> texture = makeUploadTarget(context, frame, imageUsage, &target);
    if (!texture || CopyHostFramePairToGpu(frame, alpha, manager, target.get()) < 0)
        return {};
    return texture;
}

CVxRefPtr<CQelTexture> UploadGrayImageAsRgbaTexture(const std::uint8_t* pixels, int bytesPerLine, int width, int height,
    std::uint32_t extraUsage, CQelContext* context, IVxVideoEffectResourceManager* manager)
{
    // At one byte per pixel a line needs at least width bytes: for a width of 5, a line size of 8
    // passes and 4 does not. Negative line sizes fail the same test.
    if (!pixels || width <= 0 || height <= 0 || bytesPerLine < width || !context || !manager)
        return {};
    CVxRefPtr<CQelTexture> texture(
        context->CreateTexture(QelFormatRGBA8, { width, height }, 1, QelTextureRenderTarget | extraUsage));
    if (!texture || !texture->IsValid())
        return {};
    SVxImagePlanes planes;
    // The copier only reads the planes.
    planes.data[0] = const_cast<std::uint8_t*>(pixels);
    planes.lineSize[0] = bytesPerLine;
    const SVxImagePosition position { std::uint32_t(width), std::uint32_t(height), 0, 0 };
    // The frame is given an empty buffer and the caller's pointer, so the pixels must stay valid
    // until the copier has run.
    CVxComPtr<IVxVideoFrame> gray(
        new CVxHostVideoFrame(CVxAlignedBuffer(), planes, VxPixelFormatGRAY8, position, { 1, 1 }, { 1, 1 }, 0));
    CVxComPtr<CVxQelTextureVideoFrameWrapper> target(
        new CVxQelTextureVideoFrameWrapper(texture.get(), VxPixelFormatTextureRGBA8, { 1, 1 }, { 1, 1 }, 0));
    if (!renderCopier(gray.get(), target.get(), manager))
        return {};
    return texture;
}
