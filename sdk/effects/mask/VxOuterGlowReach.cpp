#include "VxOuterGlowReach_p.h"

#include <algorithm>

namespace {

// Both reaches are set for a 1080-pixel short side.
constexpr float kSpreadPer1080 = 10.0f;
constexpr float kBlurPer1080 = 200.0f;

} // namespace

SVxOuterGlowReach VxOuterGlowReach(float blurRadiusParam, float intensityParam, float shortSide)
{
    return { blurRadiusParam * kSpreadPer1080 / 1080.0f * shortSide,
        intensityParam * kBlurPer1080 / 1080.0f * shortSide };
}

float VxShortSideBeforeGlowGrowth(
    float grownWidth, float grownHeight, float pixelAspectRatio, float blurRadiusParam, float intensityParam)
{
    // Each side grew by twice the reach, k times the short side; the width in pixels by that
    // over the pixel aspect ratio.
    const float k = VxOuterGlowReach(blurRadiusParam, intensityParam, 1.0f).total();
    const float aspect = pixelAspectRatio > 0 ? pixelAspectRatio : 1.0f;
    return std::min(grownWidth / (1.0f + 2.0f * k / aspect), grownHeight / (1.0f + 2.0f * k));
}
