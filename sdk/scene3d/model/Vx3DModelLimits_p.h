#pragma once

#include <cstdint>

// What a model file may ask of the importer. Assimp's readers and steps recurse through scopes,
// JSON and node trees on the caller's stack (8 MiB on every thread here; 4,000 levels of each
// still fit under the address sanitizer), and its normal and tangent steps look, for every
// vertex, at each vertex that lies near it along one axis.

// Bytes of a model file.
constexpr std::int64_t kVx3DMaxModelFileBytes = std::int64_t(256) << 20;
// Nodes (glTF) or linked objects (FBX) below one another.
constexpr int kVx3DMaxNodeDepth = 256;
// FBX scopes inside one another.
constexpr int kVx3DMaxScopeDepth = 64;
// Neighbour visits of the normal and tangent steps over all meshes: about a second's work.
constexpr std::uint64_t kVx3DMaxNeighbourVisits = std::uint64_t(1) << 28;
