#pragma once

#include "CVxMatrix4x4.h"
#include "CVxRefCountedObjBase.h"
#include "CVxTextAnimatorList.h"

class CVxStoryboardTextDesc;

// What the storyboard effect keeps of one text track between the steps of drawing a frame: the
// track's text, time, transform and opacity, the animators built for it, whether it is drawn in
// perspective, and the height its glyph images share this frame. Belongs to the effect instance
// and is used on its rendering thread only.
struct SVxTextTrackState {
    const CVxStoryboardTextDesc* textDesc = nullptr; // owned by the track's description
    double time = 0; // milliseconds, the track's own
    CVxMatrix4x4 transform; // the track's, scene units
    float opacity = 1;
    CVxRefPtr<CVxTextAnimatorList> animatorList; // rebuilt each frame; null without animators
    bool perspective = false;
    float glyphImageHeight[2] = { 0, 0 }; // scene units; 0 until measured
};
