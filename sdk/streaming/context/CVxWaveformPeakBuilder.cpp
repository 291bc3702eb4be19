#include "CVxWaveformPeakBuilder_p.h"

#include <algorithm>

CVxWaveformPeakBuilder::CVxWaveformPeakBuilder(std::int64_t samplesPerPoint, int channels, std::int64_t pointLimit)
    : m_samplesPerPoint(samplesPerPoint)
    , m_channels(channels)
    , m_pointLimit(pointLimit)
{
}

bool CVxWaveformPeakBuilder::reachedLimit() const
{
    return m_pointLimit > 0 && m_points >= m_pointLimit;
}

void CVxWaveformPeakBuilder::addFrames(const float* frames, std::int64_t count)
{
    for (std::int64_t i = 0; i < count && !reachedLimit(); ++i) {
        for (int c = 0; c < m_channels; ++c) {
            const float sample = frames[i * m_channels + c];
            m_ranges[c].minimum = std::min(m_ranges[c].minimum, sample);
            m_ranges[c].maximum = std::max(m_ranges[c].maximum, sample);
        }
        if (++m_framesInPoint == m_samplesPerPoint)
            closePoint();
    }
}

void CVxWaveformPeakBuilder::closePoint()
{
    m_left.push_back(m_ranges[0].minimum);
    m_left.push_back(m_ranges[0].maximum);
    if (m_channels == 2) {
        m_right.push_back(m_ranges[1].minimum);
        m_right.push_back(m_ranges[1].maximum);
    }
    m_ranges[0] = {};
    m_ranges[1] = {};
    m_framesInPoint = 0;
    ++m_points;
}
