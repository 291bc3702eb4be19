#include "CVxAudioMuteDetector_p.h"

#include "CVxMessageLogger.h"
#include "VxSampleFormat.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kFullScale = 32767.0f;
constexpr float kSmallestThresholdDb = 0.001f;

} // namespace

void CVxAudioMuteDetector::start(float thresholdDb)
{
    m_enabled = std::fabs(thresholdDb) > kSmallestThresholdDb;
    m_threshold = float(std::pow(10.0, thresholdDb / 20.0)) * kFullScale;
    m_runStart = INT64_MIN;
}

bool CVxAudioMuteDetector::DetectedAudioSamplesMute(IVxAudioSamples* samples, std::int64_t time, int frameSize,
    std::int64_t frameDuration, std::int64_t* start, std::int64_t* end)
{
    if (!m_enabled || !samples)
        return false;
    const CVxMessageLogger log;
    if (samples->GetSampleFormat() != VxSampleFormatS16) {
        log.error() << "DetectedAudioSamplesMute dont support current format:" << samples->GetSampleFormat();
        return false;
    }
    if (samples->GetChannelCount() >= 2) {
        log.error() << "DetectedAudioSamplesMute only support mono channel" << samples->GetChannelCount();
        return false;
    }
    if (samples->GetActualSampleCount() != frameSize)
        return false;
    SVxAudioPlanes planes;
    if (samples->GetDataPlanes(&planes) < 0 || !planes.planes[0])
        return false;
    const auto* values = reinterpret_cast<const std::int16_t*>(planes.planes[0]);
    bool quiet = true;
    // The magnitude counts: a loud negative half-wave is not quiet.
    for (int i = 0; i < frameSize && quiet; ++i)
        quiet = float(std::abs(int(values[i]))) <= m_threshold;
    if (quiet) {
        if (m_runStart == INT64_MIN)
            m_runStart = time;
        return false;
    }
    if (m_runStart == INT64_MIN)
        return false;
    *start = m_runStart;
    *end = time + frameDuration;
    m_runStart = INT64_MIN;
    return true;
}
