#pragma once

#include "VxCurveTable_p.h"

#include <array>
#include <cstdint>

// Input black, input white, output black and output white of one set of levels.
struct SVxLevels {
    float minInput = 0;
    float maxInput = 1;
    float minOutput = 0;
    float maxOutput = 1;
};

// The all-channel levels followed by a channel's own as one linear map y = slope x + offset for
// levels 0 to 1; an input range narrower than 0.0001 is widened to it.
void VxCombineLevelMaps(const SVxLevels& all, const SVxLevels& channel, float* slope, float* offset);

// The 256 RGBA8 texels of the colour remap: channel j of texel i is i through the all-channel
// levels, the channel's levels, the all-channel curve and the channel's curve; alpha 255.
struct SVxColorRemapInputs {
    SVxLevels all;
    SVxLevels channels[3];
    const SVxCurveBytes* allCurve = nullptr;
    const SVxCurveBytes* channelCurves[3] = {};
};
std::array<std::uint8_t, 1024> VxColorRemapTable(const SVxColorRemapInputs& inputs);
