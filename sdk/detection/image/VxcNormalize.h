#pragma once

#include <cstdint>

// Pixels into a network's float input tensor: rows top to bottom, channels innermost (red, green,
// blue whatever the source byte order), no row padding; channel c = (byte - mean[c]) * scale[c].
// Source rows step by lineSize bytes. Nothing is written for a height of 0. The vector steps give
// the scalar formula's values exactly.

// How a pixel's floats follow each other: its channels only, or a group of four whose lanes past
// the channels are 0, the inference engine's packed layout of up to four channels, so that a
// network's input is written once instead of being written and then packed.
enum class EVxcPixelFloats { Channels, Quads };

void VxcNormalizeArgb(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const float mean[3], const float scale[3], EVxcPixelFloats layout = EVxcPixelFloats::Channels);
void VxcNormalizeRgba(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const float mean[3], const float scale[3], EVxcPixelFloats layout = EVxcPixelFloats::Channels);
void VxcNormalizeBgra(const std::uint8_t* source, int lineSize, int width, int height, float* destination,
    const float mean[3], const float scale[3], EVxcPixelFloats layout = EVxcPixelFloats::Channels);
// One channel from one byte a pixel.
void VxcNormalizeGrey(const std::uint8_t* source, int lineSize, int width, int height, float* destination, float mean,
    float scale, EVxcPixelFloats layout = EVxcPixelFloats::Channels);
