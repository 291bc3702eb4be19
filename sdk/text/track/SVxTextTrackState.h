#pragma once

#include "CVxMatrix4x4.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxTextAnimatorList.h"

#include <cstdint>

class CVxStoryboardParamSet;
class CVxStoryboardTextDesc;

// What the storyboard effect keeps of one text track between the steps of drawing a frame: the
// track's text, time, transform, opacity and storyboard blending mode, its image fill, the animators
// built for it, whether it is drawn in perspective, and the height its glyph images share this frame.
// Belongs to the effect instance and is used on its rendering thread only.
struct SVxTextTrackState {
    const CVxStoryboardTextDesc* textDesc = nullptr; // owned by the track's description
    double time = 0; // milliseconds, the track's own
    CVxMatrix4x4 transform; // the track's, scene units
    float opacity = 1;
    std::int32_t blendMode = 0; // a storyboard blending mode
    CVxStoryboardParamSet* imageFill = nullptr; // the track's image-fill effect; null for none
    CVxString imageFillPath; // its image, resolved; ":1" for the track's input video
    CVxRefPtr<CVxTextAnimatorList> animatorList; // rebuilt each frame; null without animators
    bool perspective = false;
    float glyphImageHeight[2] = { 0, 0 }; // scene units; 0 until measured
};
