#pragma once

struct aiScene;

// The import runs without Assimp's validation step, so what the join step and the scene's records
// index is checked here, with a warning for each part dropped: a mesh with a face index out of
// range loses its faces (and with them its record), a morph target whose vertex count differs from
// its mesh's leaves the mesh, and a bone weight of a vertex past the mesh's end is dropped.
void Vx3DDropUnsafeSceneParts(aiScene* scene);
// Bitangents are never kept.
void Vx3DDropBitangents(aiScene* scene);
