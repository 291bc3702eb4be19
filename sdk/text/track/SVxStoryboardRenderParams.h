#pragma once

#include "CVxMatrix4x4.h"
#include "SVxImagePosition.h"
#include "SVxRect.h"
#include "SVxStoryboardResourceFolder.h"

class CVxStoryboardPassRecorder;
class IVxEffectContext;
class IVxTextTrackEffectStage;
class IVxVideoFrameAllocator;

// What one frame of a storyboard effect is drawn with: its times (milliseconds), the scene and
// the target it lands on, the colour gain, the recorder of its commands, and what tracks with
// storyboard effects render their components with (the effect's GPU frame allocator, the largest
// texture side, the track effect stage of the storyboard filters, which may be missing, and the
// effect context and package folder the effects read). Plain value; pointers are not owned.
struct SVxStoryboardRenderParams {
    double time = 0;
    double captionDuration = 0;
    double inDuration = 500;
    double outDuration = 500;
    SVxRectF sceneRect { 0, 0, 0, 0 };
    SVxImagePosition targetPosition { 0, 0, 0, 0 };
    float scenePixelScale = 1; // target pixels per scene unit
    float rgbGain = 1;
    bool halfFloatTarget = false;
    CVxMatrix4x4 sceneProjection; // scene units to clip space
    CVxStoryboardPassRecorder* passRecorder = nullptr;
    SVxStoryboardResourceFolder packageFolder;
    IVxVideoFrameAllocator* frameAllocator = nullptr;
    int maxTextureSize = 8192;
    IVxTextTrackEffectStage* effectStage = nullptr;
    IVxEffectContext* effectContext = nullptr;

    int targetKind() const { return halfFloatTarget ? 1 : 0; }
};
