#pragma once

#include "CVxRefCountedObjBase.h"
#include "SVxAudioResolution.h"
#include "SVxEngineTrack.h"
#include "SVxRational.h"
#include "SVxTimelineSegment.h"
#include "SVxVideoResolution.h"

#include <QReadWriteLock>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CVxEngineTimelineBuilder;
class IVxEffectContext;
class IVxEngineMediaProbe;
struct SVxEffectPreparationList;
struct SVxTimelineCallback;

// The engine's own copy of a timeline: sub-tracks of clips and transitions, and the maps of which
// clips are active at a stream time. Made from a builder and never changed afterwards except for
// its id, capture object, current position and count, so engine threads read it without locks;
// the current position is guarded by its own lock and the count is atomic.
//
// Topics: engine/ construction and lifetime, mapping/ the clips' time maps, segments/ the
// stream-time queries, effects/ the effect traversals.
class CVxEngineTimeline : public CVxRefCountedObjBase {
public:
    // A new timeline with one count, or null for a null builder. Without a probe no file is probed:
    // filter media count as video files and the audio formats keep their defaults.
    static CVxRefPtr<CVxEngineTimeline> create(
        const CVxEngineTimelineBuilder* builder, const IVxEngineMediaProbe* probe = nullptr);

    // Takes a count of object and drops the one it replaces.
    void attachCaptureObject(CVxRefCountedObjBase* object);
    CVxRefCountedObjBase* captureObject() const { return m_captureObject.get(); }
    // Set by the engine as it registers the timeline.
    void setId(std::int32_t id) { m_id = id; }
    std::int32_t id() const { return m_id; }

    std::int32_t aspectRatioFlag() const { return m_aspectRatioFlag; }
    SVxTimelineCallback* timelineCallback() const { return m_timelineCallback; }
    std::int64_t videoDuration() const { return m_videoDuration; }
    std::int64_t audioDuration() const { return m_audioDuration; }
    std::int64_t duration() const { return m_duration; }
    const SVxVideoResolution& videoResolution() const { return m_videoResolution; }
    const SVxRational& frameRate() const { return m_frameRate; }
    const SVxAudioResolution& outputAudioFormat() const { return m_outputAudioFormat; }
    const SVxAudioResolution& timelineAudioFormat() const { return m_timelineAudioFormat; }
    const SVxAudioResolution& deviceAudioFormat() const { return m_deviceAudioFormat; }
    std::int32_t engineFlags() const { return m_engineFlags; }
    const std::vector<std::unique_ptr<SVxEngineTrack>>& videoTracks() const { return m_videoTracks; }
    const std::vector<std::unique_ptr<SVxEngineTrack>>& audioTracks() const { return m_audioTracks; }
    const std::map<std::int64_t, SVxTimelineSegment>& videoSegments() const { return m_videoSegments; }
    const std::map<std::int64_t, SVxTimelineSegment>& audioSegments() const { return m_audioSegments; }

    // Stream-time queries. Clip lists are cleared first.
    void videoClipsAt(std::int64_t t, std::vector<CVxEngineClip*>* clips, std::uint8_t* transitionMode) const;
    bool videoSegmentAt(std::int64_t t, SVxTimelineSegment* segment) const;
    // The segment with the greatest start below t.
    bool previousVideoSegment(std::int64_t t, SVxTimelineSegment* segment) const;
    // The segment that follows without a gap; true with the record untouched when t lies in a
    // segment that a gap separates from the next one.
    bool nextVideoSegment(std::int64_t t, SVxTimelineSegment* segment) const;
    void audioClipsAt(std::int64_t t, std::vector<CVxEngineClip*>* clips) const;
    // The start of the following audio segment, or -1; clips stay empty across a gap.
    std::int64_t nextAudioSegment(std::int64_t t, std::vector<CVxEngineClip*>* clips) const;
    CVxEngineClip* clipAt(std::int32_t videoTrackIndex, std::int64_t t) const;
    SVxEngineTrack* videoTrack(std::int32_t index) const;
    CVxEngineClip* findClipByPath(const CVxString& path, bool video) const;
    // Beyond the duration the duration is stored, after an error record.
    void setCurrentPosition(std::int64_t t);
    std::int64_t currentPosition() const;

    // Every effect of the video sub-tracks and the timeline, for the video processor to set up on
    // its own thread before the first frame.
    void collectEffectsToPrepare(SVxEffectPreparationList* list) const;
    // Hands every effect context of the timeline's filters and transitions to visitor.
    using CVxEffectContextVisitor = std::function<void(IVxEffectContext*)>;
    void forEachEffectContext(const CVxEffectContextVisitor& visitor) const;

private:
    CVxEngineTimeline() = default;
    ~CVxEngineTimeline() override;

    void build(const CVxEngineTimelineBuilder& builder, const IVxEngineMediaProbe* probe);
    void chooseAudioSettings(std::int32_t sampleRate, std::int32_t channelCount, const IVxEngineMediaProbe* probe);

    std::int32_t m_aspectRatioFlag = 0;
    SVxTimelineCallback* m_timelineCallback = nullptr;
    std::int64_t m_videoDuration = 0;
    std::int64_t m_audioDuration = 0;
    std::int64_t m_duration = 0;
    SVxVideoResolution m_videoResolution { 1280, 720, { 1, 1 }, { 1, 1 }, 0 };
    SVxRational m_frameRate { 25, 1 };
    SVxAudioResolution m_outputAudioFormat { 44100, 1, 2 };
    SVxAudioResolution m_timelineAudioFormat { 44100, 1, 2 };
    SVxAudioResolution m_deviceAudioFormat { 44100, 1, 2 };
    std::vector<std::unique_ptr<SVxEngineTrack>> m_videoTracks;
    std::vector<std::unique_ptr<SVxEngineTrack>> m_audioTracks;
    std::map<std::int64_t, SVxTimelineSegment> m_videoSegments;
    std::map<std::int64_t, SVxTimelineSegment> m_audioSegments;
    mutable QReadWriteLock m_positionLock;
    std::int64_t m_currentPosition = 0;
    std::int32_t m_id = -1;
    std::int32_t m_engineFlags = 0;
    CVxRefPtr<CVxRefCountedObjBase> m_captureObject;
};
