#pragma once

#include <cstdint>

// A colour picture made from a frame of frameFormat into a network's input: ARGB and BGRA frames
// keep their byte order, every other (RGBA, and the planar formats, converted to RGBA) is RGBA.
void VxcNormalizeFramePicture(const std::uint8_t* pixels, int lineSize, int width, int height, int frameFormat,
    float* destination, const float mean[3], const float scale[3]);
