#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxStoryboardTrack.h"
#include "CVxString.h"
#include "CVxTransform.h"
#include "SVxRect.h"

#include <cstdint>
#include <vector>

class CVxStoryboardParamSet;
class CVxStoryboardTextDesc;

// One shown track of a render list at one time: the track's fields, its local time, the
// accumulated transform and opacity, and the effects that apply now. It points into its
// description (text description, effects) without owning anything there. Made by evaluation and
// owned by the render list until the caller has drawn it. Plain data.
class CVxStoryboardTrackItem {
public:
    CVxStoryboardTrackItem() = default;
    // The fields the item copies from its track.
    explicit CVxStoryboardTrackItem(const CVxStoryboardTrack& track);

    CVxString source;
    CVxString sourceGroupName;
    std::int32_t sourceKind = VxStoryboardSourceNone;
    std::int32_t externalIndex = -1;
    std::int32_t cafLoopMode = 0;
    SVxRectF rect = { 0, 0, 0, 0 };
    SVxStoryboardRegionOfInterest roi;
    CVxTransform transform;
    double opacity = 1.0;
    std::int32_t blendingMode = 0;
    bool disableAntiAliasing = false;
    CVxStoryboardTextDesc* textDesc = nullptr; // text tracks only
    bool captionConstraint = false;
    SVxStoryboardGlyphMotion glyphMotion;
    double localTime = 0; // milliseconds into the clip, times the time remap's scale
    CVxStoryboardParamSet* alphaPattern = nullptr;
    CVxString alphaSource;
    CVxString alphaChannelSource;
    bool alphaSourceIsCaf = false;
    bool alphaChannelIsCaf = false;
    std::vector<CVxStoryboardParamSet*> filters;
    // What the storyboard effect and the caption layout keep with the item while they draw it
    // (laid-out text, positioner, renderer objects); released with the item.
    CVxRefPtr<CVxRefCountedObjBase> rendererState;
};
