#pragma once

#include "CVxHostVideoFrame.h"

#include <utility>

// A host frame over planes that other code filled (pixel conversion, FFmpeg frames, detectors,
// encoders), showing the whole image. The buffer, when not empty, is the one the planes lie in and
// goes with the frame.
class CVxHostVideoFrameWrapper : public CVxHostVideoFrame {
public:
    CVxHostVideoFrameWrapper(CVxAlignedBuffer buffer, const SVxImagePlanes& planes, int pixelFormat, int width,
        int height, const SVxRational& pixelAspectRatio, int displayRotation, const SVxRational& proxyScale)
        : CVxHostVideoFrame(std::move(buffer), planes, pixelFormat, { unsigned(width), unsigned(height), 0, 0 },
            pixelAspectRatio, proxyScale, displayRotation)
    {
    }

protected:
    ~CVxHostVideoFrameWrapper() override = default;
};
