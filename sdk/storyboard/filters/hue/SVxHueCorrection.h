#pragma once

#include "CVxStoryboardEffectInstanceContext.h"

// The values of one hue correction at a time, in single precision: hues in degrees, saturation
// limits and the three HSV gains still in percent. Plain value.
struct SVxHueCorrection {
    float hueGain = 0, saturationGain = 0, valueGain = 0;
    float gains[3] = { 1, 1, 1 };
    float offsets[3] = { 0, 0, 0 };
    // soft left, hard left, hard right, soft right
    float hueRange[4] = { -180, -180, 180, 180 };
    float saturationRange[4] = { 0, 0, 100, 100 };

    static SVxHueCorrection Read(CVxStoryboardEffectInstanceContext* ctx, double time);
};
