#include "CVxHostVideoFrameAllocator.h"

#include "CVxHostVideoFrame.h"
#include "VxHostBufferAlignment_p.h"
#include "VxPixelFormatTraits.h"

#include <climits>
#include <utility>

namespace {

bool isPositive(const SVxRational& ratio)
{
    return ratio.num > 0 && ratio.den > 0;
}

bool isUsableSize(unsigned side)
{
    return side > 0 && side <= unsigned(INT_MAX);
}

bool isValidLineAlignment(int alignment)
{
    return alignment > 0 && (alignment & (alignment - 1)) == 0;
}

} // namespace

CVxHostVideoFrameAllocator::CVxHostVideoFrameAllocator(int lineAlignment)
    : m_lineAlignment(lineAlignment == 0 ? kVxHostLineAlignment : lineAlignment)
{
}

CVxHostVideoFrameAllocator::~CVxHostVideoFrameAllocator() = default;

VxResult CVxHostVideoFrameAllocator::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFrameAllocator))
        return VxGetInterface(static_cast<IVxVideoFrameAllocator*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxHostVideoFrameAllocator::AllocateVideoFrame(int pixelFormat, const SVxImagePosition& imagePosition,
    const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, int displayRotation, IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (unsigned(pixelFormat) >= unsigned(VxPixelFormatCount))
        return VxResultInvalidArgument;
    if (!isUsableSize(imagePosition.width) || !isUsableSize(imagePosition.height))
        return VxResultInvalidArgument;
    if (!isPositive(pixelAspectRatio) || !isPositive(proxyScale))
        return VxResultInvalidArgument;

    const int width = int(imagePosition.width);
    const int height = int(imagePosition.height);
    const bool hasPlanes = !VxIsGpuPixelFormat(pixelFormat);
    const std::uint32_t size = hasPlanes ? VxImageBufferSize(pixelFormat, width, height, m_lineAlignment) : 0;
    // Every real image has bytes: 0 means that a line or the whole buffer does not fit.
    if (hasPlanes && size == 0)
        return VxResultInvalidArgument;
    CVxAlignedBuffer buffer(kVxHostBufferAlignment, 1);
    if (!buffer.reserve(size))
        return VxResultOutOfMemory;

    SVxImagePlanes planes;
    if (hasPlanes)
        VxFillImagePlanes(&planes, buffer.data(), pixelFormat, width, height, m_lineAlignment);
    *out = new CVxHostVideoFrame(
        std::move(buffer), planes, pixelFormat, imagePosition, pixelAspectRatio, proxyScale, displayRotation);
    return VxResultSuccess;
}

VxResult CVxHostVideoFrameAllocator::Cleanup()
{
    return VxResultSuccess;
}

VxResult CVxHostVideoFrameAllocator::Shutdown()
{
    return VxResultSuccess;
}

void CVxHostVideoFrameAllocator::PrintDebugInfo() { }

VxResult VxCreateHostVideoFrameAllocator(void* /*owner*/, int lineAlignment, IVxVideoFrameAllocator** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (lineAlignment != 0 && !isValidLineAlignment(lineAlignment))
        return VxResultInvalidArgument;
    *out = new CVxHostVideoFrameAllocator(lineAlignment);
    return VxResultSuccess;
}
