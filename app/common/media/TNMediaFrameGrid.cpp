#include "TNMediaFrameGrid.h"

namespace {

constexpr std::int64_t kFramesPerSecond = 30;

} // namespace

std::int64_t mediaDurationOnFrameGrid(std::int64_t microseconds)
{
    const std::int64_t milliseconds = microseconds / 1000;
    const std::int64_t frames = milliseconds * kFramesPerSecond / 1000;
    return frames * 1000000 / kFramesPerSecond;
}
