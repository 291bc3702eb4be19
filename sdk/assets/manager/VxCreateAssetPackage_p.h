#pragma once

#include "CVxAssetPackage.h"

#include <memory>

// A new, unloaded package object of the class of a type number. None for a number outside 0 to 22,
// and none yet for themes, capture scenes, templates and projects (4, 5, 13, 22), whose installation
// is not supported: the manager answers them with 8.
std::unique_ptr<CVxAssetPackage> createAssetPackage(
    int assetType, int status, const CVxUuid& uuid, const CVxString& id);
