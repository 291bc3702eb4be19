#pragma once

#include <cstdint>

// A width and height in pixels; a side below 1 means "no size".
struct SQelSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool IsPositive() const { return width >= 1 && height >= 1; }
};

inline bool operator==(const SQelSize& a, const SQelSize& b)
{
    return a.width == b.width && a.height == b.height;
}
inline bool operator!=(const SQelSize& a, const SQelSize& b)
{
    return !(a == b);
}
