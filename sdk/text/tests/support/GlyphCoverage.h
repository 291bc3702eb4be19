#pragma once

#include "CVxRectF.h"
#include "PathPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

// A picture read back with the layout rectangle its texture covers, sampled at layout points as a
// linear, edge-clamped sampler does: the CPU side of what the glyph passes read.
struct SGlyphCoverage {
    SPathPicture picture;
    CVxRectF rect;

    // Channel c (0 to 3, premultiplied) in 0 to 1.
    float at(float x, float y, int c = 3) const
    {
        if (picture.width == 0 || picture.height == 0 || rect.width == 0 || rect.height == 0)
            return 0;
        const float u = (x - rect.x) / rect.width * float(picture.width) - 0.5f;
        const float v = (y - rect.y) / rect.height * float(picture.height) - 0.5f;
        const int x0 = int(std::floor(u));
        const int y0 = int(std::floor(v));
        const float fx = u - float(x0);
        const float fy = v - float(y0);
        const auto texel = [&](int px, int py) {
            px = std::clamp(px, 0, picture.width - 1);
            py = std::clamp(py, 0, picture.height - 1);
            return float(picture.at(px, py)[std::size_t(c)]) / 255.0f;
        };
        return (texel(x0, y0) * (1 - fx) + texel(x0 + 1, y0) * fx) * (1 - fy)
            + (texel(x0, y0 + 1) * (1 - fx) + texel(x0 + 1, y0 + 1) * fx) * fy;
    }
};

using ReferencePixel = std::function<std::array<float, 4>(float x, float y)>;

// The picture of width x height pixels over the layout rectangle whose pixel centres take the
// premultiplied colour the function gives.
inline SPathPicture ReferencePicture(const CVxRectF& rect, int width, int height, const ReferencePixel& pixel)
{
    SPathPicture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto color = pixel(rect.x + (float(x) + 0.5f) * rect.width / float(width),
                rect.y + (float(y) + 0.5f) * rect.height / float(height));
            for (std::size_t c = 0; c < 4; ++c)
                picture.at(x, y)[c] = std::uint8_t(std::lround(std::clamp(color[c], 0.0f, 1.0f) * 255));
        }
    }
    return picture;
}
