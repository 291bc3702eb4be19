#pragma once

#include <cstdint>
#include <vector>

// The fixed mesh over the 106 detector landmarks and the 13 points derived from them.

// Each point's left-right partner: a permutation that is its own inverse, the 11 points of the
// face's middle line keeping their own number.
std::vector<std::uint16_t> VxFaceMeshMirrorTable();
// 189 triangles, three point numbers each, all counter-clockwise on a frontal face with y up;
// the inside of the lips stays open.
std::vector<std::uint16_t> VxFaceMeshTriangles();
