#pragma once

#include "CVxMatrix4x4.h"
#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxString.h"
#include "CVxVector3D.h"
#include "VxStringHash.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

using VxCustomAvatarBoneOps = std::vector<SVxStoryboard3DBoneOp>;

// A continuous shape operation: its bone operations at the parameter values -1 and +1.
struct SVxCustomAvatarFloatOperation {
    CVxString name;
    VxCustomAvatarBoneOps minValue;
    VxCustomAvatarBoneOps maxValue;
};

// One selectable type of a shape operation by choice.
struct SVxCustomAvatarEnumType {
    std::int32_t index = 0;
    CVxString name;
    VxCustomAvatarBoneOps subOps;
};

struct SVxCustomAvatarEnumOperation {
    CVxString name;
    std::unordered_map<std::int32_t, SVxCustomAvatarEnumType> types; // the first type of an index
};

// Of two operations with one name the first read stays.
using VxCustomAvatarFloatOperations = std::unordered_map<CVxString, SVxCustomAvatarFloatOperation>;
using VxCustomAvatarEnumOperations = std::unordered_map<CVxString, SVxCustomAvatarEnumOperation>;

// Where the character's model is placed: scaled, then turned (Euler angles in degrees), then moved.
struct SVxCustomAvatarAlignment {
    CVxVector3D scale { 1, 1, 1 };
    CVxVector3D rotation;
    CVxVector3D translation;

    // T * R * S.
    CVxMatrix4x4 matrix() const;
};
