#pragma once

#include "VxcColorCoefficients.h"

#include <algorithm>
#include <cstdint>

// The per-pixel arithmetic of the conversion kernels, written out as the vector forms compute it
// (16-bit lanes, high halves of products, saturation), so that the scalar reference gives the
// same bytes.
namespace VxcPixelRules {

struct SRgb {
    std::uint8_t r, g, b;
};

// The high 16 bits of a signed product, rounded towards minus infinity.
inline int highHalf(int product)
{
    return product >> 16;
}

inline int saturate16(int value)
{
    return std::clamp(value, -32768, 32767);
}

inline std::uint8_t clampByte(int value)
{
    return std::uint8_t(std::clamp(value, 0, 255));
}

// Y, U and V are the 8-bit samples of the pixel and of its chroma block.
inline SRgb yuvToRgb(int Y, int U, int V, const VxcYuvToRgbCoefficientSet& set)
{
    const int y = highHalf((Y - set.lumaOffset[0]) * 32 * set.ys[0]);
    const int u = (U - set.chromaOffset[0]) * 32;
    const int v = (V - set.chromaOffset[0]) * 32;
    const int r = saturate16(y + highHalf(v * set.vr[0]));
    const int g = saturate16(saturate16(y - highHalf(u * set.ug[0])) - highHalf(v * set.vg[0]));
    const int b = saturate16(y + highHalf(u * set.ub[0]));
    return { clampByte(r >> 2), clampByte(g >> 2), clampByte(b >> 2) };
}

// Luma of one pixel; the sums saturate at 65535 as unsigned 16-bit sums do.
inline std::uint8_t rgbToLuma(int r, int g, int b, const VxcRgbToYuvCoefficientSet& set)
{
    const int sum = std::min(65535, r * set.kr[0] + g * set.kg[0] + b * set.kb[0]);
    return clampByte((sum >> 8) + set.lumaOffset[0]);
}

inline std::uint8_t chromaOf(int weighted)
{
    return std::uint8_t(std::clamp(weighted >> 8, -128, 127) + 128);
}

// U and V of a block's colour; the coefficient sets keep every sum inside 16 bits.
inline std::uint8_t rgbToU(int r, int g, int b, const VxcRgbToYuvCoefficientSet& set)
{
    return chromaOf(b * set.ub[0] - g * set.ug[0] - r * set.ur[0]);
}

inline std::uint8_t rgbToV(int r, int g, int b, const VxcRgbToYuvCoefficientSet& set)
{
    return chromaOf(r * set.vr[0] - g * set.vg[0] - b * set.vb[0]);
}

// The rounded-up average of two bytes.
inline int average(int a, int b)
{
    return (a + b + 1) >> 1;
}

} // namespace VxcPixelRules
