#include "VxAddPathLines.h"

#include "CVxAreaCoverageRasterizer.h"
#include "CVxGraphicsPathIterator.h"
#include "VxPathFlattening.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Qt's rasteriser flattens to a quarter of a pixel; finer keeps curved edges closer to the curve.
constexpr float kFlatteningPixels = 0.1f;
// VxCurvePointBudget's limit.
constexpr std::size_t kMaxCurvePoints = 1024;

} // namespace

void VxAddPathLines(const CVxGraphicsPath& path, const CVxPointF& origin, float scaleX, float scaleY,
    CVxAreaCoverageRasterizer& rasterizer)
{
    if (!(scaleX > 0 && scaleY > 0 && std::isfinite(scaleX) && std::isfinite(scaleY)))
        return;
    const float tolerance = kFlatteningPixels / std::max(scaleX, scaleY);
    const auto add = [&](const CVxPointF& a, const CVxPointF& b) {
        rasterizer.AddLine((double(a.x) - origin.x) * scaleX, (double(a.y) - origin.y) * scaleY,
            (double(b.x) - origin.x) * scaleX, (double(b.y) - origin.y) * scaleY);
    };
    std::array<CVxPointF, kMaxCurvePoints> points;
    CVxGraphicsPathIterator iterator(&path, 1);
    CVxPointF segment[4];
    for (;;) {
        const std::int32_t type = iterator.next(segment);
        if (type == VxIterDone)
            break;
        if (type == VxIterLine) {
            add(segment[0], segment[1]);
        } else if (type == VxIterQuadratic || type == VxIterCubic) {
            const std::int32_t budget
                = std::min(VxSegmentPointBudget(segment, type, tolerance), std::int32_t(kMaxCurvePoints));
            const std::int32_t count = VxFlattenSegment(segment, type, tolerance, budget, points.data());
            CVxPointF from = segment[0];
            for (std::int32_t i = 0; i < count; ++i) {
                add(from, points[std::size_t(i)]);
                from = points[std::size_t(i)];
            }
        }
    }
}
