#pragma once

#include "CVxMatrix4x4.h"
#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "SVxCustomAvatarOperations.h"

class IVxEffectSettings;

// The shape, eye and head bone operations and the tints the custom avatar hands its 3D scene. Pure;
// any thread.

// The name of a float operation (0 to 2), an enum operation (0 to 2) or a colour target prefix
// (0 to 8); empty for another index.
const CVxString& VxCustomAvatarFloatOperationName(std::int32_t index);
const CVxString& VxCustomAvatarEnumOperationName(std::int32_t index);
const CVxString& VxCustomAvatarColorTargetName(std::int32_t index);

// Two operations on one bone as one: scales multiply, translations add, rotations compose (the
// added one after the held one).
void VxComposeBoneOperation(SVxStoryboard3DBoneOp* held, const SVxStoryboard3DBoneOp& added);
// The operations of the six shape parameters (3100 to 3300 weighted, 3400 to 3600 by type).
CVxRefPtr<CVxStoryboard3DBoneOpInfo> VxBuildCustomAvatarBoneOperations(IVxEffectSettings* settings,
    const VxCustomAvatarFloatOperations& floatOperations, const VxCustomAvatarEnumOperations& enumOperations);
// As an eye closes, the operations on its eye bones ("eye_..._L", "eye_..._R") lose their turn and
// offset.
void VxApplyEyeClosing(CVxStoryboard3DBoneOpInfo* operations, const CVxStoryboard3DMorphingInfo* morphing);
// The neck follows nine tenths of the face's turn, seen upright in the frame's orientation.
void VxApplyHeadPose(CVxStoryboard3DBoneOpInfo* operations, std::int32_t orientation, const CVxMatrix4x4& facePose);
// The eight texture tints (premultiplied) and the background colour (premultiplied, zero when its
// alpha is), which also tints the background textures.
CVxRefPtr<CVxStoryboard3DTextureInfo> VxBuildCustomAvatarTints(IVxEffectSettings* settings, float backgroundColor[4]);
