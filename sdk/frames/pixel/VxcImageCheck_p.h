#pragma once

#include "SVxImagePlanes.h"

#include <cstdint>

// What a kernel reads or writes of an image: each plane's first row, line size, bytes per row and
// rows. The kernels check their images through these before they touch a pixel, so that bad input
// is refused with a report instead of being read or written out of bounds.
struct SVxcPlaneArea {
    const std::uint8_t* data;
    int lineSize;
    int rowBytes;
    int rows;
};

struct SVxcImageArea {
    SVxcPlaneArea planes[4];
    int count;
};

// The planes of an image of a pixel format with host planes, at that size (not negative).
SVxcImageArea VxcImageAreaOf(const SVxImagePlanes& planes, int format, int width, int height);

// Whether a kernel may read source and write target: every plane that holds pixels has a pointer
// and lines at least a row apart (a plane of one row needs no line size), and no plane of the
// target shares a byte with another plane of either image. With inPlace, a target plane may be
// exactly a source plane (same start and line size), for kernels that compute each byte from the
// bytes at its own place. Refusals are reported.
bool VxcAcceptImages(const SVxcImageArea& source, const SVxcImageArea& target, bool inPlace = false);

// The longest side a kernel works on: the row bytes of every plane of such an image, and of the
// packed 16-bit 4:2:2 layout, fit an int.
constexpr int kVxcMaxImageSide = 1 << 20;

// Whether the sizes may be worked on; negative sizes and sides above the limit are reported.
bool VxcAcceptSize(int width, int height);
