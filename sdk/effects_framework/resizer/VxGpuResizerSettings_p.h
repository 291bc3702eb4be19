#pragma once

#include "IVxEffectSettings.h"

// The resizer's settings are optional: without them every parameter reads as its default.
inline float GpuResizerFloat(IVxEffectSettings* settings, std::int32_t id, float fallback)
{
    return settings ? float(settings->GetFloatParam(id)) : fallback;
}

inline bool GpuResizerBoolean(IVxEffectSettings* settings, std::int32_t id)
{
    return settings && settings->GetBooleanParam(id);
}
