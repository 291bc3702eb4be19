#include "CVxEngineTimeline.h"

#include "IVxEngineMediaProbe.h"
#include "VxSampleFormat.h"

#include <algorithm>

namespace {

constexpr std::int32_t VxMediaKindAudio = 2;
constexpr std::int32_t VxEngineFloatAudio = 4;

// The first clip of the first audio sub-track that has clips names the reference file; when it
// cannot be probed, the first audio file clip that can. A nested timeline first gives none.
bool referenceSampleRate(const std::vector<std::unique_ptr<SVxEngineTrack>>& tracks, const IVxEngineMediaProbe& probe,
    std::int32_t* sampleRate)
{
    const auto first = std::find_if(tracks.begin(), tracks.end(), [](const auto& t) { return !t->clips.empty(); });
    if (first == tracks.end())
        return false;
    const CVxString& path = (*first)->clips.begin()->second->filePath;
    if (path.isEmpty())
        return false;
    if (probe.firstAudioSampleRate(path, sampleRate))
        return true;
    for (const auto& track : tracks) {
        for (const auto& entry : track->clips) {
            const CVxEngineClip& clip = *entry.second;
            if (clip.mediaKind == VxMediaKindAudio && probe.firstAudioSampleRate(clip.filePath, sampleRate))
                return true;
        }
    }
    return false;
}

} // namespace

void CVxEngineTimeline::chooseAudioSettings(
    std::int32_t sampleRate, std::int32_t channelCount, const IVxEngineMediaProbe* probe)
{
    SVxAudioDeviceInfo device;
    std::vector<std::int32_t> deviceRates;
    // A file's own rate only matters where a device could play it.
    if (probe && probe->audioOutputDevice(&device, &deviceRates)) {
        m_outputAudioFormat = VxAudioResolutionFromDeviceFormat(VxPreferredAudioDeviceFormat(&device));
        std::int32_t candidate = 0;
        const bool hasCandidate = referenceSampleRate(m_audioTracks, *probe, &candidate);
        if (hasCandidate && std::find(deviceRates.begin(), deviceRates.end(), candidate) != deviceRates.end())
            m_outputAudioFormat.sampleRate = candidate;
    }
    m_deviceAudioFormat = m_outputAudioFormat;
    if (m_engineFlags & VxEngineFloatAudio)
        m_outputAudioFormat.sampleFormat = VxSampleFormatFloat;
    m_timelineAudioFormat.sampleFormat = (m_engineFlags & VxEngineFloatAudio) ? VxSampleFormatFloat : VxSampleFormatS16;
    m_timelineAudioFormat.sampleRate = sampleRate;
    m_timelineAudioFormat.channelCount = channelCount;
}
