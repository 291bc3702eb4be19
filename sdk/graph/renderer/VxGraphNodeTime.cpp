/*
 * Turns the settings' times into a graph time, and that into a time local to one effect node, or
 * -1 when the node is inactive.
 */
#include "VxGraphNodeTime.h"

#include "CVxGraphEffectNode.h"
#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The lowest value marks a time the settings did not fill in, since 0 can be a real time.
constexpr std::int64_t kUnsetTime = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kStretchTimeParam = 500;

} // namespace

std::optional<SVxGraphTime> VxGraphTimeOf(IVxEffectSettings& settings, double graphDuration)
{
    std::int64_t current = kUnsetTime;
    std::int64_t start = kUnsetTime;
    std::int64_t end = kUnsetTime;
    settings.GetTimes(&current, &start, &end);
    if (current == kUnsetTime || start == kUnsetTime) {
        CVxMessageLogger().error("Current time or start time is invalid!");
        return std::nullopt;
    }
    SVxGraphTime time;
    time.time = double(current - start) * 0.001;
    if (settings.GetBooleanParam(kStretchTimeParam) && end != kUnsetTime) {
        // A graph of 10 over a span of 5000 gives 10 / 5 = 2, so stretching nodes run twice as
        // fast.
        const double stretch = graphDuration / (double(end - start) * 0.001);
        // A zero span gives an infinite factor, which no node could use.
        if (std::fabs(stretch) > 1e-12 && std::isfinite(stretch))
            time.stretch = stretch;
    }
    return time;
}

double VxMapGraphNodeTime(const CVxGraphEffectNode& node, const SVxGraphTime& time)
{
    const double start = node.effectStart();
    const double duration = node.effectDuration();
    if (node.repeats()) {
        const double period = double(node.repeatInterval()) + duration;
        // A period of no length (or less) repeats nothing.
        if (time.time < start || !(period > 0))
            return -1;
        // With start 1, duration 2 and interval 3 the period is 5: time 7 gives 1, time 8 falls in
        // the gap. Stretch is not applied here.
        const double local = std::fmod(time.time - start, period);
        return local < duration ? local : -1;
    }
    const double at = node.allowsStretch() ? time.time * time.stretch : time.time;
    return start <= at && at < start + duration ? at - start : -1;
}
