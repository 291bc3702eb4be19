#pragma once

#include "CVxProjCompoundCaption.h"
#include "CVxString.h"

#include <cstdint>
#include <functional>
#include <vector>

class CVxCompoundCaptionAssetPackage;
class IVxProjContextResources;

// The compound caption package of the id when it is installed and usable; null otherwise, logging
// what the compound caption adders log.
CVxCompoundCaptionAssetPackage* VxFindCompoundCaptionPackage(
    IVxProjContextResources* resources, const CVxString& packageId);

// Where caption index (of the package) comes from for the aspect ratio code, for an instance of the
// item id.
SVxCompoundCaptionItemDesc VxCompoundCaptionItemDescAt(
    const CVxCompoundCaptionAssetPackage& package, int index, int aspectRatioCode, std::int64_t itemId);

// The package's captions for the aspect ratio code in order, each with the next item id of its
// owner.
std::vector<SVxCompoundCaptionItemDesc> VxCompoundCaptionItemDescs(const CVxCompoundCaptionAssetPackage& package,
    int aspectRatioCode, const std::function<std::int64_t()>& takeItemId);

// The package's own frames for some aspect ratios, in order, one entry per aspect ratio code.
std::vector<SVxFrameBoundingAlternative> VxCompoundCaptionFrameBoundings(const CVxCompoundCaptionAssetPackage& package);
