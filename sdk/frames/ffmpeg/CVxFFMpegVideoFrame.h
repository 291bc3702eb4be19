#pragma once

#include "CVxBaseVideoFrame.h"

struct AVFrame;

// A host frame over the planes of a decoded FFmpeg frame. It owns a clone of that frame, which
// shares FFmpeg's counted buffers with the decoder's frame, so no pixel is copied.
class CVxFFMpegVideoFrame : public CVxBaseVideoFrame {
public:
    // Takes ownership of the clone.
    CVxFFMpegVideoFrame(AVFrame* clone, const SVxVideoFrameShape& shape, int displayRotation);

    VxResult GetHostPlanes(SVxImagePlanes* out) override;
    CQelTexture* GetTexture() override;

private:
    ~CVxFFMpegVideoFrame() override;

    AVFrame* m_frame;
};
