#pragma once

#include "CVxByteArray.h"
#include "CVxMatrix4x4.h"
#include "CVxQuaternion.h"
#include "CVxString.h"
#include "CVxVector3D.h"
#include "SVx3DModelWrapMode.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

struct aiAnimMesh;
struct aiAnimation;
struct aiBone;
struct aiMesh;
struct aiMeshMorphAnim;
struct aiNode;
struct aiNodeAnim;

// The records a CVx3DModelScene builds over the importer's scene. They point into that scene and
// live exactly as long as it; the scene owns them all.

struct SVx3DModelAnimation {
    CVxString name;
    const aiAnimation* animation = nullptr;
    double millisecondsPerTick = 1000;
    SVx3DModelWrapMode wrapMode;
};

struct SVx3DModelBone;
struct SVx3DModelMesh;

struct SVx3DModelNode {
    CVxString name;
    const aiNode* node = nullptr;
    SVx3DModelNode* parent = nullptr;
    CVxMatrix4x4 bindTransform;
    CVxVector3D bindScale { 1, 1, 1 };
    CVxQuaternion bindRotation;
    CVxVector3D bindPosition;
    std::vector<std::pair<const aiNodeAnim*, const SVx3DModelAnimation*>> channels;
    std::vector<SVx3DModelBone*> bones; // owned by their meshes
    std::vector<SVx3DModelMesh*> meshes; // the drawable meshes the node shows, in its order
    CVxMatrix4x4 globalTransform;
    // Kept up to date only while bone physics runs.
    CVxMatrix4x4 localTransform;
    CVxMatrix4x4 worldTransform;
};

struct SVx3DModelBone {
    enum LandmarkKind : std::int32_t { NoLandmark = -1, Point = 0, CheekPoint = 1, ExtraPoint = 2 };
    const aiBone* bone = nullptr;
    SVx3DModelNode* node = nullptr;
    std::int32_t landmarkKind = NoLandmark;
    std::int32_t landmarkIndex = 0;
    CVxMatrix4x4 offsetMatrix;
    CVxMatrix4x4 skinningMatrix;
};

// Per vertex: eight bone indices into the mesh's bone list, then their eight weights; unused slots
// hold index 0 and weight 0.
struct SVx3DModelSkinVertex {
    std::uint16_t bones[8];
    float weights[8];
};
static_assert(sizeof(SVx3DModelSkinVertex) == 48, "the GPU reads 48 bytes per vertex");

struct SVx3DModelMesh {
    const aiMesh* mesh = nullptr;
    SVx3DModelNode* ownerNode = nullptr;
    float boundingBox[6] = {}; // min x, max x, min y, max y, min z, max z
    bool hasBoundingBox = false;
    std::vector<std::unique_ptr<SVx3DModelBone>> bones;
    SVx3DModelNode* skeletonRoot = nullptr;
    std::vector<SVx3DModelSkinVertex> skinData; // empty without bones
    std::unordered_map<CVxByteArray, const aiAnimMesh*> morphTargets; // by accepted name
    std::vector<std::pair<const aiMeshMorphAnim*, const SVx3DModelAnimation*>> morphChannels;
};

struct SVx3DModelMorphKey {
    double time = 0; // ticks
    std::vector<double> weights; // one per anim mesh of the channel's mesh
};

struct SVx3DModelMorphChannel {
    CVxString name;
    std::vector<SVx3DModelMorphKey> keys;
};

struct SVx3DModelMaterial;
class CVx3DModelScene;

// What the draw walk hands over for each mesh a node shows. The material is null until the
// scene's materials are built.
struct SVx3DModelMeshInstance {
    const CVx3DModelScene* scene = nullptr;
    const SVx3DModelMesh* mesh = nullptr;
    CVxMatrix4x4 worldMatrix;
    const SVx3DModelMaterial* material = nullptr;
};
