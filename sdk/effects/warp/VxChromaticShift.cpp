/*
 * Works out a strength for each corner and colour channel, then packs positions, texture
 * coordinates and strengths into one vertex list. The shifts only give directions here; their
 * lengths do not affect the mesh.
 */
#include "VxChromaticShift_p.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCorners[4][2] = { { -1, 1 }, { -1, -1 }, { 1, 1 }, { 1, -1 } };

} // namespace

SVxChromaticShiftMesh VxChromaticShiftMesh(
    const std::array<std::array<float, 2>, 3>& shifts, bool uploaded, EVxShiftVariation variation)
{
    const float top = uploaded ? 0.0f : 1.0f;
    const float texCoords[4][2] = { { 0, top }, { 0, 1 - top }, { 1, top }, { 1, 1 - top } };
    float intensity[4][3];
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const bool directed = variation == EVxShiftVariation::Increment || variation == EVxShiftVariation::Decrement;
        if (!directed) {
            for (auto& corner : intensity)
                corner[channel] = 1.0f;
            continue;
        }
        const float sign = variation == EVxShiftVariation::Decrement ? -1.0f : 1.0f;
        const float x = sign * shifts[channel][0];
        const float y = sign * shifts[channel][1];
        const float length = std::hypot(x, y);
        // A shift too short to have a direction counts as pointing right, which avoids a division
        // by zero.
        const float dx = length > 1e-5f ? x / length : 1.0f;
        const float dy = length > 1e-5f ? y / length : 0.0f;
        float along[4];
        for (std::size_t k = 0; k < 4; ++k)
            along[k] = kCorners[k][0] * dx + kCorners[k][1] * dy;
        const float lowest = *std::min_element(along, along + 4);
        const float highest = *std::max_element(along, along + 4);
        // Corners lie symmetrically, so lowest is -highest, and highest is at least 1. A shift to
        // the right gives -1, -1, 1, 1 along it and strengths 0, 0, 2, 2; a shift towards the
        // upper right gives 1, 0, 2, 1.
        for (std::size_t k = 0; k < 4; ++k)
            intensity[k][channel] = (along[k] - lowest) / highest;
    }
    SVxChromaticShiftMesh mesh;
    for (std::size_t k = 0; k < 4; ++k) {
        mesh.vertices.insert(mesh.vertices.end(), { kCorners[k][0], kCorners[k][1], texCoords[k][0], texCoords[k][1],
                                                      intensity[k][0], intensity[k][1], intensity[k][2] });
    }
    // The centre becomes vertex 4, and each triangle joins it to one edge of the frame.
    if (variation == EVxShiftVariation::Diffuse) {
        mesh.vertices.insert(mesh.vertices.end(), { 0, 0, 0.5f, 0.5f, 0, 0, 0 });
        mesh.indices = { 4, 0, 1, 4, 0, 2, 4, 2, 3, 4, 3, 1 };
    } else {
        mesh.indices = { 0, 1, 2, 2, 1, 3 };
    }
    return mesh;
}
