#pragma once

#include <array>

// The built-in neutral face: one x, y, z vertex per point of the 106-point layout, in the units of
// the 106-point shape model.
extern const std::array<float, 318> VxFaceTemplate106;

// Vertex index of the template; (0, 0, 0) outside 0 to 105.
std::array<float, 3> VxFaceTemplateVertex(int index);
