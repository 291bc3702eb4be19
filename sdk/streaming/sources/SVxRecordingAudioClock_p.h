#pragma once

#include "VxStreamTime.h"

#include <cstdint>

// The times of a recording's treated sound: the samples that came out so far, counted from the
// time of the first sound, so that effects which hold samples back or change their number keep
// the sound continuous. Sound that falls more than 10 seconds behind its own time starts the
// count again at that time. A plain value; its owner locks it.
struct SVxRecordingAudioClock {
    std::int64_t start = VxNoStreamTime;
    std::int64_t total = 0;

    // The time of count samples at rate that came out of sound timed inputTime.
    std::int64_t stamp(std::int64_t inputTime, int count, int rate);
};
