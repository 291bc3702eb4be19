#pragma once

#include "CVxString.h"
#include "SVxTemplateFxDesc.h"

#include <vector>

class CVxAppFxInstance;
class CVxMaskGeneratorRegionInfo;

// A template's effect parameters written onto an effect instance: typed values, keyframes with
// their control points, masks (into the effect's own region parameter), particle emitter paths and
// expression variables. File and resource folder parameters are joined to baseFolder and must stay
// inside it; one that leaves it is left unset (logged). A null instance logs and does nothing.
// GUI thread.
void VxApplyTemplateFxParams(CVxAppFxInstance* instance, const VxTemplateFxParams& params, const CVxString& baseFolder);

// Replaces the regions of info by one per shape: an unknown shape gives a polygon without points.
void VxBuildTemplateMaskRegion(const std::vector<SVxTemplateMaskShapeDesc>& shapes, CVxMaskGeneratorRegionInfo& info);
