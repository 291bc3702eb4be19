#pragma once

class IVxEffectSettings;

#include <cstdint>

// The settings' current render time in microseconds, the first of their three times.
std::int64_t VxCurrentRenderTime(IVxEffectSettings* settings);

// The clock of the animated warps: the settings' current render time in units of 1.2 seconds,
// starting at 0.1, in single precision.
float VxWarpAnimationTime(IVxEffectSettings* settings);
