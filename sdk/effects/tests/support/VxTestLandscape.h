#pragma once

#include "SCpuImage.h"

#include <cmath>

// The small outdoor scene of the picture tests, opaque: sky, a sun and hills over a field, whose
// colour at (x, y) fieldPixel(x, y, v, hill) gives from the row's share v of the height and the
// hills' line there.
template <typename FieldPixel>
RgbaF VxLandscapePixel(int x, int y, int width, int height, const FieldPixel& fieldPixel)
{
    const float u = float(x) / width;
    const float v = float(y) / height;
    const float sunX = u - 0.72f;
    const float sunY = (v - 0.25f) * height / width;
    if (sunX * sunX + sunY * sunY < 0.006f)
        return RgbaF { 1.0f, 0.85f, 0.3f, 1.0f };
    const float hill = 0.55f + 0.08f * std::sin(u * 9.0f);
    if (v < hill)
        return RgbaF { 0.35f + 0.3f * v, 0.55f + 0.3f * v, 0.95f, 1.0f };
    return fieldPixel(x, y, v, hill);
}
