#include "CVxGpuVideoFrameAllocator.h"

#include "CVxGpuVideoFrame.h"
#include "CVxThread.h"
#include "QelTextureFormat.h"
#include "VxPixelFormat.h"
#include "VxQelTextureOrientation.h"

#include <utility>

namespace {

bool isPositive(const SVxRational& ratio)
{
    return ratio.num > 0 && ratio.den > 0;
}

} // namespace

CVxGpuVideoFrameAllocator::CVxGpuVideoFrameAllocator(std::uint64_t poolLimit, std::uint32_t flags)
    : m_flags(flags)
    , m_manager(std::make_unique<CVxTextureManager>(poolLimit, flags))
{
}

CVxGpuVideoFrameAllocator::~CVxGpuVideoFrameAllocator()
{
    // The manager's textures belong to its thread's context.
    if ((m_flags & VxTextureManagerThreadBound) && CVxThread::currentThread() != m_manager->thread())
        m_manager.release()->deleteLater();
}

VxResult CVxGpuVideoFrameAllocator::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFrameAllocator))
        return VxGetInterface(static_cast<IVxVideoFrameAllocator*>(this), out);
    if (VxIsEqualIID(iid, IID_IVxGpuVideoFrameAllocator))
        return VxGetInterface(static_cast<IVxGpuVideoFrameAllocator*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxGpuVideoFrameAllocator::AllocateVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
    const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation, IVxVideoFrame** out)
{
    return AllocateGpuVideoFrame(pixelFormat, imagePosition, pixelAspectRatio, proxyScale, displayRotation, 0, out);
}

VxResult CVxGpuVideoFrameAllocator::AllocateGpuVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
    const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation, std::int32_t,
    IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (pixelFormat != VxPixelFormatTextureRGBA8 && pixelFormat != VxPixelFormatTextureRGBA16F)
        return VxResultInvalidArgument;
    if (imagePosition.width == 0 || imagePosition.height == 0 || !isPositive(pixelAspectRatio)
        || !isPositive(proxyScale))
        return VxResultInvalidArgument;
    const std::int32_t format = pixelFormat == VxPixelFormatTextureRGBA16F ? QelFormatRGBA16F : QelFormatRGBA8;
    CVxRefPtr<CQelTexture> texture = m_manager->AllocTexture(format, imagePosition.width, imagePosition.height);
    if (!texture || !texture->IsValid())
        return VxResultNoTexture;
    // Frames are rendered with OpenGL's rows; a pooled texture last written top-down (an upload's
    // strip draw, compute work) still says so.
    VxSetQelTextureBottomUp(texture.get(), true);
    *out = new CVxGpuVideoFrame(
        this, std::move(texture), pixelFormat, imagePosition, pixelAspectRatio, proxyScale, displayRotation);
    return VxResultSuccess;
}

VxResult CVxGpuVideoFrameAllocator::Cleanup()
{
    m_manager->Cleanup();
    return VxResultSuccess;
}

VxResult CVxGpuVideoFrameAllocator::Shutdown()
{
    m_manager->Shutdown();
    return VxResultSuccess;
}

void CVxGpuVideoFrameAllocator::PrintDebugInfo()
{
    m_manager->PrintDebugInfo();
}

VxResult VxCreateGpuVideoFrameAllocator(
    void*, std::uint64_t poolLimit, std::uint32_t flags, IVxVideoFrameAllocator** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = new CVxGpuVideoFrameAllocator(poolLimit, flags);
    return VxResultSuccess;
}
