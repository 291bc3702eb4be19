#pragma once

#include "VxFloatChannels_p.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What a reverb unit is built from: the rate in Hz and the reverb's parameters in their own units
// (dB, percent, milliseconds).
struct SVxReverbUnitParams {
    double sampleRate = 0;
    double wetGainDb = 0;
    double roomScale = 0;
    double reverberance = 0;
    double damping = 0;
    double preDelayMs = 0;
    double stereoDepth = 0;
};

// The reverb of one channel, a Freeverb-style network: a pre-delay FIFO feeding one filter array
// (two with a stereo depth above 0, the second with its delays spread by the depth), each eight
// damped feedback combs in parallel followed by four all-passes in series. Each array writes a wet
// output of its own. Used by one thread at a time.
class CVxAudioReverbUnit {
public:
    static constexpr std::size_t kBlockFrames = 1024;
    static constexpr int kCombCount = 8;
    static constexpr int kAllPassCount = 4;

    explicit CVxAudioReverbUnit(const SVxReverbUnitParams& params);

    // Appends frames frames (at most kBlockFrames) of the input to the pre-delay and runs them
    // through every filter array into the wet outputs.
    void process(const SVxFloatChannel& input, std::size_t frames);

    // Output w of the last block. A unit without a second array answers its first for both: at
    // depth 0 the second array would be the same filters.
    const float* wet(int output) const;

    int arrayCount() const { return int(m_arrays.size()); }
    std::size_t combSize(int array, int comb) const
    {
        return m_arrays[std::size_t(array)].combs[std::size_t(comb)].size();
    }
    std::size_t allPassSize(int array, int allPass) const
    {
        return m_arrays[std::size_t(array)].allPasses[std::size_t(allPass)].size();
    }

private:
    // A ring buffer read and written at one place that moves backwards.
    class CFilter {
    public:
        explicit CFilter(std::size_t size);

        std::size_t size() const { return m_buffer.size(); }
        float comb(float input, float feedback, float damping);
        float allPass(float input);

    private:
        void stepBack() { m_position = m_position == 0 ? m_buffer.size() - 1 : m_position - 1; }

        std::vector<float> m_buffer;
        std::size_t m_position = 0;
        float m_stored = 0;
    };

    struct SFilterArray {
        std::vector<CFilter> combs;
        std::vector<CFilter> allPasses;
        std::array<float, kBlockFrames> wet {};
    };

    static SFilterArray makeArray(double rate, double scale, double offset);
    void runArray(SFilterArray& array, const float* input, std::size_t frames);

    float m_feedback = 0;
    float m_damping = 0;
    float m_gain = 0;
    // The pre-delay and the block being processed; what is read lies before m_fifoRead.
    std::vector<float> m_fifo;
    std::size_t m_fifoRead = 0;
    std::vector<SFilterArray> m_arrays;
};
