#pragma once

class IVxEffectSettings;

// The glow's two reaches in full-resolution pixels.
struct SVxAlphaGlowReach {
    // The edge's widening: up to 20 pixels on a 1080-line frame.
    float inflation = 0;
    // The softening's radius; a radius of 0 counts as 1.
    float blur = 0;
};

// What the output grows by at the top and bottom beyond the two reaches, full-resolution pixels.
inline constexpr float kVxAlphaGlowExtraRows = 3.0f;

// shortSide is the frame's shorter side in its own pixels, proxyFactor its proxy scale.
SVxAlphaGlowReach VxAlphaGlowReach(IVxEffectSettings* settings, float shortSide, float proxyFactor);
// The shorter side (pixels of the frame) of the picture before its frame was grown by the reaches
// (and the extra rows), from the grown frame's size: the widening is linear in the short side and
// the softening fixed, so the growth is undone exactly, up to the whole pixels the grown frame was
// rounded to.
float VxShortSideBeforeAlphaGlowGrowth(
    IVxEffectSettings* settings, float grownWidth, float grownHeight, float pixelAspectRatio, float proxyFactor);
// The same from the reaches of a short side of one pixel at full resolution.
float VxShortSideBeforeAlphaGlowGrowth(
    const SVxAlphaGlowReach& perPixel, float grownWidth, float grownHeight, float pixelAspectRatio, float proxyFactor);
// No glow shows: no intensity, or neither widening nor softening.
bool VxAlphaGlowInvisible(IVxEffectSettings* settings);
