#pragma once

#include "CVxAlignedBuffer.h"
#include "SVxImagePlanes.h"

#include <vector>

// One work image of a detector: a 64-byte aligned block sized for the largest of a list of pixel
// formats at an allocation size, and the geometry of the picture it holds now. The block only
// grows, in steps of 32 KiB, so steady-state frames allocate nothing. Owned by one context.
struct VxcImageBuffer {
    // Takes over the size and formats; grows the block when the largest format needs more. False
    // when the size or list is empty, or without memory.
    bool ensureCapacity(int width, int height, const std::vector<int>& formats);
    // Lays the planes over the block with 64-byte lines. False, leaving the buffer as it was, when
    // the picture does not fit the block.
    bool setGeometry(int format, int width, int height);
    bool setGeometry(int format, int width, int height, int rotationCode);
    void release();

    CVxAlignedBuffer memory { 64, 32768 };
    SVxImagePlanes planes;
    int allocationWidth = 0;
    int allocationHeight = 0;
    std::vector<int> formats;
    int pixelFormat = -1;
    int width = 0;
    int height = 0;
    int rotation = 0;
};
