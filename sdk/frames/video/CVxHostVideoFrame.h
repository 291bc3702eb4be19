#pragma once

#include "CVxAlignedBuffer.h"
#include "CVxBaseVideoFrame.h"

// A frame in host memory. It usually owns its pixels: one 64-byte aligned buffer, freed with the
// frame, that holds every plane. Over planes that some other code owns it gets an empty buffer,
// and that owner keeps the pixels alive while the frame is in use.
class CVxHostVideoFrame : public CVxBaseVideoFrame {
public:
    CVxHostVideoFrame(CVxAlignedBuffer buffer, const SVxImagePlanes& planes, int pixelFormat,
        const SVxImagePosition& imagePosition, const SVxRational& pixelAspectRatio, const SVxRational& proxyScale,
        int displayRotation);

    VxResult GetHostPlanes(SVxImagePlanes* out) override;
    // Null: the pixels are in host memory.
    CQelTexture* GetTexture() override;

protected:
    ~CVxHostVideoFrame() override;

private:
    CVxAlignedBuffer m_buffer;
    const SVxImagePlanes m_planes;
};
