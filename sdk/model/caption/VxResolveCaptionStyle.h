#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxAppFxInstance;
class CVxAssetPackage;
class CVxProjTimeline;
class IVxProjContextResources;
struct SVxCaptionPackage;

// What the owners of captions share: the style a style id names for a caption of timeline, and the
// caption's duration in whole milliseconds. GUI thread.

// The style description, the folder its paths resolve against and its kind (0 the default
// description, 1 a package, 2 the timeline's theme: "theme" takes its clip caption style). An
// empty id, "theme" on a timeline whose theme has no caption style, or a package without a
// description for the timeline's shape give the default description.
// False (logged) for an id that names no usable caption style package, and false without a word
// outside a timeline. A package's expression variables are set on effect.
bool VxResolveCaptionStyle(IVxProjContextResources* resources, const CVxProjTimeline* timeline,
    CVxAppFxInstance* effect, const CVxString& packageId, CVxString* description, CVxString* resourceFolder,
    std::int32_t* styleKind);
// The same for a caption outside a timeline, of a canvas of the aspect-ratio code: without a theme,
// "theme" gives the default description.
bool VxResolveCaptionStyleForRatio(IVxProjContextResources* resources, int aspectRatioCode, CVxAppFxInstance* effect,
    const CVxString& packageId, CVxString* description, CVxString* resourceFolder, std::int32_t* styleKind);

// A caption context, renderer or animation package (asset types 8 to 12) for a caption of timeline:
// its description for the timeline's shape, its folder and its reference duration or font size. An
// empty id or no timeline fail silently; a package that is missing or not usable, or another type,
// fail logged. A package's expression variables are set on effect.
bool VxResolveCaptionPackage(IVxProjContextResources* resources, const CVxProjTimeline* timeline,
    CVxAppFxInstance* effect, const CVxString& packageId, int assetType, SVxCaptionPackage& out);
// The same for a caption outside a timeline, of a canvas of the aspect-ratio code.
bool VxResolveCaptionPackageForRatio(IVxProjContextResources* resources, int aspectRatioCode, CVxAppFxInstance* effect,
    const CVxString& packageId, int assetType, SVxCaptionPackage& out);
// The asset packages' root; empty without resources or manager.
CVxString VxAssetPackageRootPath(IVxProjContextResources* resources);
// The built-in default description of a modular or of an ordinary caption.
CVxString VxDefaultCaptionDescription(IVxProjContextResources* resources, bool modular);

// Whether the package can be read: ready, or being upgraded over an installed version.
bool VxPackageUsable(const CVxAssetPackage& package);
// The package's integer, number, flag and colour variables, in its order.
void VxSetPackageExpressionVariables(const CVxAssetPackage& package, CVxAppFxInstance& effect);

// Rounded to the nearest millisecond, halves away from zero, and kept to [1, 2^31 - 1].
std::int32_t VxCaptionDurationMs(std::int64_t microseconds);
