#include "VxStreakBlurLevels_p.h"

#include <algorithm>
#include <cmath>

namespace {

// The whole binary logarithm, or -1 where it has no value (n below 1).
std::int32_t wholeLog2(std::int64_t n)
{
    if (n < 1)
        return -1;
    std::int32_t log = 0;
    while (n > 1) {
        n /= 2;
        ++log;
    }
    return log;
}

// Each level halves the 15-tap reach, so the count is the one whose reach just covers length.
SVxStreakLevels levelsWithin(std::int32_t availableHalvings, float length)
{
    const std::int64_t taps = std::max<std::int64_t>(std::int64_t(length - 1.0f), 0) / 15;
    const std::int32_t needed = taps > 0 ? wholeLog2(taps) + 1 : 0;
    SVxStreakLevels levels;
    levels.count = std::min(availableHalvings, needed);
    if (levels.count < 1)
        return levels;
    const float base = 15.0f * float(std::int64_t(1) << (levels.count - 1));
    levels.interpolation = std::min((length - base) / base, 1.0f);
    return levels;
}

bool within(float degrees, float low, float high)
{
    return degrees >= low && degrees <= high;
}

} // namespace

SVxStreakLevels VxDirBlurLevels(std::int32_t inputWidth, float length)
{
    return levelsWithin(wholeLog2(inputWidth / 15), length);
}

SVxStreakLevels VxZoomBlurLevels(std::int32_t inputWidth, std::int32_t inputHeight, float length)
{
    return levelsWithin(wholeLog2(std::min(inputWidth, inputHeight) / 16), length);
}

float VxNormalisedDegrees(float degrees)
{
    const float turned = std::fmod(degrees, 360.0f);
    const float positive = turned < 0.0f ? turned + 360.0f : turned;
    // A tiny negative angle rounds up to a whole turn.
    return positive >= 360.0f ? 0.0f : positive;
}

SVxHalvedSides VxDirBlurHalvedSides(float degrees)
{
    const float angle = VxNormalisedDegrees(degrees);
    const bool horizontal = within(angle, 0, 30) || within(angle, 150, 210) || angle >= 330;
    const bool vertical = within(angle, 60, 120) || within(angle, 240, 300);
    if (horizontal)
        return { true, false };
    if (vertical)
        return { false, true };
    return { true, true };
}
