#pragma once

#include "IVxAudioSamples.h"

#include <cstdint>

// Finds silent stretches in the mono signed 16-bit audio a run writes: a stretch opens at the
// first quiet buffer and closes at the end of the first loud one after it. A stretch still open at
// the end of the audio is not reported.
class CVxAudioMuteDetector {
public:
    // On when |thresholdDb| is above 0.001: samples whose magnitude is at most that level below
    // full scale are quiet. Any open stretch is forgotten.
    void start(float thresholdDb);
    bool enabled() const { return m_enabled; }
    // The threshold on the scale of the samples.
    float threshold() const { return m_threshold; }

    // Looks at one written buffer of frameSize samples at time; true when it closes a stretch,
    // whose range it writes out.
    bool DetectedAudioSamplesMute(IVxAudioSamples* samples, std::int64_t time, int frameSize,
        std::int64_t frameDuration, std::int64_t* start, std::int64_t* end);

private:
    bool m_enabled = false;
    float m_threshold = 0;
    // The start of the open stretch; INT64_MIN when none is open.
    std::int64_t m_runStart = INT64_MIN;
};
