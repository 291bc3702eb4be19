#include "CVxHostVideoFrame.h"

#include <utility>

CVxHostVideoFrame::CVxHostVideoFrame(CVxAlignedBuffer buffer, const SVxImagePlanes& planes, int pixelFormat,
    const SVxImagePosition& imagePosition, const SVxRational& pixelAspectRatio, const SVxRational& proxyScale,
    int displayRotation)
    : CVxBaseVideoFrame(
        { pixelFormat, VxMemoryLocationHost, imagePosition, pixelAspectRatio }, proxyScale, displayRotation)
    , m_buffer(std::move(buffer))
    , m_planes(planes)
{
}

CVxHostVideoFrame::~CVxHostVideoFrame() = default;

VxResult CVxHostVideoFrame::GetHostPlanes(SVxImagePlanes* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_planes;
    return VxResultSuccess;
}

CQelTexture* CVxHostVideoFrame::GetTexture()
{
    return nullptr;
}
