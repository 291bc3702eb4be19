#pragma once

#include <cstdint>

// How far the mipmapped streak blurs ("dir blur", "zoom blur") halve a frame: the number of
// halvings and how much of the smaller of the last two levels the blend takes. A count below 1
// means the direct form draws the streak.
struct SVxStreakLevels {
    std::int32_t count = 0;
    float interpolation = 0.0f;
};

// For a streak of length (output pixels, proxy scale applied) over an input of that width.
SVxStreakLevels VxDirBlurLevels(std::int32_t inputWidth, float length);
// For a streak of length over an input of that size: its smaller side bounds the halvings.
SVxStreakLevels VxZoomBlurLevels(std::int32_t inputWidth, std::int32_t inputHeight, float length);

// Which sides of a level "dir blur" halves for a streak at that angle (degrees, any turn).
struct SVxHalvedSides {
    bool width = false;
    bool height = false;
};
SVxHalvedSides VxDirBlurHalvedSides(float degrees);
// The angle in [0, 360).
float VxNormalisedDegrees(float degrees);
