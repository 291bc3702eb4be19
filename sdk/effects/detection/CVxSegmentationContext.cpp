/*
 * Receives detection frames on one thread and hands them out on another.
 */
#include "CVxSegmentationContext_p.h"

#include <mutex>

VxResult CVxSegmentationContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, m_consumerId))
        return VxGetInterface(static_cast<IVxDetectionDataConsumer*>(this), out);
    return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
}

void CVxSegmentationContext::SetDetectionData(IUnknown* data)
{
    IVxVideoFrame* frame = nullptr;
    if (data && data->QueryInterface(IID_IVxVideoFrame, reinterpret_cast<void**>(&frame)) < 0)
        frame = nullptr;
    // Declared before the lock, so it is destroyed after it: the swap leaves the old frame here,
    // and its release runs once the lock is free.
    CVxComPtr<IVxVideoFrame> held(frame);
    const std::unique_lock<std::shared_mutex> writing(m_lock);
    m_frame.swap(held);
}

CVxComPtr<IVxVideoFrame> CVxSegmentationContext::DetectionFrame() const
{
    const std::shared_lock<std::shared_mutex> reading(m_lock);
    return m_frame;
}
