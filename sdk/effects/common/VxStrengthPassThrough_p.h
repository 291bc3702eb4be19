#pragma once

#include <cmath>
#include <cstdint>

// Whether an effect passes its input through because its strength (a radius or an intensity) is
// too small to see; when it does, the input is the pass to show.
inline bool VxPassesThroughWithoutStrength(float strength, std::uint32_t* passIndex)
{
    if (std::fabs(strength) > 0.00001f)
        return false;
    *passIndex = 0;
    return true;
}
