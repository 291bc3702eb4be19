/*
 * Translates between picture ratios, class bits and effect-setting indexes. The ratio functions
 * search one table in a fixed order, while the index functions work by bit shifts alone.
 */
#include "VxRatioClass.h"

#include <cmath>

namespace {

struct SAspectRatio {
    int code;
    float value;
};

// In search order, which decides ties.
constexpr SAspectRatio kRatios[] = {
    { VxAspectRatio16v9, 1.7777778f },
    { VxAspectRatio9v16, 0.5625f },
    { VxAspectRatio1v1, 1.0f },
    { VxAspectRatio4v3, 1.3333334f },
    { VxAspectRatio3v4, 0.75f },
    { VxAspectRatio18v9, 2.0f },
    { VxAspectRatio9v18, 0.5f },
    { VxAspectRatio239v100, 2.39f },
    { VxAspectRatio255v100, 2.55f },
    { VxAspectRatio21v9, 2.3333333f },
    { VxAspectRatio9v21, 0.42857143f },
    { VxAspectRatio7v6, 1.1666666f },
    { VxAspectRatio6v7, 0.85714287f },
};

} // namespace

int VxAspectRatioCode(float ratio)
{
    // All bits are set, so no class is filtered out.
    return VxNearestAspectRatioCode(ratio, ~0);
}

int VxNearestAspectRatioCode(float ratio, int mask)
{
    const SAspectRatio* nearest = nullptr;
    float nearestDistance = 0;
    for (const SAspectRatio& candidate : kRatios) {
        if (!(candidate.code & mask))
            continue;
        const float distance = std::fabs(ratio - candidate.value);
        // The strict comparison keeps the earlier entry on a tie: 0.53125 is 0.03125 away from
        // both 9:16 and 9:18 and gives 9:16. A NaN distance compares false, so the first permitted
        // entry stays.
        if (!nearest || distance < nearestDistance) {
            nearest = &candidate;
            nearestDistance = distance;
        }
    }
    return nearest ? nearest->code : 0;
}

float VxAspectRatioValue(int code)
{
    for (const SAspectRatio& candidate : kRatios) {
        if (candidate.code == code)
            return candidate.value;
    }
    return 0;
}

int VxAspectRatioIndexToCode(int index)
{
    if (index < 1 || index > 12)
        return VxAspectRatio16v9;
    return 1 << index;
}

int VxAspectRatioFlagToIndex(int flag)
{
    // Starts at 1, so the 16:9 bit (1 << 0) falls through to 0, which is also its index.
    for (int index = 1; index <= 12; ++index) {
        if (flag == 1 << index)
            return index;
    }
    return 0;
}
