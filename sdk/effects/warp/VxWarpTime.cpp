/*
 * Derives the warps' clock from the settings' times; at 2400000 microseconds the animation time is
 * 2 + 0.1 = 2.1.
 */
#include "VxWarpTime_p.h"

#include "IVxEffectSettings.h"

std::int64_t VxCurrentRenderTime(IVxEffectSettings* settings)
{
    std::int64_t current = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    settings->GetTimes(&current, &start, &end);
    return current;
}

float VxWarpAnimationTime(IVxEffectSettings* settings)
{
    return float(VxCurrentRenderTime(settings)) / 1200000.0f + 0.1f;
}
