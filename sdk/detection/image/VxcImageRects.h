#pragma once

#include "SVxImagePlanes.h"

#include <cstdint>

// An inclusive rectangle of pixels: width = right - left + 1.
struct SVxcRect {
    int left;
    int top;
    int right;
    int bottom;
};

// The image's planes moved to the rectangle's top-left corner: chroma planes of NV12, NV21 and
// YUV420P by half rows (and half columns for YUV420P), every other format at 4 bytes a pixel.
// Planes the format does not use are not touched in result.
void cropPlanes(const SVxImagePlanes& image, const SVxcRect& rect, int format, SVxImagePlanes* result);

// Even width and height, for chroma planes at half resolution. Negative left and top become 0;
// inward raises odd left and top, evenRect lowers them; both lower an even right and bottom.
SVxcRect evenRectInward(SVxcRect rect);
SVxcRect evenRect(SVxcRect rect);

// Plane 0 only: each destination row below sourceRows gets a source row of sourceWidth pixels and
// fill bytes up to its line size; the rows beyond are fill bytes.
void copyRowsWithFill(std::uint8_t* destination, int destinationRows, int destinationLineSize,
    const std::uint8_t* source, int sourceWidth, int sourceRows, int sourceLineSize, std::uint8_t fill,
    int bytesPerPixel);
