#include "VxAlphaGlowReach_p.h"

#include "IVxEffectSettings.h"

#include <algorithm>
#include <cmath>

namespace {

float blurRadiusOf(IVxEffectSettings* settings)
{
    const float radius = float(settings->GetFloatParam(100));
    return radius == 0.0f ? 1.0f : radius;
}

} // namespace

SVxAlphaGlowReach VxAlphaGlowReach(IVxEffectSettings* settings, float shortSide, float proxyFactor)
{
    SVxAlphaGlowReach reach;
    reach.inflation = float(settings->GetFloatParam(300)) * 20.0f / 1080.0f * shortSide / proxyFactor;
    reach.blur = blurRadiusOf(settings);
    return reach;
}

float VxShortSideBeforeAlphaGlowGrowth(
    IVxEffectSettings* settings, float grownWidth, float grownHeight, float pixelAspectRatio, float proxyFactor)
{
    return VxShortSideBeforeAlphaGlowGrowth(
        VxAlphaGlowReach(settings, 1.0f, 1.0f), grownWidth, grownHeight, pixelAspectRatio, proxyFactor);
}

float VxShortSideBeforeAlphaGlowGrowth(
    const SVxAlphaGlowReach& perPixel, float grownWidth, float grownHeight, float pixelAspectRatio, float proxyFactor)
{
    // Each side grew by the widening, k times the short side in the frame's pixels, and by the
    // softening in full-resolution pixels; the width in pixels by that over the pixel aspect ratio.
    const float k = perPixel.inflation;
    const float aspect = pixelAspectRatio > 0 ? pixelAspectRatio : 1.0f;
    const float fromWidth = (grownWidth - 2 * perPixel.blur * proxyFactor / aspect) / (1 + 2 * k / aspect);
    const float fromHeight = (grownHeight - 2 * (perPixel.blur + kVxAlphaGlowExtraRows) * proxyFactor) / (1 + 2 * k);
    // The side that was not the short one answers more than the short side.
    return std::min(fromWidth, fromHeight);
}

bool VxAlphaGlowInvisible(IVxEffectSettings* settings)
{
    const float intensity = float(settings->GetFloatParam(200));
    const float inflation = float(settings->GetFloatParam(300));
    return std::fabs(intensity) <= 0.00001f
        || (std::fabs(inflation) <= 0.00001f && std::fabs(blurRadiusOf(settings)) <= 0.00001f);
}
