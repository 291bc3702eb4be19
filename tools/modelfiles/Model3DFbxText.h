#pragma once

#include <string>
#include <vector>

// A small ASCII FBX 7.4 writer for what only FBX carries: named blend shapes with their weight
// animation, and models with rotation and scaling pivots (which Assimp splits into "$AssimpFbx$"
// helper nodes); and skins, for the built-in face models. Assimp reads its own binary FBX back no better, and its ASCII
// export drops blend shapes.
namespace Model3DFbx {

struct SShape {
    std::string name; // the blend shape channel's and its shape's name
    std::vector<float> offsets; // x, y, z per mesh vertex
    std::vector<float> weights; // the channel's weight in percent at 0, 1, 2 ... seconds; empty: none
};

// The vertices one bone moves, with their weights.
struct SCluster {
    int bone = 0; // index of a model
    std::vector<int> vertices;
    std::vector<float> weights;
};

struct SMesh {
    std::string name;
    std::vector<float> positions; // x, y, z per vertex
    std::vector<std::vector<int>> polygons;
    std::vector<SShape> shapes;
    std::vector<SCluster> clusters; // bones at their models' places in the bind pose
};

struct SModel {
    std::string name;
    int parent = -1; // an earlier model; -1 below the scene's root
    float translation[3] = {};
    float rotationPivot[3] = {};
    float scalingPivot[3] = {};
    int mesh = -1; // index of the mesh it shows; -1 for a plain node or a bone
    bool bone = false;
};

struct SScene {
    std::vector<SModel> models;
    std::vector<SMesh> meshes;
};

std::string Text(const SScene& scene);

} // namespace Model3DFbx
