#pragma once

#include <cstdint>

// Pixels into a network's float input tensor: rows top to bottom, channels innermost (red, green,
// blue whatever the source byte order), no row padding; channel c = (byte - mean[c]) * scale[c].
// Source rows step by lineSize bytes. Nothing is written for a height of 0. The vector steps give
// the scalar formula's values exactly.

void VxcNormalizeArgb(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const float mean[3], const float scale[3]);
void VxcNormalizeRgba(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const float mean[3], const float scale[3]);
void VxcNormalizeBgra(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const float mean[3], const float scale[3]);
// One channel from one byte a pixel.
void VxcNormalizeGrey(
    const std::uint8_t* source, int lineSize, int width, int height, float* destination, float mean, float scale);
