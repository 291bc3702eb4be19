#include "CVxRectF.h"

#include <algorithm>

namespace {

struct SRange {
    float low;
    float high;
};

SRange rangeOf(float start, float extent)
{
    return extent < 0 ? SRange { start + extent, start } : SRange { start, start + extent };
}

} // namespace

CVxRectF CVxRectF::united(const CVxRectF& other) const
{
    if (isNull())
        return other;
    if (other.isNull())
        return *this;
    const SRange ax = rangeOf(x, width);
    const SRange bx = rangeOf(other.x, other.width);
    const SRange ay = rangeOf(y, height);
    const SRange by = rangeOf(other.y, other.height);
    const float left = std::min(ax.low, bx.low);
    const float top = std::min(ay.low, by.low);
    return { left, top, std::max(ax.high, bx.high) - left, std::max(ay.high, by.high) - top };
}
