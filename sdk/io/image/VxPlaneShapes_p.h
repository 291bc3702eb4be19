#pragma once

#include <climits>
#include <cstdint>

// How each pixel format 0-17 lays out its planes, shared by the layout queries and the operations
// on image buffers. Internal to sdk_io.
//
// A negative width or height counts as 0. Sizes are computed in 64 bits; a row size that does not
// fit an int line size counts as 0, so that no caller ever sees a wrapped size.
namespace VxPlaneShapes {

struct SPlaneShape {
    std::uint8_t bytesPerUnit; // a unit covers one pixel, or two side by side when halvedWidth
    std::uint8_t samplesPerUnit;
    bool halvedWidth;
    bool halvedHeight;
};

struct SFormatShape {
    int planeCount;
    SPlaneShape planes[4];
};

// Named by bytes per unit; "Quarter" planes are halved both ways, "HalfWide" ones across.
constexpr SPlaneShape kFull8 = { 1, 1, false, false };
constexpr SPlaneShape kFull16 = { 2, 1, false, false };
constexpr SPlaneShape kFull24 = { 3, 1, false, false };
constexpr SPlaneShape kFull32 = { 4, 1, false, false };
constexpr SPlaneShape kQuarter8 = { 1, 1, true, true };
constexpr SPlaneShape kQuarter16 = { 2, 1, true, true };
constexpr SPlaneShape kQuarter32 = { 4, 1, true, true };
constexpr SPlaneShape kHalfWide8 = { 1, 1, true, false };
constexpr SPlaneShape kHalfWide16 = { 2, 1, true, false };
// Y0 U Y1 V: four bytes and two samples for each pair of pixels.
constexpr SPlaneShape kPacked422 = { 4, 2, true, false };

// clang-format off
constexpr SFormatShape kFormats[] = {
    {3, {kFull8, kQuarter8, kQuarter8}},              // 0 YUV420P
    {1, {kPacked422}},                                // 1 YUYV422
    {3, {kFull8, kHalfWide8, kHalfWide8}},            // 2 YUV422P
    {1, {kPacked422}},                                // 3 UYVY422
    {2, {kFull8, kQuarter16}},                        // 4 NV12: interleaved UV pairs
    {2, {kFull8, kQuarter16}},                        // 5 NV21: interleaved VU pairs
    {4, {kFull8, kQuarter8, kQuarter8, kFull8}},      // 6 YUVA420P
    {1, {kFull8}},                                    // 7 GRAY8
    {1, {kFull24}},                                   // 8 RGB24
    {1, {kFull24}},                                   // 9 BGR24
    {1, {kFull32}},                                   // 10 ARGB
    {1, {kFull32}},                                   // 11 RGBA
    {1, {kFull32}},                                   // 12 BGRA
    {0, {}},                                          // 13 GPU RGBA8 texture
    {0, {}},                                          // 14 GPU RGBA16F texture
    {3, {kFull16, kQuarter16, kQuarter16}},           // 15 YUV420P10LE
    {3, {kFull16, kHalfWide16, kHalfWide16}},         // 16 YUV422P10LE
    {2, {kFull16, kQuarter32}},                       // 17 P010LE: interleaved 16-bit UV pairs
};
// clang-format on

constexpr int kFormatCount = int(sizeof kFormats / sizeof kFormats[0]);

inline int planeCount(int format)
{
    if (format < 0 || format >= kFormatCount)
        return 0;
    return kFormats[format].planeCount;
}

inline bool isPlane(int format, int plane)
{
    return plane >= 0 && plane < planeCount(format);
}

// Only for isPlane(format, plane).
inline const SPlaneShape& shape(int format, int plane)
{
    return kFormats[format].planes[plane];
}

// (n + 1) >> 1 without overflowing at INT_MAX; n is not negative.
inline int halfRoundedUp(int n)
{
    return (n >> 1) + (n & 1);
}

inline int fitsIntOrZero(std::int64_t value)
{
    return value <= INT_MAX ? int(value) : 0;
}

inline int units(const SPlaneShape& plane, int width)
{
    const int w = width > 0 ? width : 0;
    return plane.halvedWidth ? halfRoundedUp(w) : w;
}

// Unpadded bytes of one row, exact; 0 past the format's planes.
inline std::int64_t exactRowBytes(int format, int width, int plane)
{
    if (!isPlane(format, plane))
        return 0;
    const SPlaneShape& s = shape(format, plane);
    return std::int64_t(s.bytesPerUnit) * units(s, width);
}

inline int rowBytes(int format, int width, int plane)
{
    return fitsIntOrZero(exactRowBytes(format, width, plane));
}

// Samples (or interleaved sample pairs) of one row; 0 past the format's planes.
inline int samples(int format, int width, int plane)
{
    if (!isPlane(format, plane))
        return 0;
    const SPlaneShape& s = shape(format, plane);
    return fitsIntOrZero(std::int64_t(s.samplesPerUnit) * units(s, width));
}

// Rows of the plane; the height past the format's planes and for formats without planes.
inline int rows(int format, int height, int plane)
{
    const int h = height > 0 ? height : 0;
    if (!isPlane(format, plane))
        return h;
    return shape(format, plane).halvedHeight ? halfRoundedUp(h) : h;
}

// The row size rounded up to a multiple of the alignment, a power of two, exact; an alignment of 0
// (or below) gives 0.
inline std::int64_t exactAlignedRowSize(std::int64_t bytes, int alignment)
{
    if (alignment <= 0)
        return 0;
    const std::int64_t a = alignment;
    return (bytes + a - 1) & -a;
}

inline int alignedRowSize(int bytes, int alignment)
{
    return fitsIntOrZero(exactAlignedRowSize(bytes, alignment));
}

} // namespace VxPlaneShapes
