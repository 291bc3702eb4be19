#pragma once

#include "CVxPointF.h"
#include "SVxRational.h"

// Where the frame drawer puts a frame in a view: the four corners in strip order (top-left,
// bottom-left, top-right, bottom-right) in view pixels about the view's centre with y up, and the
// texture coordinates that show the picture upright. Plain values.

struct SVxLiveWindowFrameShape {
    float width = 0;
    float height = 0;
    SVxRational pixelAspectRatio { 1, 1 };
    // Quarter turns that show the picture upright (IVxVideoFrame::GetDisplayRotation).
    int displayRotation = 0;
    // The texture stores its rows top-down.
    bool upsideDown = false;
};

struct SVxLiveWindowQuad {
    CVxPointF positions[4];
    CVxPointF texCoords[4];
};

// Translation in view pixels with y down, as the widget's "imageTranslation" holds it.
SVxLiveWindowQuad VxLiveWindowFrameQuad(const SVxLiveWindowFrameShape& frame, float viewWidth, float viewHeight,
    int fillMode, float imageScale, const CVxPointF& imageTranslation);
