#pragma once

#include "CVxString.h"
#include "SVxColor.h"

// A caption's plain style, as far as the default complex render reads it. Plain value.
struct SVxCaptionRenderStyle {
    SVxColor textColor { 1, 1, 1, 1 };
    bool drawOutline = false;
    float outlineWidth = 0;
    SVxColor outlineColor { 0, 0, 0, 1 };
    CVxString fillImage;
};
