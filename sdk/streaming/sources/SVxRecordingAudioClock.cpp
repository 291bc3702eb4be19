#include "SVxRecordingAudioClock_p.h"

#include "CVxMessageLogger.h"
#include "VxRescaleTime.h"

namespace {

constexpr std::int64_t kMostDelay = 10000000;

} // namespace

std::int64_t SVxRecordingAudioClock::stamp(std::int64_t inputTime, int count, int rate)
{
    if (start == VxNoStreamTime)
        start = inputTime;
    std::int64_t time = start + (rate > 0 ? VxRescaleTime(total, { 1, rate }, { 1, 1000000 }) : 0);
    if (time + kMostDelay < inputTime) {
        CVxMessageLogger().warning("audio stream with effect delay more then 10 second");
        // This sound starts the new count, so that it is not written ten seconds early.
        start = time = inputTime;
        total = 0;
    }
    total += count;
    return time;
}
