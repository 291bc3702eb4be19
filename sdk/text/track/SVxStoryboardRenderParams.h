#pragma once

#include "CVxMatrix4x4.h"
#include "SVxImagePosition.h"
#include "SVxRect.h"

class CVxStoryboardPassRecorder;

// What one frame of a storyboard effect is drawn with: its times (milliseconds), the scene and
// the target it lands on, the colour gain, and the recorder of its commands. Plain value.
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

    int targetKind() const { return halfFloatTarget ? 1 : 0; }
};
