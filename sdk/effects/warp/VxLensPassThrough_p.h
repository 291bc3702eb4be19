#pragma once

class IVxEffectSettings;

// The lens warps' shared pass-through test: their strength (float parameter 100, the camera
// distortion's intensity or the optical compensation's field of view) within 0.00001 of 0.
bool VxLensStrengthVanishes(IVxEffectSettings* settings);
