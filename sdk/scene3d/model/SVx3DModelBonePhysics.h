#pragma once

#include "CVxCubicBezierCurve.h"
#include "CVxVector3D.h"

#include <memory>

struct SVx3DModelNode;

struct SVx3DBezierCurveDeleter {
    void operator()(CVxCubicBezierCurve* curve) const { VxBezierCurveDestroy(curve); }
};
using CVx3DBezierCurvePtr = std::unique_ptr<CVxCubicBezierCurve, SVx3DBezierCurveDeleter>;

// One spring chain declared by a model's "<model>.physics.json": the subtree of the root node
// swings after the reference node's movement. The nodes belong to the scene that read the file.
struct SVx3DModelBonePhysics {
    SVx3DModelNode* reference = nullptr;
    SVx3DModelNode* root = nullptr;
    float damping = 0.25f;
    float elasticity = 0.03f;
    float stiffness = 0.1f;
    float inert = 0.7f;
    // Factors along the chain (x 0 at the root, 1 at the farthest joint); each may be absent.
    CVx3DBezierCurvePtr dampingCurve;
    CVx3DBezierCurvePtr elasticityCurve;
    CVx3DBezierCurvePtr stiffnessCurve;
    CVx3DBezierCurvePtr inertCurve;
    CVxVector3D gravity;
    CVxVector3D gravityDirection;
    CVxVector3D force;
};
