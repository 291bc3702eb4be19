#pragma once

#include "SVxImagePlanes.h"

#include <cstdint>
#include <vector>

// An image of one pixel format in a buffer of exactly its size, so that AddressSanitizer sees any
// access past it. Pixel bytes carry a pattern that names their plane, row and column; the padding
// at the end of each row holds kPadding, so that writes into it show.
class CTestImage {
public:
    static constexpr std::uint8_t kPadding = 0xEE;

    CTestImage(int format, int width, int height, int alignment, int seed = 0);

    // Byte i of row r of plane p in a pattern image made with this seed.
    static std::uint8_t pattern(int seed, int plane, int row, int i);

    SVxImagePlanes& planes() { return m_planes; }
    const SVxImagePlanes& planes() const { return m_planes; }
    int planeCount() const;
    int rowBytes(int plane) const;
    int rows(int plane) const;
    std::vector<std::uint8_t> row(int plane, int r) const;
    std::vector<std::uint8_t> patternRow(int seed, int plane, int r) const;
    // True when every padding byte still holds kPadding.
    bool paddingIntact() const;

private:
    int m_format;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_buffer;
    SVxImagePlanes m_planes;
};
