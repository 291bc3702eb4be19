#pragma once

#include "CVxRefCountedObjBase.h"

#include <cstdint>
#include <vector>

// Receives waveforms; the application derives from it. Counted: the waveform engine holds a count
// for each request it has not answered yet.
//
// A waveform is a list of points per channel, one point for each samplesPerPoint sample frames:
// the point's smallest then its largest sample (full scale ±1), each starting from 0. The lists
// are valid only during the call; rightPeaks is empty for mono sound.
//
// Threads: called on the GUI thread, or inside the request call when the waveform is cached.
class CVxWaveformGetter : public CVxRefCountedObjBase {
public:
    virtual void onWaveformReady(std::int64_t requestId, std::int64_t samplesPerPoint, std::int64_t firstPoint,
        const std::vector<float>& leftPeaks, const std::vector<float>& rightPeaks)
        = 0;
    // No point could be made: the file has no readable sound, or less than one point of it.
    virtual void onWaveformFailed(std::int64_t requestId, std::int64_t samplesPerPoint) = 0;

protected:
    ~CVxWaveformGetter() override;
};
