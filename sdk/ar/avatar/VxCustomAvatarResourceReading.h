#pragma once

#include "CVxByteArray.h"
#include "SVxCustomAvatarOperations.h"

class CVxJsonObject;

// The custom avatar's alignment and shape-operation files, read from their JSON text. Each is false
// only for text that is no JSON document; a root that is no object, keys of the wrong type and
// unknown keys read as the defaults, so a readable document never fails. Pure; any thread.

// Entries of "alignment" in order, each overriding only the keys it holds.
bool VxParseCustomAvatarAlignment(const CVxByteArray& json, SVxCustomAvatarAlignment* out);
// The "ops" of the text added to what the map holds, whose entries win over the text's.
bool VxParseCustomAvatarFloatOperations(const CVxByteArray& json, VxCustomAvatarFloatOperations* operations);
bool VxParseCustomAvatarEnumOperations(const CVxByteArray& json, VxCustomAvatarEnumOperations* operations);
// A sub-operation's bone, scale, rotation and translation (the caller checks its "type").
SVxStoryboard3DBoneOp VxParseCustomAvatarBoneOperation(const CVxJsonObject& object);
