#include "VxAlphaGlowReach_p.h"

#include "IVxEffectSettings.h"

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

bool VxAlphaGlowInvisible(IVxEffectSettings* settings)
{
    const float intensity = float(settings->GetFloatParam(200));
    const float inflation = float(settings->GetFloatParam(300));
    return std::fabs(intensity) <= 0.00001f
        || (std::fabs(inflation) <= 0.00001f && std::fabs(blurRadiusOf(settings)) <= 0.00001f);
}
