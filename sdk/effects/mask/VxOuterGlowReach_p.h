#pragma once

// How far the outer glow reaches, in full-resolution pixels, for a frame whose short side at full
// resolution is shortSide: the spread of the glow area ("Blur Radius", by "inflation") and its
// softening ("Intensity", by "gaussian blur"). Plain value.
struct SVxOuterGlowReach {
    float spread = 0;
    float blur = 0;

    float total() const { return spread + blur; }
};

SVxOuterGlowReach VxOuterGlowReach(float blurRadiusParam, float intensityParam, float shortSide);

// The short side (pixels of the frame) of the picture before its frame was grown by the reach on
// every side, from the grown frame's size: the reach is linear in the short side, so the growth
// is undone exactly (up to the whole pixels the grown frame was rounded to).
float VxShortSideBeforeGlowGrowth(
    float grownWidth, float grownHeight, float pixelAspectRatio, float blurRadiusParam, float intensityParam);
