#pragma once

#include "CVxARSceneEffect.h"
#include "CVxVector3D.h"
#include "VxMaterialTable.h"

#include <array>
#include <utility>

// A "storyboard3d" scene drawn over each target, with the animations it starts in, how it follows
// the head, an optional fake face and the material files that override its models' materials.
class CVxARSceneEffect3D : public CVxARSceneEffect {
public:
    explicit CVxARSceneEffect3D(CVxARSceneDescription* owner);
    ~CVxARSceneEffect3D() override;

    std::int32_t targetObjectType() const override { return targetObjectTypeValue; }
    bool isPerTargetStateControl() const override { return perTargetStateControl; }
    void read(CVxXmlStreamReader& reader) override;
    bool isKept() const override { return !source.isEmpty(); }

    // What the placement reads of its target's fitted vertices, so that detection keeps them: the
    // fake face is drawn on the face's mesh, the alignment triangle lies on three of its vertices,
    // and the bound vertex (-1 for none) moves the scene onto one of them.
    bool usesFaceMesh() const { return fakeFace; }
    bool usesVertices() const { return hasAlignmentTriangle; }
    std::int32_t meshIndex() const { return bindLandmarkId; }

    using SMaterialEntry = SVxMaterialTableEntry;

    CVxString source;
    std::int32_t targetObjectTypeValue = 0;
    std::vector<std::pair<CVxString, CVxString>> animations; // (object name, animation name)
    bool perTargetStateControl = false;
    bool noPoseRot = false;
    bool accurateFaceMatching = false;
    bool fakeFace = false;
    bool hasAlignmentTriangle = false;
    float targetCameraNearPlane = 1.0f;
    float targetCameraFarPlane = 10000.0f;
    CVxString fakeFaceTexture;
    CVxString mouthClosedFakeFaceTexture;
    CVxString fakefaceMaterial;
    CVxVector3D poseRotFactor { 1, 1, 1 };
    std::int32_t bindLandmarkId = -1;
    std::array<std::int32_t, 3> alignmentTriangle { -1, -1, -1 };
    VxMaterialTable materialTable;
    // Only files that hold a material.
    VxMaterialFiles materials;

private:
    void readTargetAttributes(const CVxXmlStreamAttributes& attributes);
    void readPoseAttributes(const CVxXmlStreamAttributes& attributes);
    void readLandmarkAttributes(const CVxXmlStreamAttributes& attributes);
};
