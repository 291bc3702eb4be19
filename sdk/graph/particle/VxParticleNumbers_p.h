#pragma once

#include "VxTruncateToInt32.h"

#include <cstdint>

// A colour channel as a byte: value x 255 truncated, clamped into [0, 1] first, since a
// description's values may be anything and an out-of-range conversion is undefined.
inline std::uint8_t ParticleChannelByte(double value)
{
    if (!(value > 0))
        return 0;
    if (value >= 1)
        return 255;
    return std::uint8_t(value * 255.0);
}
