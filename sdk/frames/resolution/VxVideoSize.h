#pragma once

#include "SVxVideoResolution.h"

// A picture size in pixels. Plain value.
struct SVxVideoSize {
    int width;
    int height;
};

inline bool operator==(const SVxVideoSize& a, const SVxVideoSize& b)
{
    return a.width == b.width && a.height == b.height;
}

// The working resolution at a proxy scale num/den: each side scaled and rounded to the nearest
// pixel; a side that changes is then rounded up to a multiple of 4 and kept at least 128 wide and 72
// high (from below 125 and 69). The result records the scale and keeps the pixel aspect ratio and
// bit depth. A scale with a term of 0 or below, or a size that would not fit an int, leaves the
// resolution as it is.
SVxVideoResolution VxApplyProxyScale(const SVxVideoResolution& resolution, const SVxRational& proxyScale);

// A size below 1920 x 1080 pixels enlarged, keeping its shape, until it touches the full-HD box
// (1080 x 1920 for a portrait size), sides rounded to the nearest pixel. Larger sizes, and sizes
// with a side of 0 or below, are returned as they are.
SVxVideoSize VxScaleUpToFullHd(int width, int height);

// The size shrunk, keeping its shape, to fit inside the limit box turned to the size's
// orientation, sides rounded to the nearest pixel; {-1, -1} when it already fits or when a side of
// either is 0 or below.
SVxVideoSize VxFitSizeWithin(const SVxVideoSize& limit, const SVxVideoSize& size);
// The size shrunk the same way only until it still covers the turned limit box (the smallest
// decode of an image that fills a request); {-1, -1} when no shrinking is needed or when a side of
// either is 0 or below.
SVxVideoSize VxCoverSizeWithin(const SVxVideoSize& limit, const SVxVideoSize& size);

// The size scaled, keeping its shape, to touch the box from inside (enlarged or shrunk), sides
// rounded to the nearest pixel; {0, 0} when a side of either is 0 or below.
SVxVideoSize VxFitSizeInside(const SVxVideoSize& size, const SVxVideoSize& box);
