#pragma once

#include <cstdint>

// How an animation's time runs past its keys, from a layer's "animationWrapMode" text. Start and
// end are milliseconds of the animation (both 0: its whole length); count is the number of loops,
// 0 without limit.
struct SVx3DModelWrapMode {
    enum Mode : std::int32_t { Constant = 0, Repeat = 1, Mirror = 2, Linear = 3 };
    std::int32_t mode = Repeat;
    double start = 0;
    double end = 0;
    std::int32_t count = 0;
};
