#include "VxWarpTime_p.h"

#include "IVxEffectSettings.h"

#include <cstdint>

float VxWarpAnimationTime(IVxEffectSettings* settings)
{
    std::int64_t current = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    settings->GetTimes(&current, &start, &end);
    return float(current) / 1200000.0f + 0.1f;
}
