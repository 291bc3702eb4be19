#pragma once

#include <cstdint>
#include <deque>
#include <vector>

// Where sounds start in a stream of interleaved float frames: the first frame of each millisecond
// whose energy is at least four times the mean of the twenty milliseconds before it and above a
// floor far below hearing. A slow swell never counts; a click, a consonant or a struck note does.
// Frames are counted from the first one put in. Plain value; one thread.
class CVxSoundOnsetDetector {
public:
    CVxSoundOnsetDetector(int sampleRate, int channels);

    // Takes count frames in and appends the onsets among the milliseconds they complete, in order.
    void put(const float* frames, std::uint32_t count, std::vector<std::int64_t>* onsets);

private:
    int m_channels;
    int m_stepFrames;
    // The millisecond being summed: where it starts, how many frames are in and their energy.
    std::int64_t m_stepStart = 0;
    int m_inStep = 0;
    double m_stepEnergy = 0;
    // The mean energies of the milliseconds before it, oldest first, and their sum.
    std::deque<double> m_recent;
    double m_recentSum = 0;
};
