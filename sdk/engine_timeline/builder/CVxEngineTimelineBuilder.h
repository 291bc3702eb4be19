/*
 * Holds a timeline description as two separate lists, video tracks and audio tracks, next to the
 * output settings given at construction. Calls build on each other: a track first, whose returned
 * index the clip calls take, then clips, then transitions, which need both clips in place. Clips
 * may be added in any time order, since each track sorts them by start. The accessors then give
 * read access to the result.
 */
#pragma once

#include "SVxAudioResolution.h"
#include "SVxBuilderTrack.h"
#include "SVxRational.h"
#include "SVxVideoResolution.h"

#include <cstdint>
#include <vector>

struct SVxTimelineCallback;

// What the model fills to describe a timeline to the engine: tracks of clips and transitions,
// each checked as it is added; a refused one is logged (where stated) and left out. Used by one
// thread, then turned into the engine timeline and freed.
class CVxEngineTimelineBuilder {
public:
    // engineFlags: 1 downscale quality, 2 variant size mode, 4 float audio.
    CVxEngineTimelineBuilder(const SVxVideoResolution& video, const SVxRational& frameRate,
        std::int32_t aspectRatioFlag, std::int32_t sampleRate, std::int32_t channelCount,
        SVxTimelineCallback* timelineCallback, std::int32_t engineFlags);

    // Returns the index to pass to the video clip and transition calls. Video and audio tracks are
    // numbered separately, each from 0.
    std::uint32_t addVideoTrack(SVxTrackCallback* trackCallback);
    std::uint32_t addAudioTrack();

    // Passing trimOut below trimIn asks for reversed playback; the stored trim points are then in
    // ascending order.
    bool addVideoClip(std::uint32_t track, const CVxString& path, std::int64_t seqIn, std::int64_t seqOut,
        std::int64_t trimIn, std::int64_t trimOut, bool keepAudioPitch, SVxClipCallback* clipCallback,
        std::int32_t wrapMode);
    bool addImageClip(std::uint32_t track, const CVxString& path, std::int64_t seqIn, std::int64_t seqOut,
        SVxClipCallback* clipCallback);
    // Trim points must ascend here; unlike a nested timeline, an audio file cannot be added
    // reversed.
    bool addAudioClip(std::uint32_t track, const CVxString& path, std::int64_t seqIn, std::int64_t seqOut,
        std::int64_t trimIn, std::int64_t trimOut, std::int32_t streamIndex, bool keepAudioPitch, bool secondAudioFlag,
        SVxClipCallback* clipCallback);
    bool addTimelineClipToVideoTrack(std::uint32_t track, std::int32_t nestedTimelineId, std::int64_t seqIn,
        std::int64_t seqOut, std::int64_t trimIn, std::int64_t trimOut, bool keepAudioPitch,
        SVxClipCallback* clipCallback, std::int32_t wrapMode);
    bool addTimelineClipToAudioTrack(std::uint32_t track, std::int32_t nestedTimelineId, std::int64_t seqIn,
        std::int64_t seqOut, std::int64_t trimIn, std::int64_t trimOut, std::int32_t streamIndex, bool keepAudioPitch,
        bool secondAudioFlag, SVxClipCallback* clipCallback);

    // sourceClipSeqIn is the exact sequence start of the clip before the cut. effectIn and
    // effectOut are sequence times that enclose the cut or touch it. An empty effect name or a
    // null callback is refused.
    bool addVideoTransition(std::uint32_t track, std::int64_t sourceClipSeqIn, std::int64_t effectIn,
        std::int64_t effectOut, const CVxByteArray& effectName, SVxTransitionCallback* callback,
        const std::vector<CVxByteArray>& extraEffectNames);
    bool addAudioTransition(std::uint32_t track, std::int64_t sourceClipSeqIn, std::int64_t effectIn,
        std::int64_t effectOut, const CVxByteArray& effectName, SVxTransitionCallback* callback);

    // No clip of the audio track overlaps [position, position + length).
    bool isAudioRangeFree(std::uint32_t track, std::int64_t position, std::int64_t length) const;

    const SVxVideoResolution& videoResolution() const { return m_video; }
    const SVxRational& frameRate() const { return m_frameRate; }
    std::int32_t aspectRatioFlag() const { return m_aspectRatioFlag; }
    std::int32_t sampleRate() const { return m_sampleRate; }
    std::int32_t channelCount() const { return m_channelCount; }
    SVxTimelineCallback* timelineCallback() const { return m_timelineCallback; }
    std::int32_t engineFlags() const { return m_engineFlags; }
    // The references point into the builder, and the transitions in them point to its clips, so
    // they must not be used after it is freed.
    const std::vector<SVxBuilderTrack>& videoTracks() const { return m_videoTracks; }
    const std::vector<SVxBuilderTrack>& audioTracks() const { return m_audioTracks; }

private:
    // Shared by the video and audio calls, which choose the list; track is an index into that
    // list.
    bool addClip(std::vector<SVxBuilderTrack>& tracks, std::uint32_t track, SVxBuilderClip clip);
    bool addTransition(std::vector<SVxBuilderTrack>& tracks, std::uint32_t track, std::int64_t sourceClipSeqIn,
        SVxBuilderTransition transition);

    SVxVideoResolution m_video;
    SVxRational m_frameRate;
    std::int32_t m_aspectRatioFlag;
    std::int32_t m_sampleRate;
    std::int32_t m_channelCount;
    // Kept as a bare pointer; the builder does not delete it.
    SVxTimelineCallback* m_timelineCallback;
    std::vector<SVxBuilderTrack> m_videoTracks;
    std::vector<SVxBuilderTrack> m_audioTracks;
    std::int32_t m_engineFlags;
};
