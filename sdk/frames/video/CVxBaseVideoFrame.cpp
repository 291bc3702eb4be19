#include "CVxBaseVideoFrame.h"

#include "CVxAliasedVideoFrame.h"

CVxBaseVideoFrame::CVxBaseVideoFrame(const SVxVideoFrameShape& shape, const SVxVideoFrameMetadata& metadata)
    : CVxMediaObject(metadata.streamTime, metadata.attributes)
    , m_shape(shape)
    , m_proxyScale(metadata.proxyScale)
    , m_displayRotation(metadata.displayRotation)
    , m_userPointer(metadata.userPointer)
{
}

CVxBaseVideoFrame::CVxBaseVideoFrame(
    const SVxVideoFrameShape& shape, const SVxRational& proxyScale, int displayRotation)
    : m_shape(shape)
    , m_proxyScale(proxyScale)
    , m_displayRotation(displayRotation)
{
}

CVxBaseVideoFrame::~CVxBaseVideoFrame() = default;

VxResult CVxBaseVideoFrame::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoFrame))
        return VxGetInterface(static_cast<IVxVideoFrame*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

int CVxBaseVideoFrame::GetPixelFormat()
{
    return m_shape.pixelFormat;
}

int CVxBaseVideoFrame::GetMemoryLocation()
{
    return m_shape.memoryLocation;
}

VxResult CVxBaseVideoFrame::GetImagePosition(SVxImagePosition* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_shape.imagePosition;
    return VxResultSuccess;
}

VxResult CVxBaseVideoFrame::GetPixelAspectRatio(SVxRational* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_shape.pixelAspectRatio;
    return VxResultSuccess;
}

VxResult CVxBaseVideoFrame::SetProxyScale(const SVxRational& scale)
{
    const WriteLock locker(lock());
    m_proxyScale = scale;
    return VxResultSuccess;
}

VxResult CVxBaseVideoFrame::GetProxyScale(SVxRational* out)
{
    if (!out)
        return VxResultNullPointer;
    const ReadLock locker(lock());
    *out = m_proxyScale;
    return VxResultSuccess;
}

VxResult CVxBaseVideoFrame::SetDisplayRotation(int rotation)
{
    const WriteLock locker(lock());
    m_displayRotation = rotation;
    return VxResultSuccess;
}

int CVxBaseVideoFrame::GetDisplayRotation()
{
    const ReadLock locker(lock());
    return m_displayRotation;
}

VxResult CVxBaseVideoFrame::SetUserPointer(void* pointer)
{
    const WriteLock locker(lock());
    m_userPointer = pointer;
    return VxResultSuccess;
}

void* CVxBaseVideoFrame::GetUserPointer()
{
    const ReadLock locker(lock());
    return m_userPointer;
}

VxResult CVxBaseVideoFrame::CreateAlias(IVxVideoFrame** out)
{
    if (!out)
        return VxResultNullPointer;
    *out = nullptr;
    if (m_shape.memoryLocation != VxMemoryLocationHost)
        return VxResultNotPossible;
    const ReadLock locker(lock());
    const SVxVideoFrameMetadata snapshot
        = { m_proxyScale, m_displayRotation, streamTimeLocked(), m_userPointer, attributesLocked() };
    *out = new CVxAliasedVideoFrame(this, m_shape, snapshot);
    return VxResultSuccess;
}
