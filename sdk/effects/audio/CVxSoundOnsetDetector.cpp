#include "CVxSoundOnsetDetector_p.h"

#include <algorithm>

namespace {

constexpr std::size_t kRecentSteps = 20;
// Six decibels over the recent mean.
constexpr double kOnsetRise = 4.0;
// About -70 dB below full scale.
constexpr double kOnsetFloor = 1e-7;

} // namespace

CVxSoundOnsetDetector::CVxSoundOnsetDetector(int sampleRate, int channels)
    : m_channels(std::max(channels, 1))
    , m_stepFrames(std::max(sampleRate / 1000, 1))
{
}

void CVxSoundOnsetDetector::put(const float* frames, std::uint32_t count, std::vector<std::int64_t>* onsets)
{
    for (std::uint32_t frame = 0; frame < count; ++frame) {
        for (int channel = 0; channel < m_channels; ++channel) {
            const double value = frames[std::size_t(frame) * std::size_t(m_channels) + std::size_t(channel)];
            m_stepEnergy += value * value;
        }
        if (++m_inStep < m_stepFrames)
            continue;
        const double energy = m_stepEnergy / (double(m_stepFrames) * m_channels);
        const double recent = m_recent.empty() ? 0.0 : m_recentSum / double(m_recent.size());
        if (energy > kOnsetFloor && energy > kOnsetRise * recent)
            onsets->push_back(m_stepStart);
        m_recent.push_back(energy);
        m_recentSum += energy;
        if (m_recent.size() > kRecentSteps) {
            m_recentSum -= m_recent.front();
            m_recent.pop_front();
        }
        m_stepStart += m_stepFrames;
        m_inStep = 0;
        m_stepEnergy = 0;
    }
}
