#pragma once

#include "CVxByteArray.h"

struct aiAnimMesh;

// A morph target named "blendShape<n>.<name>" is known by the part after the first dot; only
// targets whose name then begins "avatar_" or "virtual_anchor_" are accepted, under that name.
bool Vx3DAcceptedMorphTargetName(const aiAnimMesh& target, CVxByteArray* accepted);
