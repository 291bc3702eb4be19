#pragma once

#include <cstdint>
#include <vector>

class CVxString;

// What receives the waveform a clip view asked for: per channel the (smallest, largest) sample of
// each group of samples, from the group at rangeStart; the right channel empty for mono sound. The
// vectors are valid during the call.
//
// Threads: called on the GUI thread, or inside the request call when the waveform is cached.
class ITNWaveformGeneratorCallBack {
public:
    virtual ~ITNWaveformGeneratorCallBack() = default;
    virtual void waveformReady(const std::vector<float>& left, const std::vector<float>& right,
        std::int64_t samplesPerGroup, std::int64_t rangeStart, std::int64_t taskId, const CVxString& tag)
        = 0;
};
