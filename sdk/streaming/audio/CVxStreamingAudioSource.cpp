/*
 * Turns the time range of a start event into windows of 1024 samples and hands each mixed window
 * to the engine. The loop runs on events: start posts the first next-buffer event and every
 * delivered window posts another. Lacking a credit or failing to mix, it pauses until a returned
 * credit wakes it. m_stopped gates the loop, so a buffer event still queued after a reset does
 * nothing. Sync requests come through the same event handler and so are answered between windows,
 * not inside one.
 */
#include "CVxStreamingAudioSource_p.h"

#include "CVxHostAudioSamplesAllocator.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "VxAudioSampleTime_p.h"
#include "VxEngineMainThreadEvents.h"
#include "VxStreamingComponentEvents.h"
#include "VxStreamingRequestFlags.h"

namespace {

// Reclaim flags.
constexpr std::int32_t kReleaseEffects = 0x4;
constexpr std::int32_t kDropIdleReaders = 0x2;

CVxComPtr<IVxAudioSamplesAllocator> makeAllocator()
{
    IVxAudioSamplesAllocator* allocator = nullptr;
    VxCreateHostAudioSamplesAllocator(nullptr, &allocator);
    return CVxComPtr<IVxAudioSamplesAllocator>(allocator);
}

} // namespace

// The engine is dereferenced here and must not be null. m_pool is built from m_webReaderManager,
// which therefore has to stay declared before it.
CVxStreamingAudioSource::CVxStreamingAudioSource(CVxStreamingEngine* engine)
    : m_engine(engine)
    , m_webReaderManager(engine->webReaderManager())
    , m_effects(makeAllocator())
    , m_pool(m_webReaderManager)
{
}

CVxStreamingAudioSource::~CVxStreamingAudioSource() = default;

void CVxStreamingAudioSource::customEvent(CVxEvent* event)
{
    // Handled ahead of the readiness check, so that whoever sent the request gets its reply even
    // when the effects are not ready.
    if (event->type() == VxEventComponentSyncRequest) {
        answer(*static_cast<CVxStreamingSyncRequestEvent*>(event));
        return;
    }
    if (!m_effects.isReady())
        return;
    switch (event->type()) {
    case VxEventAudioSourceStartPlayback:
        start(*static_cast<CVxAudioSourceStartPlaybackEvent*>(event));
        return;
    case VxEventAudioSourceNextBuffer:
    case VxEventAudioSourceCreditReturned:
        if (!m_stopped && !isStopping())
            produceNextBuffer();
        return;
    default:
        return;
    }
}

void CVxStreamingAudioSource::start(const CVxAudioSourceStartPlaybackEvent& event)
{
    if (isStopping())
        return;
    // Reset before the lookup: an unknown timeline id then leaves the source stopped and not
    // halfway through the previous playback.
    resetPlayback();
    CVxRefPtr<CVxEngineTimeline> timeline = m_engine->timelineById(event.timelineId);
    if (!timeline) {
        CVxMessageLogger().error("Invalid timeline id=%d", event.timelineId);
        reportFailure();
        return;
    }
    m_stopped = false;
    m_timeline = std::move(timeline);
    m_mixing = m_engine->getState() == CVxStreamingEngine::VxStateCompiling ? m_timeline->timelineAudioFormat()
                                                                            : m_timeline->outputAudioFormat();
    m_endTime = event.end;
    m_sourceFlags = event.flags;
    // Whole windows from the stream's first sample, so that a compile's buffers are its frames.
    m_samplePosition
        = VxSamplesAtTime(event.start, m_mixing.sampleRate) / kVxAudioWindowSamples * kVxAudioWindowSamples;
    // Derived back from the rounded-down sample, so the first window can begin earlier than asked:
    // 1000000 us at 48000 Hz is sample 48000, which becomes 46 * 1024 = 47104, about 981333 us.
    m_currentTime = VxTimeOfSamples(m_samplePosition, m_mixing.sampleRate);
    postEvent(this, new CVxEvent(VxEventAudioSourceNextBuffer));
}

void CVxStreamingAudioSource::produceNextBuffer()
{
    // Compares the start of the window, so the last window may reach past m_endTime and is still
    // delivered whole.
    if (m_currentTime >= m_endTime) {
        // Own reference, because resetPlayback drops m_timeline and the engine is told about the
        // end only after the reset.
        const CVxRefPtr<CVxEngineTimeline> timeline = m_timeline;
        const std::int32_t flags = m_sourceFlags;
        resetPlayback();
        m_engine->onAudioEndOfStream(timeline.get(), flags);
        return;
    }
    // Without a credit the next returned one brings event 1004.
    if (!m_engine->tryAcquireAudioCredit())
        return;
    // Computed from the sample count and not by adding a duration to m_currentTime; 1024 samples
    // at 48000 Hz are 21333.3 us, and the fraction would add up over the windows.
    const std::int64_t windowEnd = VxTimeOfSamples(m_samplePosition + kVxAudioWindowSamples, m_mixing.sampleRate);
    CVxComPtr<IVxAudioSamples> mix = mixTimelineWindow(*m_timeline, m_currentTime, windowEnd, 0, 1.0);
    if (!mix) {
        if (!isStopping())
            reportFailure();
        // The returned credit tries the window again.
        m_engine->releaseAudioCredit();
        return;
    }
    // A compile receives the mixing format untouched; the conversion is for playback.
    if (m_engine->getState() == CVxStreamingEngine::VxStatePlayback) {
        mix = inOutputFormat(std::move(mix));
        if (!mix) {
            m_engine->releaseAudioCredit();
            return;
        }
    }
    m_engine->onAudioSamplesOutput(mix.get(), m_timeline.get(), m_currentTime, m_sourceFlags);
    // Moves on only once the window is delivered. The early returns above leave the position
    // alone, so the same window is mixed next time.
    m_samplePosition += kVxAudioWindowSamples;
    m_currentTime = windowEnd;
    postEvent(this, new CVxEvent(VxEventAudioSourceNextBuffer));
}

CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::inOutputFormat(CVxComPtr<IVxAudioSamples> mix)
{
    // Without the output stage the samples go on as they were mixed.
    const int format = (m_sourceFlags & VxPlaybackNoOutputStage) ? m_mixing.sampleFormat
                                                                 : m_timeline->deviceAudioFormat().sampleFormat;
    const int channels = m_mixing.channelCount;
    if (mix->GetSampleFormat() == format && mix->GetChannelCount() == channels)
        return mix;
    CVxComPtr<IVxAudioSamples> converted = m_outputConverter.convert(mix.get(), format, channels, m_effects);
    return converted ? converted : silenceBuffer();
}

void CVxStreamingAudioSource::answer(CVxStreamingSyncRequestEvent& request)
{
    // The work is done before the reply, so a replied Stop means the slots are closed and the
    // timeline is released. Other kinds are just replied to.
    if (request.kind == CVxStreamingSyncRequestEvent::Stop)
        resetPlayback();
    else if (request.kind == CVxStreamingSyncRequestEvent::Reclaim)
        reclaim(request.flags);
    request.reply();
}

void CVxStreamingAudioSource::resetPlayback()
{
    if (m_stopped)
        return;
    m_timeline.reset();
    m_endTime = m_currentTime = m_samplePosition = 0;
    // Covers the slots of nested timelines as well, since they are entries of the same map; no
    // recursion as in closeSlot is needed.
    for (auto& entry : m_trackSlots) {
        for (const std::unique_ptr<SVxAudioTrackSlot>& slot : entry.second.trackSlots)
            slot->close(m_pool);
    }
    m_trackSlots.clear();
    m_stopped = true;
}

void CVxStreamingAudioSource::reclaim(std::int32_t flags)
{
    // The flags are independent bits: 6 releases the effects and drops the idle readers.
    if (flags & kReleaseEffects)
        m_effects.releaseCachedEffects();
    if (flags & kDropIdleReaders)
        m_pool.dropIdleReaders();
    // Bit 0 asks the allocator to empty its pool; host sample buffers are not pooled.
}

void CVxStreamingAudioSource::reportFailure()
{
    m_engine->postEvent(new CVxStreamingStatusEvent(VxStatusAudioSourceFailure, 0, 0));
}

CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::silence(int count)
{
    if (count == kVxAudioWindowSamples)
        return silenceBuffer();
    return m_effects.allocateSilence(m_mixing.sampleFormat, m_mixing.sampleRate, count, m_mixing.channelCount);
}

CVxComPtr<IVxAudioSamples> CVxStreamingAudioSource::silenceBuffer()
{
    // The cached buffer outlives resetPlayback, while start may choose another mixing format, so
    // the match is checked at each use.
    const bool fits = m_silence && m_silence->GetSampleFormat() == m_mixing.sampleFormat
        && m_silence->GetSampleRate() == m_mixing.sampleRate && m_silence->GetChannelCount() == m_mixing.channelCount;
    if (fits) {
        // Handed out before; whoever had it may have changed its count.
        m_silence->SetActualSampleCount(kVxAudioWindowSamples);
        return m_silence;
    }
    m_silence = m_effects.allocateSilence(
        m_mixing.sampleFormat, m_mixing.sampleRate, kVxAudioWindowSamples, m_mixing.channelCount);
    return m_silence;
}
