#pragma once

#include "CVxMatrix4x4.h"
#include "CVxVector3D.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SVx3DModelBonePhysics;
struct SVx3DModelNode;

struct SVx3DModelSpringJoint {
    SVx3DModelNode* node = nullptr;
    std::int32_t parent = -1; // index of the parent joint, -1 for the root
    float damping = 0;
    float elasticity = 0;
    float stiffness = 0;
    float inert = 0;
    float chainLength = 0;
    CVxVector3D current;
    CVxVector3D previous;
    CVxMatrix4x4 inverseWorld;
};

struct SVx3DModelSpringChain {
    const SVx3DModelBonePhysics* record = nullptr;
    CVxVector3D restGravity;
    CVxVector3D referencePosition;
    float maximumLength = 0;
    std::vector<SVx3DModelSpringJoint> joints; // the root's subtree in pre-order, the root first
    float referenceScale = 1;
};

// The spring chains of one model scene as one layer drives it; owned by that layer's effect
// context, used on its render thread only.
struct SVx3DModelPhysicsState {
    std::vector<SVx3DModelSpringChain> chains;
    double accumulatedTime = 0; // milliseconds
    double lastTime = 0; // milliseconds
};
