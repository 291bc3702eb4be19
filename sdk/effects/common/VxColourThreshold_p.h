#pragma once

#include <algorithm>

// The factor by which the surface blurs ("surface blur", "highpass") scale a tap's colour
// difference to the centre: 1 / (2.5 threshold), the weight reaching 0 at 2.5 times the
// threshold. A threshold of 0 is held to a small positive minimum, so that the factor stays finite
// and a tap equal to the centre keeps its full weight.
inline float VxColourThresholdFactor(double threshold)
{
    constexpr double kMinThreshold = 1e-4;
    return 1.0f / float(2.5 * std::max(threshold, kMinThreshold));
}
