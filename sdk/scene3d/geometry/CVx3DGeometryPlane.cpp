/*
 * Writes a plane either as four corners or as a grid, through Prepare, SetVertex, SetTriangle and
 * Finish. In both forms texture coordinates grow to the right and upward, and the triangles are
 * counter-clockwise as seen from +z.
 */
#include "CVx3DGeometryPlane.h"

#include "Vx3DBoundingBoxes.h"

namespace {

constexpr int kPlaneCells = 25;
// 26 x 26 = 676 vertices, well within the 16-bit indices.
constexpr int kPlaneSide = kPlaneCells + 1;

} // namespace

bool CVx3DGeometryPlane::Generate(float width, float height, bool simple, std::int32_t attributeFlags)
{
    const CVxVector3D normal { 0, 0, 1 };
    const float x = width / 2;
    const float y = height / 2;
    if (simple) {
        if (!Prepare(TriangleStrip, 4, false, 0, attributeFlags))
            return false;
        // The corner order matters: the strip draws 0 1 2 and then 2 1 3.
        SetVertex(0, { -x, y, 0 }, 0, 1, normal);
        SetVertex(1, { -x, -y, 0 }, 0, 0, normal);
        SetVertex(2, { x, y, 0 }, 1, 1, normal);
        SetVertex(3, { x, -y, 0 }, 1, 0, normal);
        Finish(Vx3DPlaneBox(width, height));
        return true;
    }
    if (!Prepare(TriangleList, kPlaneSide * kPlaneSide, true, kPlaneCells * kPlaneCells * 6, attributeFlags))
        return false;
    float steps[kPlaneSide];
    for (int k = 0; k < kPlaneSide; ++k)
        steps[k] = float(k) / kPlaneCells;
    // Row 0 is the bottom edge. With width 1, column 5 lies at 0.2 - 0.5 = -0.3.
    for (int i = 0; i < kPlaneSide; ++i) {
        for (int k = 0; k < kPlaneSide; ++k)
            SetVertex(std::uint32_t(i * kPlaneSide + k), { steps[k] * width - x, steps[i] * height - y, 0 }, steps[k],
                steps[i], normal);
    }
    std::uint32_t index = 0;
    for (int i = 0; i < kPlaneCells; ++i) {
        for (int k = 0; k < kPlaneCells; ++k) {
            // The lower left vertex of the cell; the first cell gives 26 0 27 and 27 0 1.
            const std::uint16_t h = std::uint16_t(i * kPlaneSide + k);
            SetTriangle(index, std::uint16_t(h + kPlaneSide), h, std::uint16_t(h + kPlaneSide + 1));
            SetTriangle(index + 3, std::uint16_t(h + kPlaneSide + 1), h, std::uint16_t(h + 1));
            index += 6;
        }
    }
    Finish(Vx3DPlaneBox(width, height));
    return true;
}
