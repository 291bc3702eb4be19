#pragma once

#include <cstdint>

struct aiScene;

// What Assimp's normal and tangent steps will cost on the scene's meshes: both look, for every
// vertex, at each vertex whose distance along the spatial sort's axis lies within the mesh's
// position epsilon (1e-4 of its extent), which is quadratic in the vertices that crowd one place
// (faces that share coincident vertices). The visits summed over the meshes; counting stops once
// they pass limit.
std::uint64_t Vx3DNeighbourVisits(const aiScene& scene, std::uint64_t limit);
