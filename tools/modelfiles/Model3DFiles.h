#pragma once

#include <assimp/scene.h>

#include <memory>
#include <string>
#include <vector>

// 3D model files made here, for the tests, the benchmark and the fuzz seeds: scenes are described
// as plain values, built in memory and written by Assimp's exporter (".gltf", ".glb", ".obj").
// Failures are printed to standard error.
namespace Model3DFiles {

struct SBone {
    std::string name;
    aiMatrix4x4 offset;
    std::vector<aiVertexWeight> weights;
};

struct STarget {
    std::string name;
    std::vector<aiVector3D> positions;
    std::vector<aiVector3D> normals; // empty: none
};

struct SMesh {
    std::string name;
    std::vector<aiVector3D> positions;
    std::vector<aiVector3D> normals; // empty: none
    std::vector<aiVector3D> uvs; // empty: none
    std::vector<std::vector<unsigned>> faces;
    std::vector<SBone> bones;
    std::vector<STarget> targets;
};

struct SNode {
    std::string name;
    int parent = -1; // index of an earlier node; -1 for the root (node 0)
    aiMatrix4x4 transform;
    std::vector<unsigned> meshes;
};

struct SChannel {
    std::string node;
    std::vector<aiVectorKey> positions;
    std::vector<aiQuatKey> rotations;
    std::vector<aiVectorKey> scalings;
};

struct SAnimation {
    std::string name;
    double ticksPerSecond = 1000;
    double duration = 0;
    std::vector<SChannel> channels;
};

struct SScene {
    std::vector<SNode> nodes;
    std::vector<SMesh> meshes;
    std::vector<SAnimation> animations;
};

// glTF 2.0 as the exporter writes it, with the first mesh's morph targets named after the
// description (the exporter drops the names; the importer reads them from the mesh's extras).
bool WriteGltf(const SScene& scene, const std::string& path);
bool WriteGlb(const SScene& scene, const std::string& path);
std::string GlbBlob(const SScene& scene);

// The aiScene of the description, owning all its parts.
std::unique_ptr<aiScene> Build(const SScene& scene);
// Writes the scene in Assimp's export format ("gltf2", "glb2", "obj").
bool Write(const SScene& scene, const char* format, const std::string& path);
std::string Blob(const SScene& scene, const char* format);

// A strip of quads along y (two triangles each, rows of two vertices) with normals along +z and
// texture coordinates.
SMesh Strip(const std::string& name, int quads);
// Root > Body (the strip mesh, skinned), Root > Hip > Knee; Hip and Knee animated over 1000 ticks
// at 1000 ticks per second ("walk"); targets "blendShape1.avatar_smile" (positions moved along z,
// no normals), "blendShape2.jaw" and "avatar_blink".
SScene SkinnedMorphingAnimated();

} // namespace Model3DFiles
