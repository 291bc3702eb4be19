#pragma once

#include "CQelTexture.h"
#include "CVxBaseVideoFrame.h"
#include "IVxVideoFrameTextureControl.h"

class CVxGpuVideoFrameAllocator;

// A frame in GPU memory: one texture from its allocator's texture manager, owned from allocation
// to the frame's end, when the texture goes back to the pool from whatever thread lets the frame go.
// The frame holds its allocator, so the pool outlives every frame. The texture's sync object
// carries its producer's fence to consumers on other threads.
class CVxGpuVideoFrame : public CVxBaseVideoFrame, public IVxVideoFrameTextureControl {
public:
    CVxGpuVideoFrame(CVxGpuVideoFrameAllocator* allocator, CVxRefPtr<CQelTexture> texture, int pixelFormat,
        const SVxImagePosition& imagePosition, const SVxRational& pixelAspectRatio, const SVxRational& proxyScale,
        int displayRotation);

    VX_DECLARE_IUNKNOWN

    // IID_IVxVideoFrameTextureControl, then CVxBaseVideoFrame's.
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;
    // An all-zero record.
    VxResult GetHostPlanes(SVxImagePlanes* out) override;
    CQelTexture* GetTexture() override { return m_texture.get(); }
    CVxThread* GetTextureThread() override;

protected:
    ~CVxGpuVideoFrame() override;

private:
    CVxComPtr<CVxGpuVideoFrameAllocator> m_allocator;
    CVxRefPtr<CQelTexture> m_texture;
};
