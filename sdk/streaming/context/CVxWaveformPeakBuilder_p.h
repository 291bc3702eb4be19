#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Reduces interleaved float sample frames of one or two channels to waveform points: per channel
// and per samplesPerPoint frames, the smallest and then the largest sample, both starting at 0.
// Frames that do not fill a point stay open until more come; they are never appended. Plain value.
class CVxWaveformPeakBuilder {
public:
    // channels 1 or 2; pointLimit 0 or below: no limit.
    CVxWaveformPeakBuilder(std::int64_t samplesPerPoint, int channels, std::int64_t pointLimit);

    // Adds count frames of the channel count given; stops at the point limit.
    void addFrames(const float* frames, std::int64_t count);
    bool reachedLimit() const;

    std::vector<float> takeLeftPeaks() { return std::move(m_left); }
    // Empty for one channel.
    std::vector<float> takeRightPeaks() { return std::move(m_right); }

private:
    struct SRange {
        float minimum = 0.0f;
        float maximum = 0.0f;
    };

    void closePoint();

    const std::int64_t m_samplesPerPoint;
    const int m_channels;
    const std::int64_t m_pointLimit;
    std::int64_t m_framesInPoint = 0;
    std::int64_t m_points = 0;
    SRange m_ranges[2];
    std::vector<float> m_left;
    std::vector<float> m_right;
};
