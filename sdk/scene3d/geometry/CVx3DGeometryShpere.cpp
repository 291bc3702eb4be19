/*
 * Builds a triangle-list sphere as a grid of 31 rings by 61 columns, from the pole at -radius on y
 * up to the one at +radius. Prepare has to accept the counts before SetVertex and SetTriangle fill
 * the grid, and Finish then takes the box. Columns vary fastest, so a vertex index is ring x 61 +
 * column; the highest, 1890, fits the 16-bit indices.
 */
#include "CVx3DGeometryShpere.h"

#include "Vx3DBoundingBoxes.h"

#include <cmath>

namespace {

constexpr int kSphereBands = 30;
constexpr int kSphereSlices = 60;
constexpr int kSphereRing = kSphereSlices + 1;
constexpr double kSpherePi = 3.14159265358979323846;

} // namespace

bool CVx3DGeometryShpere::Generate(float radius, std::int32_t attributeFlags)
{
    if (!Prepare(TriangleList, (kSphereBands + 1) * kSphereRing, true, kSphereBands * kSphereSlices * 6, attributeFlags))
        return false;
    float sines[kSphereRing];
    float cosines[kSphereRing];
    for (int k = 0; k < kSphereSlices; ++k) {
        // Column 0 lies at +X, since sin(pi / 2) = 1 scales x, and the next columns turn towards
        // -Z.
        const double longitude = kSpherePi / 2 + k * 2 * kSpherePi / kSphereSlices;
        sines[k] = float(std::sin(longitude));
        cosines[k] = float(std::cos(longitude));
    }
    // Copied instead of computed at a full turn, so that rounding cannot open a gap along the
    // seam.
    sines[kSphereSlices] = sines[0];
    cosines[kSphereSlices] = cosines[0];
    for (int i = 0; i <= kSphereBands; ++i) {
        const double latitude = -kSpherePi / 2 + i * kSpherePi / kSphereBands;
        float y = float(radius * std::sin(latitude));
        float ring = float(radius * std::cos(latitude));
        // The poles exactly.
        if (i == 0 || i == kSphereBands) {
            y = i == 0 ? -radius : radius;
            ring = 0;
        }
        for (int k = 0; k < kSphereRing; ++k) {
            const CVxVector3D position { ring * sines[k], y, ring * cosines[k] };
            SetVertex(std::uint32_t(i * kSphereRing + k), position, float(k) / kSphereSlices, float(i) / kSphereBands,
                position);
        }
    }
    std::uint32_t index = 0;
    for (int j = 0; j < kSphereBands; ++j) {
        for (int k = 0; k < kSphereSlices; ++k) {
            // For j = 1, k = 0 the triangles are 122, 61, 123 and 123, 61, 62. In the bands that
            // touch a pole, one of the two has no area.
            const std::uint16_t g = std::uint16_t(j * kSphereRing + k);
            SetTriangle(index, std::uint16_t(g + kSphereRing), g, std::uint16_t(g + kSphereRing + 1));
            SetTriangle(index + 3, std::uint16_t(g + kSphereRing + 1), g, std::uint16_t(g + 1));
            index += 6;
        }
    }
    Finish(Vx3DSphereBox(radius));
    return true;
}
