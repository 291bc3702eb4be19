#pragma once

class IVxEffectSettings;

// The glow's two reaches in full-resolution pixels.
struct SVxAlphaGlowReach {
    // The edge's widening: up to 20 pixels on a 1080-line frame.
    float inflation = 0;
    // The softening's radius; a radius of 0 counts as 1.
    float blur = 0;
};

// shortSide is the frame's shorter side in its own pixels, proxyFactor its proxy scale.
SVxAlphaGlowReach VxAlphaGlowReach(IVxEffectSettings* settings, float shortSide, float proxyFactor);
// No glow shows: no intensity, or neither widening nor softening.
bool VxAlphaGlowInvisible(IVxEffectSettings* settings);
