/*
 * Builds the regular grid that a mesh warp starts from and checks whether a grid's counts agree
 * with its stored units.
 */
#include "CVxMeshWarpInfo.h"

namespace {

// A third and two thirds, in single precision.
constexpr float kThird = 0.3333333432674408f;
constexpr float kTwoThirds = 0.6666666865348816f;

} // namespace

CVxRefPtr<CVxMeshWarpInfo> CVxMeshWarpInfo::CreateRegular(
    std::uint32_t rows, std::uint32_t columns, float width, float height)
{
    CVxRefPtr<CVxMeshWarpInfo> info(new CVxMeshWarpInfo);
    info->rows = rows;
    info->columns = columns;
    info->left = -width / 2;
    info->right = width / 2;
    info->top = height / 2;
    info->bottom = -height / 2;
    // Returning here avoids a division by zero; the info keeps its rectangle but has no units, so
    // IsUsable rejects it.
    if (rows == 0 || columns == 0)
        return info;
    const float unitWidth = width / float(columns);
    const float unitHeight = height / float(rows);
    for (std::uint32_t i = 0; i < rows; ++i) {
        for (std::uint32_t j = 0; j < columns; ++j) {
            const float x0 = unitWidth * float(j) + info->left;
            const float x1 = x0 + unitWidth;
            const float y0 = info->top - unitHeight * float(i);
            const float y1 = y0 - unitHeight;
            const float a = kThird;
            const float b = kTwoThirds;
            SVxMeshWarpUnit unit;
            // For a unit with x from 0 to 3 and y from 3 down to 0, the upper-left triple is
            // (0,3), (1,3), (0,2) and the lower-left (0,0), (0,1), (1,0).
            unit.points = { x0, y0, b * x0 + a * x1, y0, x0, b * y0 + a * y1, x0, y1, x0, a * y0 + b * y1,
                b * x0 + a * x1, y1, x1, y1, a * x0 + b * x1, y1, x1, a * y0 + b * y1, x1, y0, x1, b * y0 + a * y1,
                a * x0 + b * x1, y0 };
            info->units.push_back(unit);
        }
    }
    return info;
}

bool CVxMeshWarpInfo::IsUsable() const
{
    // Multiplied in 64 bits because 2147483649 x 2 would wrap to 2 in 32 bits and pass the limit.
    const std::uint64_t count = std::uint64_t(rows) * std::uint64_t(columns);
    return count >= 1 && count <= kMaxUnits && units.size() == count;
}
