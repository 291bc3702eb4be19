#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxTransform.h"
#include "SVxStoryboardItemEntry.h"

#include <vector>

class CVxStoryboardParamSet;

// A track group that is drawn as a layer of its own (filters, an alpha pattern, or tracks of mixed
// anti-aliasing): its children and what applies to the layer. Owns its children; points into its
// description's effects. Plain data.
class CVxStoryboardGroupItem {
public:
    double time = 0; // the group's time: the effect time, stretched and remapped
    bool disableAntiAliasing = false;
    std::vector<SVxStoryboardItemEntry> children;
    CVxTransform transform;
    double opacity = 1.0;
    double timeScale = 1.0;
    CVxStoryboardParamSet* alphaPattern = nullptr;
    CVxString alphaSource;
    CVxString alphaChannelSource;
    bool alphaSourceIsCaf = false;
    bool alphaChannelIsCaf = false;
    // What the storyboard effect keeps with the layer while it draws it.
    CVxRefPtr<CVxRefCountedObjBase> rendererState;
    std::vector<CVxStoryboardParamSet*> filters;
};
