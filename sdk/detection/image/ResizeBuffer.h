#pragma once

#include "CVxAlignedBuffer.h"
#include "SVxImagePlanes.h"

// A work image allocated once for a square side, large enough for YUV420P, NV12, NV21 and RGBA at
// that side (and so for any picture of the detectors' formats within it), with 64-byte lines.
// Owned by one helper or workspace.
struct ResizeBuffer {
    // Frees any block and allocates one for the side; on failure the buffer is empty.
    bool allocate(int side);
    // False, leaving the buffer unchanged, for a picture wider or higher than the side or larger
    // than the block.
    bool setGeometry(int format, int width, int height);
    void release();

    CVxAlignedBuffer memory { 64, 32768 };
    SVxImagePlanes planes;
    int format = -1;
    int width = 0;
    int height = 0;
    int capacitySide = 0;
};
