#include "CVxAudioReverbUnit_p.h"

#include <algorithm>
#include <cmath>

namespace {

// Delays at 44100 Hz; the spread of a second array moves each by 12 frames, alternately up and down.
constexpr std::size_t kCombLengths[CVxAudioReverbUnit::kCombCount] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr std::size_t kAllPassLengths[CVxAudioReverbUnit::kAllPassCount] = { 225, 341, 441, 556 };
constexpr double kStereoSpread = 12;
constexpr double kLengthRate = 44100;
// The FIFO moves its unread samples to the front rather than growing past this read offset.
constexpr std::size_t kFifoCompactBytes = 16384;

// Rounded to the nearest frame. At least one: a very low rate would round the shortest delays to
// nothing, and an empty ring has no place to read.
std::size_t filterSize(double frames)
{
    return std::max<std::size_t>(std::size_t(frames + 0.5), 1);
}

} // namespace

CVxAudioReverbUnit::CFilter::CFilter(std::size_t size)
    : m_buffer(size, 0.0f)
{
}

float CVxAudioReverbUnit::CFilter::comb(float input, float feedback, float damping)
{
    const float output = m_buffer[m_position];
    m_stored = output + (m_stored - output) * damping;
    m_buffer[m_position] = input + m_stored * feedback;
    stepBack();
    return output;
}

float CVxAudioReverbUnit::CFilter::allPass(float input)
{
    const float output = m_buffer[m_position];
    m_buffer[m_position] = input + output * 0.5f;
    stepBack();
    return output - input;
}

CVxAudioReverbUnit::SFilterArray CVxAudioReverbUnit::makeArray(double rate, double scale, double offset)
{
    const double r = rate / kLengthRate;
    SFilterArray array;
    for (const std::size_t length : kCombLengths) {
        array.combs.emplace_back(filterSize(scale * r * (double(length) + kStereoSpread * offset)));
        offset = -offset;
    }
    for (const std::size_t length : kAllPassLengths) {
        array.allPasses.emplace_back(filterSize(r * (double(length) + kStereoSpread * offset)));
        offset = -offset;
    }
    return array;
}

CVxAudioReverbUnit::CVxAudioReverbUnit(const SVxReverbUnitParams& params)
{
    const double a = -1 / std::log(1 - 0.3);
    const double b = 100 / (std::log(1 - 0.98) * a + 1);
    m_feedback = float(1 - std::exp((params.reverberance - b) / (a * b)));
    m_damping = float(params.damping / 100 * 0.3 + 0.2);
    m_gain = float(std::pow(10.0, params.wetGainDb / 20) * 0.015);
    m_fifo.assign(std::size_t(params.preDelayMs / 1000 * params.sampleRate + 0.5), 0.0f);
    const double scale = params.roomScale / 100 * 0.9 + 0.1;
    const double depth = params.stereoDepth / 100;
    for (int i = 0; i <= int(std::ceil(depth)); ++i)
        m_arrays.push_back(makeArray(params.sampleRate, scale, i * depth));
}

void CVxAudioReverbUnit::runArray(SFilterArray& array, const float* input, std::size_t frames)
{
    for (std::size_t t = 0; t < frames; ++t) {
        float out = 0;
        for (int k = kCombCount - 1; k >= 0; --k)
            out += array.combs[std::size_t(k)].comb(input[t], m_feedback, m_damping);
        for (int k = kAllPassCount - 1; k >= 0; --k)
            out = array.allPasses[std::size_t(k)].allPass(out);
        array.wet[t] = out * m_gain;
    }
}

void CVxAudioReverbUnit::process(const SVxFloatChannel& input, std::size_t frames)
{
    if (m_fifoRead * sizeof(float) > kFifoCompactBytes) {
        m_fifo.erase(m_fifo.begin(), m_fifo.begin() + std::ptrdiff_t(m_fifoRead));
        m_fifoRead = 0;
    }
    for (std::size_t t = 0; t < frames; ++t)
        m_fifo.push_back(input[t]);
    for (SFilterArray& array : m_arrays)
        runArray(array, m_fifo.data() + m_fifoRead, frames);
    m_fifoRead += frames;
}

const float* CVxAudioReverbUnit::wet(int output) const
{
    const std::size_t array = std::min(std::size_t(output), m_arrays.size() - 1);
    return m_arrays[array].wet.data();
}
