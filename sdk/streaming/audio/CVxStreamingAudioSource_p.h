#pragma once

#include "CVxAudioOutputConverter_p.h"
#include "CVxAudioReaderPool_p.h"
#include "CVxAudioSourceEffects_p.h"
#include "CVxAudioWebPrefetch_p.h"
#include "CVxEngineTimeline.h"
#include "CVxStreamingComponent.h"
#include "SVxAudioResolution.h"
#include "SVxAudioTrackSlot_p.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CVxAudioSourceStartPlaybackEvent;
class CVxStreamingEngine;
class CVxStreamingSyncRequestEvent;
class CVxWebReaderManager;

// The audio of a timeline for the streaming engine: buffers of 1024 samples, for the sound output
// during playback and for the file writer during a compile, one for each audio credit the engine
// hands out. For every buffer it finds the clips that sound in its window, reads their files
// through pooled readers, brings them to the mixing rate (which also plays a constant speed),
// runs their audio filters and gains, crossfades the clips of a transition, mixes nested timelines
// in as their own tracks and mixes all tracks into one.
//
// Topics: events, start, buffers and resetting (CVxStreamingAudioSource.cpp), the windows and
// their segments (_mix.cpp), the clips of the track slots (_clip.cpp).
//
// Threads: made on the GUI thread and moved to "Audio Source Thread", where everything else runs,
// driven by posted events; only setStopping comes from another thread.
class CVxStreamingAudioSource : public CVxStreamingComponent {
public:
    explicit CVxStreamingAudioSource(CVxStreamingEngine* engine);
    ~CVxStreamingAudioSource() override;

protected:
    void customEvent(CVxEvent* event) override;

private:
    using CVxTrackSlots = std::vector<std::unique_ptr<SVxAudioTrackSlot>>;
    // The slots of one timeline's tracks as one parent plays them, and its web prefetches.
    struct SVxTrackSlotVector {
        CVxAudioWebPrefetch prefetch;
        CVxTrackSlots trackSlots;
    };
    struct SVxMixSegment {
        std::int64_t start = 0;
        std::int64_t end = 0;
        int count = 0;
    };

    void start(const CVxAudioSourceStartPlaybackEvent& event);
    void produceNextBuffer();
    CVxComPtr<IVxAudioSamples> inOutputFormat(CVxComPtr<IVxAudioSamples> mix);
    void answer(CVxStreamingSyncRequestEvent& request);
    void resetPlayback();
    void reclaim(std::int32_t flags);
    void reportFailure();
    // count samples of silence in the mixing format; the cached buffer for a whole window.
    CVxComPtr<IVxAudioSamples> silence(int count);
    CVxComPtr<IVxAudioSamples> silenceBuffer();

    CVxComPtr<IVxAudioSamples> mixTimelineWindow(
        CVxEngineTimeline& timeline, std::int64_t t0, std::int64_t t1, std::int32_t parentSlot, double speedFactor);
    std::vector<SVxMixSegment> splitWindow(
        const CVxEngineTimeline& timeline, std::int64_t t0, std::int64_t t1, double speedFactor) const;
    CVxComPtr<IVxAudioSamples> assembleSegments(CVxEngineTimeline& timeline, std::vector<SVxMixSegment> segments,
        std::int64_t t1, std::int32_t parentSlot, double speedFactor);
    CVxComPtr<IVxAudioSamples> mixSegment(CVxEngineTimeline& timeline, std::int64_t t0, std::int64_t t1, int count,
        std::int32_t parentSlot, double speedFactor);
    CVxComPtr<IVxAudioSamples> mixClips(const CVxEngineTimeline& timeline, const std::vector<CVxEngineClip*>& clips,
        SVxTrackSlotVector& slotVector, std::int64_t t0, std::int64_t t1, int count, double speedFactor);
    CVxComPtr<IVxAudioSamples> mixInputs(const std::vector<CVxEngineClip*>& clips,
        const std::vector<CVxComPtr<IVxAudioSamples>>& buffers, std::int64_t t0, std::int64_t t1, int count);
    SVxTrackSlotVector& trackSlots(const CVxEngineTimeline& timeline, std::int32_t parentSlot);
    static std::int64_t slotKey(std::int32_t timelineId, std::int32_t parentSlot)
    {
        return (std::int64_t(timelineId) << 32) | std::uint32_t(parentSlot);
    }

    void assignClipToSlot(
        SVxAudioTrackSlot& slot, CVxEngineClip* clip, int requestedFormat, std::int64_t time, double speedFactor);
    void keepEffectObjects(const CVxEngineClip& clip);
    // count samples of the clip over [t0, t1), filtered and weighed by its gains, in the slot's
    // format; null when they cannot be read.
    CVxComPtr<IVxAudioSamples> readClipSamples(
        SVxAudioTrackSlot& slot, std::int64_t t0, std::int64_t t1, int count, double speedFactor);
    CVxComPtr<IVxAudioSamples> readFilteredSamples(
        SVxAudioTrackSlot& slot, std::int64_t t0, std::int64_t t1, int count, double speedFactor);
    bool readTreatedChunk(SVxAudioTrackSlot& slot, CVxEngineTimeline* nested, std::int64_t t0, std::int64_t t1,
        double speedFactor, CVxComPtr<IVxAudioSamples>* out);
    CVxComPtr<IVxAudioSamples> readNestedChunk(
        SVxAudioTrackSlot& slot, CVxEngineTimeline& nested, std::int64_t t0, std::int64_t t1, double speedFactor);
    void closeSlot(SVxAudioTrackSlot& slot);

    CVxStreamingEngine* const m_engine;
    CVxWebReaderManager* const m_webReaderManager;
    CVxAudioSourceEffects m_effects;
    CVxAudioReaderPool m_pool;
    bool m_stopped = true;
    CVxRefPtr<CVxEngineTimeline> m_timeline;
    SVxAudioResolution m_mixing {};
    std::int64_t m_endTime = 0;
    std::int64_t m_currentTime = 0;
    std::int64_t m_samplePosition = 0;
    std::int32_t m_sourceFlags = 0;
    CVxAudioOutputConverter m_outputConverter;
    // Keyed by (timeline id << 32) | the slot index of the nested timeline's clip (0 at the top).
    std::map<std::int64_t, SVxTrackSlotVector> m_trackSlots;
    CVxComPtr<IVxAudioSamples> m_silence;
};
