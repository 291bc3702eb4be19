#pragma once

#include "SVxImagePlanes.h"
#include "SVxcSegmentResult.h"

#include <cstddef>
#include <cstdint>

// The object behind a segmentation handle: the model file's networks. Empty (not ready) until a
// load succeeds; never reloaded. Driven by one thread at a time.
class SegmentContext {
public:
    // Codes as VxcSegmentCreate's.
    int load(const std::uint8_t* data, std::size_t size, int threadCount);
    bool ready() const { return m_ready; }
    int run(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
        SVxcSegmentResult* result, bool maskAtFrameSize, bool complement, bool frameOrientation, bool altPortrait);
    // 13 when the first sub-model has no workspace to rotate in.
    int rotate(const SVxcSegmentResult& source, SVxcSegmentResult* destination, int rotationCode, bool mirrorHorizontal,
        bool flipVertical);
    void setReuseInterval(int interval);

private:
    bool m_ready = false;
};
