#pragma once

#include "VxResult.h"

#include <array>

class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// A 2D transform of the positioner: translation, scale about an anchor, rotation in degrees,
// opacity and crop edges (normalised output coordinates, -1 to 1; all 0 is no crop). The image
// transform places the picture in the output (its translation and scale are the fill's); the clip
// transform is the user's. Plain value.
struct SVxPositionerTransform {
    float translateX = 0;
    float translateY = 0;
    float scaleX = 1;
    float scaleY = 1;
    float anchorX = 0;
    float anchorY = 0;
    float rotation = 0;
    float opacity = 1;
    std::array<float, 4> crop {};
};

// One draw of a clip onto the output. Plain value.
struct SVxPositionerDraw {
    IVxVideoFrame* source = nullptr;
    IVxVideoFrame* destination = nullptr;
    SVxPositionerTransform image;
    SVxPositionerTransform clip;
    // Fill the output with the colour (straight alpha) before the clip goes over it.
    bool fillWithColor = false;
    std::array<float, 4> color {};
    // Draw the clip over what the output holds instead of over transparent black.
    bool blendOver = false;
};

// Draws the clip's picture through both transforms with a half-pixel transparent fringe on every
// edge, in the current QELA context. VxResultFailure when the drawing program cannot be had; 0
// without drawing when the manager has no drawing programs.
VxResult VxDrawPositionedClip(IVxVideoEffectResourceManager* manager, const SVxPositionerDraw& draw);
