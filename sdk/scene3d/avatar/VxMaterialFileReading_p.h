#pragma once

#include "CVxJsonArray.h"
#include "SVxCustomAvatarMaterial.h"

class CVxJsonObject;

// The reading that custom avatar material files and material info files share.

// The file's "materials" array; false, logged with the messages (each followed by the path), when
// the file cannot be opened or is not JSON.
bool VxReadMaterialArray(
    const CVxString& path, const char* openMessage, const char* invalidMessage, CVxJsonArray* materials);
// The material of an array element; false for an element that is no material (not an object,
// empty, or without "index").
bool VxReadMaterial(const CVxJsonObject& element, const CVxString& folder, SVxCustomAvatarMaterial* material);
// A texture name joined to the folder; empty for an empty name and, logged, for a name that
// leaves the folder.
CVxString VxMaterialTexture(const CVxJsonObject& element, const char* key, const CVxString& folder);
