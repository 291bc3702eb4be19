#pragma once

#include "CVxAppFxInstance.h"
#include "CVxString.h"

class CVxAssetPackage;
class CVxVideoFxAssetPackage;
class IVxProjContextResources;

// A package is used while it is ready or being upgraded.
bool VxIsPackageUsable(const CVxAssetPackage& package);

// The video fx package of the id when it is installed and usable; null otherwise, logging what
// the packaged fx adders log.
CVxVideoFxAssetPackage* VxFindPackagedVideoFx(IVxProjContextResources* resources, const CVxString& packageId);

// The instance of the package's built-in effect as the package sets it up for the aspect ratio
// code: its expression variables, its description file and background. Null (logged) when the
// package names no effect or the effect cannot be made.
CVxRefPtr<CVxAppFxInstance> VxCreatePackagedVideoFxInstance(
    IVxProjContextResources* resources, const CVxVideoFxAssetPackage& package, int aspectRatioCode);
