#include "VxPathDeviceArea.h"

#include <algorithm>
#include <cmath>

namespace {

// Clip-space w below this is taken as at or behind the eye.
constexpr double kNearestW = 1e-6;

} // namespace

bool VxPathDeviceArea(const CVxPointF& minimum, const CVxPointF& maximum, const CVxMatrix4x4& mvp,
    const SVxPathViewport& viewport, float topClipY, SVxPathViewport* area)
{
    const float* m = mvp.constData();
    const CVxPointF corners[4] = { minimum, { maximum.x, minimum.y }, { minimum.x, maximum.y }, maximum };
    double left = INFINITY;
    double right = -INFINITY;
    double top = INFINITY;
    double bottom = -INFINITY;
    for (const CVxPointF& p : corners) {
        const double w = double(m[3]) * p.x + double(m[7]) * p.y + m[15];
        if (!(w >= kNearestW))
            return false;
        const double clipX = (double(m[0]) * p.x + double(m[4]) * p.y + m[12]) / w;
        const double clipY = (double(m[1]) * p.x + double(m[5]) * p.y + m[13]) / w;
        const double column = viewport.x + (clipX + 1) / 2 * viewport.width;
        const double row = viewport.y + (1 - clipY * topClipY) / 2 * viewport.height;
        left = std::min(left, column);
        right = std::max(right, column);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
    }
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
        return false;
    // Clamped to the viewport before the conversion, which keeps huge values in range.
    const auto clamp = [](double value, double low, double high) { return std::min(std::max(value, low), high); };
    const double x0 = clamp(std::floor(left) - 1, viewport.x, double(viewport.x) + viewport.width);
    const double x1 = clamp(std::ceil(right) + 1, viewport.x, double(viewport.x) + viewport.width);
    const double y0 = clamp(std::floor(top) - 1, viewport.y, double(viewport.y) + viewport.height);
    const double y1 = clamp(std::ceil(bottom) + 1, viewport.y, double(viewport.y) + viewport.height);
    *area = { std::int32_t(x0), std::int32_t(y0), std::int32_t(x1 - x0), std::int32_t(y1 - y0) };
    return true;
}
