#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxTextAnimatorList.h"

// What the storyboard effect keeps of one text track between the steps of drawing a frame: the
// track's time and the animators built for it, and whether it is drawn in perspective. Belongs to
// the effect instance and is used on its rendering thread only.
struct SVxTextTrackState {
    double time = 0; // milliseconds, the track's own
    CVxRefPtr<CVxTextAnimatorList> animatorList; // rebuilt each frame; null without animators
    bool perspective = false;
};
