#pragma once

#include <cstdint>

class IVxEffectSettings;

// The float parameter's value clamped to the range its descriptor declares, NaN read as the
// minimum. For values that size buffers or set factors: a stored project may carry any number.
double VxFloatParamInRange(IVxEffectSettings* settings, std::int32_t id);
