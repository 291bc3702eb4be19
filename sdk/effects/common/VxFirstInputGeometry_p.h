#pragma once

#include "SVxInputGeometry.h"

#include <functional>
#include <vector>

class IVxEffectSettings;

// The output geometry of an effect that input 0 places: input 0's pixel aspect ratio and proxy
// scale, and the smallest position covering the display rectangle that derive answers, or input 0's
// own position while the settings keep it or derive answers false. False without inputs, leaving
// the outputs alone for the caller's default.
bool VxFirstInputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale,
    const std::function<bool(const SVxInputGeometry& input, SVxRectF& rect)>& derive);
