#include "CVxRecordingAudioEffects_p.h"

#include "CVxAudioSourceEffects_p.h"
#include "CVxEngineClip.h"
#include "CVxHostAudioSamplesAllocator.h"
#include "CVxMessageLogger.h"
#include "SVxClipCallback.h"
#include "VxApplyClipAudioEffects_p.h"

#include <vector>

namespace {

const CVxString kCaptureClipPath = CVxString::fromLatin1(":capture");

bool hasAudioFilters(const CVxEngineClip* clip)
{
    if (!clip || !clip->clipCallback)
        return false;
    std::vector<std::int64_t> ids;
    clip->clipCallback->getFilterIds(&ids, false);
    return !ids.empty();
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
    m_captureClip = m_timeline ? m_timeline->findClipByPath(kCaptureClipPath, true) : nullptr;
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
    out->SetStreamTime(m_clock.stamp(inputTime, out->GetActualSampleCount(), out->GetSampleRate()));
    return out;
}
