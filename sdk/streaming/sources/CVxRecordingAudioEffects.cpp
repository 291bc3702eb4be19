#include "CVxRecordingAudioEffects_p.h"

#include "CVxAppFxInstance.h"
#include "CVxAudioSourceEffects_p.h"
#include "CVxEngineClip.h"
#include "CVxHostAudioSamplesAllocator.h"
#include "CVxMessageLogger.h"
#include "SVxClipCallback.h"
#include "SVxEffectQueryInfo.h"
#include "VxApplyClipAudioEffects_p.h"

#include <vector>

namespace {

const CVxString kRecordedCaptureClipPath = CVxString::fromLatin1(":capture");

bool hasAudioFilters(const CVxEngineClip* clip)
{
    if (!clip || !clip->clipCallback)
        return false;
    std::vector<std::int64_t> ids;
    clip->clipCallback->getFilterIds(&ids, false);
    return !ids.empty();
}

// "audio_volume" never touches samples: its gains are for the mixer, as the audio source mixes a
// clip's volume. The capture clip lists it among its filters, so its gains are mixed in here.
CVxComPtr<IVxAudioSamples> applyVolumeFilters(
    CVxAudioSourceEffects& effects, IVxAudioSamples* input, const CVxEngineClip& clip, std::int64_t time)
{
    float left = 1.0f;
    float right = 1.0f;
    std::vector<std::int64_t> ids;
    clip.clipCallback->getFilterIds(&ids, false);
    for (const std::int64_t id : ids) {
        SVxEffectQueryInfo filter;
        if (!clip.clipCallback->getFilterInfo(id, &filter, false) || filter.effectName != CVxByteArray("audio_volume")
            || !filter.instance)
            continue;
        left *= float(filter.instance->getFloatParamAtTime("Left Gain", time - clip.sequenceIn));
        right *= float(filter.instance->getFloatParamAtTime("Right Gain", time - clip.sequenceIn));
    }
    input->AddRef();
    CVxComPtr<IVxAudioSamples> unchanged(input);
    if (left == 1.0f && right == 1.0f)
        return unchanged;
    return effects.mix({ input }, { VxAudioMixGains { left, 0.0f, right, 0.0f } });
}

CVxComPtr<IVxAudioSamples> retained(IVxAudioSamples* samples)
{
    samples->AddRef();
    return CVxComPtr<IVxAudioSamples>(samples);
}

} // namespace

CVxRecordingAudioEffects::CVxRecordingAudioEffects(const CVxStreamingComponent& source)
    : m_source(source)
{
}

CVxRecordingAudioEffects::~CVxRecordingAudioEffects() = default;

void CVxRecordingAudioEffects::setTimeline(CVxRefPtr<CVxEngineTimeline> timeline)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_timeline = std::move(timeline);
    m_captureClip = m_timeline ? m_timeline->findClipByPath(kRecordedCaptureClipPath, true) : nullptr;
}

void CVxRecordingAudioEffects::reset()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_effects.reset();
    m_clock = SVxRecordingAudioClock();
}

CVxComPtr<IVxAudioSamples> CVxRecordingAudioEffects::apply(IVxAudioSamples* samples)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    if (!hasAudioFilters(m_captureClip))
        return retained(samples);
    if (!m_effects) {
        IVxAudioSamplesAllocator* allocator = nullptr;
        VxCreateHostAudioSamplesAllocator(nullptr, &allocator);
        m_effects = std::make_unique<CVxAudioSourceEffects>(CVxComPtr<IVxAudioSamplesAllocator>(allocator));
    }
    const std::int64_t inputTime = samples->GetStreamTime();
    CVxComPtr<IVxAudioSamples> out;
    if (!m_effects->isReady()
        || !VxApplyClipAudioFilters(*m_effects, m_source, samples, *m_captureClip, inputTime, &out)) {
        CVxMessageLogger().error("Audio effect render failed, when Recording!");
        return nullptr;
    }
    if (!out || out->GetActualSampleCount() == 0)
        return nullptr;
    out = applyVolumeFilters(*m_effects, out.get(), *m_captureClip, inputTime);
    if (!out) {
        CVxMessageLogger().error("Audio effect render failed, when Recording!");
        return nullptr;
    }
    out->SetStreamTime(m_clock.stamp(inputTime, out->GetActualSampleCount(), out->GetSampleRate()));
    return out;
}
