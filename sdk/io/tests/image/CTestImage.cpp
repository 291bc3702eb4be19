/*
 * Builds a test image whose pixel bytes can be computed again from seed, plane, row and column, so
 * that a test can compare rows after an operation and tell whether the padding was written.
 */
#include "CTestImage.h"

#include "VxcImagePlane.h"

#include <cstring>

CTestImage::CTestImage(int format, int width, int height, int alignment, int seed)
    : m_format(format)
    , m_width(width)
    , m_height(height)
    , m_buffer(VxImageBufferSize(format, width, height, alignment), kPadding)
{
    // The planes point into m_buffer, so it must have its final size by now and must not be
    // resized later.
    VxFillImagePlanes(&m_planes, m_buffer.data(), format, width, height, alignment);
    for (int p = 0; p < planeCount(); ++p) {
        for (int r = 0; r < rows(p); ++r) {
            const std::vector<std::uint8_t> bytes = patternRow(seed, p, r);
            std::memcpy(m_planes.data[p] + r * m_planes.lineSize[p], bytes.data(), bytes.size());
        }
    }
}

std::uint8_t CTestImage::pattern(int seed, int plane, int row, int i)
{
    // The sum wraps modulo 256: seed 0, plane 1, row 2, i 130 gives 61 + 34 + 390 + 1 = 486,
    // stored as 230. Without i >> 7 a row would repeat every 256 bytes.
    return std::uint8_t(seed * 101 + plane * 61 + row * 17 + i * 3 + (i >> 7));
}

int CTestImage::planeCount() const
{
    return VxPlaneCountOfPixelFormat(m_format);
}

int CTestImage::rowBytes(int plane) const
{
    int bytes = 0;
    // Alignment 1 asks for the row without padding, so this can be less than lineSize.
    VxcGetLineInfoForImagePlane(m_format, m_width, plane, &bytes, nullptr, 1);
    return bytes;
}

int CTestImage::rows(int plane) const
{
    return VxPlaneHeightOfPixelFormat(m_format, m_height, plane);
}

std::vector<std::uint8_t> CTestImage::row(int plane, int r) const
{
    const std::uint8_t* start = m_planes.data[plane] + r * m_planes.lineSize[plane];
    // Two pointers cannot become byte values, so the braces pick the range constructor and copy
    // the row.
    return { start, start + rowBytes(plane) };
}

std::vector<std::uint8_t> CTestImage::patternRow(int seed, int plane, int r) const
{
    std::vector<std::uint8_t> bytes(std::size_t(rowBytes(plane)));
    for (int i = 0; i < rowBytes(plane); ++i)
        bytes[std::size_t(i)] = pattern(seed, plane, r, i);
    return bytes;
}

bool CTestImage::paddingIntact() const
{
    for (int p = 0; p < planeCount(); ++p) {
        for (int r = 0; r < rows(p); ++r) {
            const std::uint8_t* start = m_planes.data[p] + r * m_planes.lineSize[p];
            // Format 7 at width 5 and alignment 4 has lines of 8 bytes, so bytes 5 to 7 are
            // checked. With alignment 1 there is nothing to check and the answer is true.
            for (int i = rowBytes(p); i < m_planes.lineSize[p]; ++i) {
                if (start[i] != kPadding)
                    return false;
            }
        }
    }
    return true;
}
