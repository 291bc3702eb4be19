#pragma once

#include "CVxHostVideoFrame.h"
#include "CVxRefCountedImageBuffer.h"

// A host frame over the planes of a counted image buffer, holding one reference to it. The frame
// takes the buffer's pixel format and size, and from its metadata the mirror flag, the colour
// matrix and range of YUV formats and the stream time. The download path of the hardware encoders
// makes these.
class CVxRefCountedImageBufferVideoFrameWrapper : public CVxHostVideoFrame {
public:
    CVxRefCountedImageBufferVideoFrameWrapper(
        CVxRefPtr<CVxRefCountedImageBuffer> buffer, const SVxRational& pixelAspectRatio, int displayRotation);

private:
    ~CVxRefCountedImageBufferVideoFrameWrapper() override;

    const CVxRefPtr<CVxRefCountedImageBuffer> m_buffer;
};
