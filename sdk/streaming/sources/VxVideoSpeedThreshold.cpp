/*
 * Decides from a clip's speed settings and its frame size whether it counts as fast playback.
 */
#include "VxVideoSpeedThreshold_p.h"

#include "CVxEngineClip.h"

#include <cstdint>

namespace {

constexpr double kSpeedThresholdBase = 4.0;
constexpr std::int64_t kFullHdPixels = 1920 * 1080;
constexpr std::int64_t kUltraHdPixels = 3840 * 2160;

} // namespace

double VxVideoSpeedThreshold(int width, int height)
{
    // Widened before multiplying, so that large sizes do not overflow int.
    const std::int64_t pixels = std::int64_t(width) * height;
    if (pixels >= kUltraHdPixels)
        return 1.0;
    // Whole division: 2560 x 1440 gives 1 and keeps 4, 3840 x 1080 gives 2 and a threshold of 2.
    const std::int64_t multiple = pixels / kFullHdPixels;
    return multiple > 1 ? kSpeedThresholdBase / double(multiple) : kSpeedThresholdBase;
}

bool VxHasConstantSpeed(const CVxEngineClip& clip)
{
    return clip.hasSpeed && !clip.curveSpeed && !clip.ramped;
}

bool VxIsFastPlayback(const CVxEngineClip& clip, int width, int height)
{
    if (VxHasConstantSpeed(clip) && clip.speed != 1.0)
        return clip.speed > VxVideoSpeedThreshold(width, height);
    // Constant speed 1.0 ends here as false.
    return clip.curveSpeed;
}
