/*
 * Turns the builder's description into the engine's own sub-tracks, clips, transitions and segment
 * maps. The order in build matters: the video pairs come first because the auxiliary collector
 * starts from their count, and the video segments come last so that they cover the auxiliary
 * sub-tracks too. Sub-tracks own their clips and transitions, which refer to each other by plain
 * pointers; these stay valid because the objects sit behind unique_ptr and do not move when
 * containers grow.
 */
#include "CVxEngineTimeline.h"

#include "CVxEngineTimelineBuilder.h"
#include "SVxTransitionCallback.h"
#include "VxAuxiliaryTracks_p.h"
#include "VxBuildSegments_p.h"

#include <algorithm>

namespace {

std::unique_ptr<CVxEngineClip> engineClip(const SVxBuilderClip& source)
{
    auto clip = std::make_unique<CVxEngineClip>();
    clip->filePath = source.filePath;
    clip->mediaKind = source.mediaKind;
    clip->sourceKind = source.sourceKind;
    clip->nestedTimelineId = source.nestedTimelineId;
    clip->wrapMode = source.wrapMode;
    // The effective range starts equal to the sequence range; buildSubTracks widens it where a
    // transition touches the clip.
    clip->sequenceIn = clip->effectiveStart = source.sequenceIn;
    clip->sequenceOut = clip->effectiveEnd = source.sequenceOut;
    clip->trimIn = source.trimIn;
    clip->trimOut = source.trimOut;
    clip->streamIndex = source.streamIndex;
    clip->keepAudioPitch = source.keepAudioPitch;
    clip->secondAudioFlag = source.secondAudioFlag;
    clip->reversed = source.reversed;
    clip->clipCallback = source.clipCallback;
    clip->deriveSpeed();
    return clip;
}

std::unique_ptr<SVxEngineTransition> engineTransition(const SVxBuilderTransition& source, CVxEngineClip* from)
{
    auto transition = std::make_unique<SVxEngineTransition>();
    transition->source = from;
    transition->effectIn = source.effectIn;
    transition->effectOut = source.effectOut;
    transition->effectName = source.effectName;
    transition->extraEffectNames = source.extraEffectNames;
    transition->callback = source.callback;
    // The source must have a callback, since all contexts of the transition come from it.
    source.callback->getEffectObject(&transition->effectContext);
    // Keeps contexts parallel to names, with null where the callback gives nothing, so later loops
    // can index both together.
    transition->extraEffectContexts.resize(source.extraEffectNames.size());
    for (std::size_t i = 0; i < source.extraEffectNames.size(); ++i)
        source.callback->getExtraEffectObject(std::int32_t(i), &transition->extraEffectContexts[i]);
    return transition;
}

// The clips of one builder track alternate between a and b across each transition, so that the
// two clips of a transition overlap on different sub-tracks. All transitions go to a.
void buildSubTracks(const SVxBuilderTrack& track, SVxEngineTrack* a, SVxEngineTrack* b)
{
    a->callback = b->callback = track.callback;
    SVxEngineTrack* side = a;
    // The transition opened by the previous clip, waiting for this one as its destination.
    SVxEngineTransition* handOver = nullptr;
    for (const auto& entry : track.clips) {
        const SVxBuilderClip& source = entry.second;
        std::unique_ptr<CVxEngineClip> clip = engineClip(source);
        // Taken now because the insertion below moves the clip away.
        CVxEngineClip* placed = clip.get();
        // With clips at 0 to 100 and 100 to 200 and a transition from 90 to 110, the first becomes
        // 0 to 110 and the second 90 to 200, overlapping for the length of the transition.
        if (source.incoming)
            clip->effectiveStart = source.incoming->effectIn;
        if (source.outgoing)
            clip->effectiveEnd = source.outgoing->effectOut;
        clip->ownerTrack = side;
        // A clip whose effective start is already taken on this side is discarded. Clearing
        // handOver leaves the waiting transition without a destination instead of linking it to a
        // later clip.
        if (!side->clips.try_emplace(clip->effectiveStart, std::move(clip)).second) {
            handOver = nullptr;
            continue;
        }
        if (source.incoming && handOver) {
            placed->incoming = handOver;
            handOver->destination = placed;
        }
        handOver = nullptr;
        if (!source.outgoing)
            continue;
        a->transitions.push_back(engineTransition(*source.outgoing, placed));
        placed->outgoing = handOver = a->transitions.back().get();
        // Only a transition switches sides; after a plain cut the next clip stays on the same
        // sub-track.
        side = side == a ? b : a;
    }
}

std::int64_t lastSequenceOut(const SVxBuilderTrack& track)
{
    // The map is ordered by key, so this is the end of the last clip, not a maximum over all of
    // them.
    return track.clips.empty() ? 0 : track.clips.rbegin()->second.sequenceOut;
}

// Appends the pair of sub-tracks of each builder track; returns the largest end of a track.
std::int64_t buildPairs(
    const std::vector<SVxBuilderTrack>& tracks, std::vector<std::unique_ptr<SVxEngineTrack>>* subTracks)
{
    std::int64_t duration = 0;
    for (const SVxBuilderTrack& track : tracks) {
        auto a = std::make_unique<SVxEngineTrack>();
        auto b = std::make_unique<SVxEngineTrack>();
        a->id = std::int32_t(subTracks->size());
        b->id = a->id + 1;
        buildSubTracks(track, a.get(), b.get());
        subTracks->push_back(std::move(a));
        subTracks->push_back(std::move(b));
        duration = std::max(duration, lastSequenceOut(track));
    }
    return duration;
}

} // namespace

void CVxEngineTimeline::build(const CVxEngineTimelineBuilder& builder, const IVxEngineMediaProbe* probe)
{
    m_aspectRatioFlag = builder.aspectRatioFlag();
    m_videoDuration = buildPairs(builder.videoTracks(), &m_videoTracks);
    CVxAuxiliaryTrackCollector auxiliary(std::int32_t(m_videoTracks.size()), probe);
    auxiliary.collectFromTracks(m_videoTracks);
    m_audioDuration = buildPairs(builder.audioTracks(), &m_audioTracks);
    VxBuildSegments(m_audioTracks, false, &m_audioSegments);
    m_duration = std::max(m_videoDuration, m_audioDuration);
    m_videoResolution = builder.videoResolution();
    m_frameRate = builder.frameRate();
    m_engineFlags = builder.engineFlags();
    // Reads the audio sub-tracks and the engine flags, so both must be set before this call.
    chooseAudioSettings(builder.sampleRate(), builder.channelCount(), probe);
    m_timelineCallback = builder.timelineCallback();
    auxiliary.collectFromTimeline(m_timelineCallback);
    for (auto& track : auxiliary.take())
        m_videoTracks.push_back(std::move(track));
    VxBuildSegments(m_videoTracks, true, &m_videoSegments);
}
