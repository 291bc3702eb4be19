#pragma once

class IVxEffectSettings;

// The clock of the animated warps: the settings' current render time in units of 1.2 seconds,
// starting at 0.1, in single precision.
float VxWarpAnimationTime(IVxEffectSettings* settings);
