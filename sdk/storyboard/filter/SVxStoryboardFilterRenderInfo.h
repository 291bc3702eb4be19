#pragma once

#include "SVxImagePosition.h"
#include "SVxRational.h"
#include "SVxRect.h"

// What one call of a storyboard filter is about: the input's geometry, the rectangles the chain
// works in (pixels, y up), the scene's scale and HDR gain, and the track time at which the
// element's values are read. Plain value.
struct SVxStoryboardFilterRenderInfo {
    SVxImagePosition inputPosition = { 0, 0, 0, 0 };
    SVxRational inputAspect = { 1, 1 };
    SVxRational inputProxyScale = { 1, 1 };
    SVxRectF inputImageRect = { 0, 0, 0, 0 }; // zero in the render call
    SVxRectF outputRect = { 0, 0, 0, 0 };
    SVxRectF inputRect = { 0, 0, 0, 0 };
    float pixelsPerUnit = 1; // input pixels per scene unit
    float hdrGain = 1; // 1 in the identity test and the geometry call
    double time = 0; // milliseconds
};
