#pragma once

#include <array>
#include <cstdint>
#include <vector>

// How the chromatic aberration's shift grows across the frame.
enum class EVxShiftVariation { Uniform, Increment, Decrement, Diffuse };

// The shift pass's vertices, seven floats each (pos, texCoord, intensity of red, green and blue),
// and the 32-bit indices of their triangles.
struct SVxChromaticShiftMesh {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
};

// The strip's corners (-1, 1), (-1, -1), (1, 1), (1, -1); an uploaded input's v runs from 0 at the
// top. Increment and decrement grow each channel's strength along (or against) its shift, from 0
// on the trailing corners to 2 on the leading ones; diffuse adds a centre of strength 0 that the
// four triangles fan from; otherwise every corner has strength 1.
SVxChromaticShiftMesh VxChromaticShiftMesh(
    const std::array<std::array<float, 2>, 3>& shifts, bool uploaded, EVxShiftVariation variation);
