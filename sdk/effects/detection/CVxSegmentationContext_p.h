#pragma once

#include "CVxBaseEffectContext.h"
#include "IVxDetectionDataConsumer.h"
#include "IVxVideoFrame.h"

#include <shared_mutex>

// The state that one use of "segmentation" keeps: the frame on which detection runs, handed over by
// the video graph (on its own thread) as detection data under the effect's identifier. The frame
// is guarded by a reader-writer lock; everything else belongs to the rendering thread.
class CVxSegmentationContext : public CVxBaseEffectContext, public IVxDetectionDataConsumer {
public:
    explicit CVxSegmentationContext(
        IVxEffectDescriptor* descriptor, const IID& consumerId = IID_IVxSegmentationDetectionData)
        : CVxBaseEffectContext(descriptor)
        , m_consumerId(consumerId)
    {
    }

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // The frame of the data (anything that answers IID_IVxVideoFrame); anything else, or null,
    // clears it.
    void SetDetectionData(IUnknown* data) override;
    // The frame held now, with a reference of the caller's; null when there is none.
    CVxComPtr<IVxVideoFrame> DetectionFrame() const;

private:
    const IID m_consumerId;
    mutable std::shared_mutex m_lock;
    CVxComPtr<IVxVideoFrame> m_frame;
};
