#pragma once

#include <algorithm>
#include <cstdint>

// An area of a target in pixels, rows from the top: a draw's viewport, or the part of it a draw
// can reach.
struct SVxPathViewport {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The common part of both, with a zero extent where they do not meet.
    SVxPathViewport intersected(const SVxPathViewport& other) const
    {
        const std::int64_t left = std::max(x, other.x);
        const std::int64_t top = std::max(y, other.y);
        const std::int64_t right = std::min(std::int64_t(x) + width, std::int64_t(other.x) + other.width);
        const std::int64_t bottom = std::min(std::int64_t(y) + height, std::int64_t(other.y) + other.height);
        return { std::int32_t(left), std::int32_t(top), std::int32_t(std::max<std::int64_t>(right - left, 0)),
            std::int32_t(std::max<std::int64_t>(bottom - top, 0)) };
    }
};
