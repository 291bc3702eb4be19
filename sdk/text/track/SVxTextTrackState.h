#pragma once

#include "CVxLightUnknown.h"
#include "CVxMatrix4x4.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxTextAnimatorList.h"
#include "CVxZelvanTextLayoutPositioner.h"
#include "IVxVideoFrame.h"
#include "SVxRect.h"
#include "SVxTextCamera.h"

#include <cstdint>
#include <vector>

class CVxStoryboardParamSet;
class CVxStoryboardTextDesc;

// What the storyboard effect keeps of one text track between the steps of drawing a frame: the
// track's text, time, transform, opacity and storyboard blending mode, its image fill, the animators
// built for it, whether it is drawn in perspective, and the height its glyph images share this frame;
// what its preparation made of it (positioner, camera, the rectangles of its components and, for a
// track with storyboard effects, their off-screen frames). Belongs to the effect instance and is used
// on its rendering thread only; the frames live for one rendered frame.
struct SVxTextTrackState {
    const CVxStoryboardTextDesc* textDesc = nullptr; // owned by the track's description
    CVxString text; // the caption text
    double time = 0; // milliseconds, the track's own
    CVxMatrix4x4 transform; // the track's, scene units
    float opacity = 1;
    std::int32_t blendMode = 0; // a storyboard blending mode
    CVxStoryboardParamSet* imageFill = nullptr; // the track's image-fill effect; null for none
    CVxString imageFillPath; // its image, resolved; ":1" for the track's input video
    CVxRefPtr<CVxTextAnimatorList> animatorList; // rebuilt each frame; null without animators
    bool perspective = false;
    float glyphImageHeight[2] = { 0, 0 }; // scene units; 0 until measured

    bool prepared = false; // the components of this frame are ready
    CVxRefPtr<CVxZelvanTextLayoutPositioner> positioner; // replaced every frame
    SVxTextCamera camera;
    std::vector<CVxStoryboardParamSet*> effects; // the track's storyboard effects; owned by its description
    // Scene units, y up; the frames' rectangles in the track's own units, drawn under its transform.
    SVxRectF backgroundRect { 0, 0, 0, 0 };
    SVxRectF backgroundFrameRect { 0, 0, 0, 0 };
    SVxRectF shadowRect { 0, 0, 0, 0 };
    SVxRectF bodyRect { 0, 0, 0, 0 };
    CVxComPtr<IVxVideoFrame> backgroundFrame;
    CVxComPtr<IVxVideoFrame> shadowFrame;
    CVxComPtr<IVxVideoFrame> bodyFrame;
};
