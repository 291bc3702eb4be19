#pragma once

#include "CVxAlignedBuffer.h"
#include "CVxRefCountedObjBase.h"
#include "SVxImagePlanes.h"
#include "SVxRational.h"
#include "VxStreamTime.h"

#include <cstdint>

// What the producer of an image buffer says about the picture it put there.
struct SVxImageBufferMetadata {
    std::int64_t streamTime = VxNoStreamTime;
    SVxRational pixelAspectRatio = { 1, 1 };
    bool flipHorizontally = false;
    int yuvColorMatrix = 0;
    // 1 for full-range YUV samples.
    int fullRange = 0;
};

// A counted host image: one 64-byte aligned buffer laid out for the pixel format with lines padded
// to 4 bytes, and what its producer says about it. The producer fills pixels and metadata before
// it hands the buffer on; the buffer carries no lock.
class CVxRefCountedImageBuffer : public CVxRefCountedObjBase {
public:
    // The buffer stays null for a size without pixels, a GPU or unknown pixel format, an image too
    // large for the plane record, or when memory runs out.
    CVxRefCountedImageBuffer(int width, int height, int pixelFormat);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int pixelFormat() const { return m_pixelFormat; }
    std::uint8_t* buffer() const { return m_buffer.data(); }
    // All zero when there is no buffer.
    const SVxImagePlanes& planes() const { return m_planes; }

    SVxImageBufferMetadata metadata;

private:
    ~CVxRefCountedImageBuffer() override;

    const int m_width;
    const int m_height;
    const int m_pixelFormat;
    CVxAlignedBuffer m_buffer;
    SVxImagePlanes m_planes;
};
