#pragma once

#include "CVxBaseVideoFrame.h"

struct AVFrame;

// The alpha plane of a decoded frame as a GRAY8 host frame: the first plane of a clone of the
// AVFrame, whose counted buffers it shares with the decoder, so no pixel is copied.
class CVxAlphaAVFrameVideoFrameWrapper : public CVxBaseVideoFrame {
public:
    // Takes ownership of the clone.
    CVxAlphaAVFrameVideoFrameWrapper(AVFrame* clone, const SVxRational& pixelAspectRatio);

    VxResult GetHostPlanes(SVxImagePlanes* out) override;
    CQelTexture* GetTexture() override;

private:
    ~CVxAlphaAVFrameVideoFrameWrapper() override;

    AVFrame* m_frame;
};
