#pragma once

#include <cstdint>

// The fixed-point coefficient sets of the kernels between YUV and RGB, one per colour matrix and
// range. Each value is repeated across a 16-byte lane, so that vector kernels use a lane as a ready
// operand; the sets are built on the caller's stack once per image.

// Colour matrix argument: 0 BT.709, 2 BT.2020, any other value BT.601.
enum VxcColorMatrix : int { VxcColorMatrixBT709 = 0, VxcColorMatrixBT601 = 1, VxcColorMatrixBT2020 = 2 };
// Range argument: 1 full range (0..255), any other value video range (16..235, chroma 16..240).
enum VxcColorRange : int { VxcColorRangeVideo = 0, VxcColorRangeFull = 1 };

// RGB to YUV with 8 fractional bits. The weights are magnitudes; the kernels fix their signs:
// U = B Ub - G Ug - R Ur, V = R Vr - G Vg - B Vb.
struct alignas(16) VxcRgbToYuvCoefficientSet {
    std::uint8_t lumaOffset[16];
    std::uint8_t chromaOffset[16];
    std::int16_t kr[8];
    std::int16_t kg[8];
    std::int16_t kb[8];
    std::int16_t ur[8];
    std::int16_t ug[8];
    std::int16_t ub[8];
    std::int16_t vr[8];
    std::int16_t vg[8];
    std::int16_t vb[8];
};

// YUV to RGB with 13 fractional bits (1.0 is 8192); G subtracts both of its terms.
struct alignas(16) VxcYuvToRgbCoefficientSet {
    std::int16_t lumaOffset[8];
    std::int16_t chromaOffset[8];
    std::int16_t ys[8];
    std::int16_t vr[8];
    std::int16_t ug[8];
    std::int16_t vg[8];
    std::int16_t ub[8];
};

void VxcRgbToYuvCoefficients(int colorMatrix, int range, VxcRgbToYuvCoefficientSet* set);
void VxcYuvToRgbCoefficients(int colorMatrix, int range, VxcYuvToRgbCoefficientSet* set);
