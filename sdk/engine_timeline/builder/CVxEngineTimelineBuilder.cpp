/*
 * Turns each add call into a clip or transition record, checks it against its neighbours on the
 * track and stores it only if it fits. The clip methods fill a record and pass it to addClip, the
 * transition methods pass theirs to addTransition; the video and audio variants hand over
 * different track lists. Clips on one track never overlap, and the neighbour checks rely on that.
 * A refusal returns false and leaves the tracks as they were.
 */
#include "CVxEngineTimelineBuilder.h"

#include "CVxMessageLogger.h"

#include <utility>

namespace {

// Fills the fields that all clips share. Source kind, wrap mode, stream index and flags keep the
// record's defaults until the caller sets them.
SVxBuilderClip fileClip(const CVxString& path, std::int32_t mediaKind, std::int64_t seqIn, std::int64_t seqOut,
    std::int64_t trimIn, std::int64_t trimOut, SVxClipCallback* callback)
{
    SVxBuilderClip clip;
    clip.filePath = path;
    clip.mediaKind = mediaKind;
    clip.sequenceIn = seqIn;
    clip.sequenceOut = seqOut;
    clip.trimIn = trimIn;
    clip.trimOut = trimOut;
    clip.clipCallback = callback;
    return clip;
}

// Reuses fileClip with an empty path. Source kind 1 must be set as well as media kind 3, because
// addClip and logRefusedClip tell a nested timeline by its source kind.
SVxBuilderClip nestedClip(std::int32_t timelineId, std::int64_t seqIn, std::int64_t seqOut, std::int64_t trimIn,
    std::int64_t trimOut, SVxClipCallback* callback)
{
    SVxBuilderClip clip = fileClip(CVxString(), 3, seqIn, seqOut, trimIn, trimOut, callback);
    clip.sourceKind = 1;
    clip.nestedTimelineId = timelineId;
    return clip;
}

void logRefusedClip(const SVxBuilderClip& clip)
{
    auto log = CVxMessageLogger().error();
    if (clip.sourceKind == 1)
        log << "Could not add timeline clip seqIn=";
    else
        log << "Could not add clip " << clip.filePath << ", seqIn=";
    log << clip.sequenceIn << ", seqOut=" << clip.sequenceOut << ", trimIn=" << clip.trimIn
        << ", trimout=" << clip.trimOut;
}

void logRefusedTransition(const SVxBuilderTransition& transition, const char* reason)
{
    CVxMessageLogger().error() << "Could not add transition " << transition.effectName
                               << ", effectIn=" << transition.effectIn << ", effectOut=" << transition.effectOut
                               << reason;
}

} // namespace

CVxEngineTimelineBuilder::CVxEngineTimelineBuilder(const SVxVideoResolution& video, const SVxRational& frameRate,
    std::int32_t aspectRatioFlag, std::int32_t sampleRate, std::int32_t channelCount,
    SVxTimelineCallback* timelineCallback, std::int32_t engineFlags)
    : m_video(video)
    , m_frameRate(frameRate)
    , m_aspectRatioFlag(aspectRatioFlag)
    , m_sampleRate(sampleRate)
    , m_channelCount(channelCount)
    , m_timelineCallback(timelineCallback)
    , m_engineFlags(engineFlags)
{
}

std::uint32_t CVxEngineTimelineBuilder::addVideoTrack(SVxTrackCallback* trackCallback)
{
    SVxBuilderTrack track;
    // The index is the track's position in the list. Tracks are only ever appended, so a returned
    // index stays valid for later calls.
    track.index = std::uint32_t(m_videoTracks.size());
    track.callback = trackCallback;
    m_videoTracks.push_back(std::move(track));
    return m_videoTracks.back().index;
}

std::uint32_t CVxEngineTimelineBuilder::addAudioTrack()
{
    SVxBuilderTrack track;
    track.index = std::uint32_t(m_audioTracks.size());
    m_audioTracks.push_back(std::move(track));
    return m_audioTracks.back().index;
}

bool CVxEngineTimelineBuilder::addVideoClip(std::uint32_t track, const CVxString& path, std::int64_t seqIn,
    std::int64_t seqOut, std::int64_t trimIn, std::int64_t trimOut, bool keepAudioPitch, SVxClipCallback* clipCallback,
    std::int32_t wrapMode)
{
    SVxBuilderClip clip = fileClip(path, 0, seqIn, seqOut, trimIn, trimOut, clipCallback);
    clip.keepAudioPitch = keepAudioPitch;
    clip.wrapMode = wrapMode;
    return addClip(m_videoTracks, track, std::move(clip));
}

bool CVxEngineTimelineBuilder::addImageClip(
    std::uint32_t track, const CVxString& path, std::int64_t seqIn, std::int64_t seqOut, SVxClipCallback* clipCallback)
{
    // A still has no trim range of its own, so the sequence range doubles as one and passes the
    // trim checks in addClip.
    return addClip(m_videoTracks, track, fileClip(path, 1, seqIn, seqOut, seqIn, seqOut, clipCallback));
}

bool CVxEngineTimelineBuilder::addAudioClip(std::uint32_t track, const CVxString& path, std::int64_t seqIn,
    std::int64_t seqOut, std::int64_t trimIn, std::int64_t trimOut, std::int32_t streamIndex, bool keepAudioPitch,
    bool secondAudioFlag, SVxClipCallback* clipCallback)
{
    SVxBuilderClip clip = fileClip(path, 2, seqIn, seqOut, trimIn, trimOut, clipCallback);
    clip.streamIndex = streamIndex;
    clip.keepAudioPitch = keepAudioPitch;
    clip.secondAudioFlag = secondAudioFlag;
    return addClip(m_audioTracks, track, std::move(clip));
}

bool CVxEngineTimelineBuilder::addTimelineClipToVideoTrack(std::uint32_t track, std::int32_t nestedTimelineId,
    std::int64_t seqIn, std::int64_t seqOut, std::int64_t trimIn, std::int64_t trimOut, bool keepAudioPitch,
    SVxClipCallback* clipCallback, std::int32_t wrapMode)
{
    SVxBuilderClip clip = nestedClip(nestedTimelineId, seqIn, seqOut, trimIn, trimOut, clipCallback);
    clip.keepAudioPitch = keepAudioPitch;
    clip.wrapMode = wrapMode;
    return addClip(m_videoTracks, track, std::move(clip));
}

bool CVxEngineTimelineBuilder::addTimelineClipToAudioTrack(std::uint32_t track, std::int32_t nestedTimelineId,
    std::int64_t seqIn, std::int64_t seqOut, std::int64_t trimIn, std::int64_t trimOut, std::int32_t streamIndex,
    bool keepAudioPitch, bool secondAudioFlag, SVxClipCallback* clipCallback)
{
    SVxBuilderClip clip = nestedClip(nestedTimelineId, seqIn, seqOut, trimIn, trimOut, clipCallback);
    clip.streamIndex = streamIndex;
    clip.keepAudioPitch = keepAudioPitch;
    clip.secondAudioFlag = secondAudioFlag;
    return addClip(m_audioTracks, track, std::move(clip));
}

// Puts a clip on the track if its range is valid and free. The clip comes by value, since its trim
// points may be swapped before it is stored.
bool CVxEngineTimelineBuilder::addClip(std::vector<SVxBuilderTrack>& tracks, std::uint32_t track, SVxBuilderClip clip)
{
    if (track >= tracks.size())
        return false;
    // A reversed clip comes with its trim points in descending order.
    const bool mayReverse = clip.mediaKind == 0 || clip.sourceKind == 1;
    // Trim points 900 to 400 become 400 to 900 with reversed set. Image and audio file clips are
    // not swapped, so descending trim points make the next check refuse them.
    if (mayReverse && clip.trimOut < clip.trimIn) {
        std::swap(clip.trimIn, clip.trimOut);
        clip.reversed = 1;
    }
    // Empty or negative ranges are refused without a log entry; only an overlap is logged.
    if (clip.sequenceOut <= clip.sequenceIn || clip.trimOut <= clip.trimIn || clip.sequenceIn < 0 || clip.trimIn < 0)
        return false;
    auto& clips = tracks[track].clips;
    // As stored clips are sorted and do not overlap, only the two neighbours can collide.
    // upper_bound finds the first clip starting later, so one with the same start counts as the
    // neighbour before. With [0, 100) and [200, 300) stored, [100, 200) fits because ends are
    // exclusive, while [50, 150) is refused as 50 < 100.
    const auto next = clips.upper_bound(clip.sequenceIn);
    const bool overlapsBefore = next != clips.begin() && clip.sequenceIn < std::prev(next)->second.sequenceOut;
    const bool overlapsAfter = next != clips.end() && clip.sequenceOut > next->second.sequenceIn;
    if (overlapsBefore || overlapsAfter) {
        logRefusedClip(clip);
        return false;
    }
    // The key is copied out before the clip is moved. It cannot be in the map yet: a stored clip
    // with the same start would have failed the overlap test, so emplace does insert.
    const std::int64_t key = clip.sequenceIn;
    clips.emplace(key, std::move(clip));
    return true;
}

bool CVxEngineTimelineBuilder::addVideoTransition(std::uint32_t track, std::int64_t sourceClipSeqIn,
    std::int64_t effectIn, std::int64_t effectOut, const CVxByteArray& effectName, SVxTransitionCallback* callback,
    const std::vector<CVxByteArray>& extraEffectNames)
{
    SVxBuilderTransition transition;
    transition.effectIn = effectIn;
    transition.effectOut = effectOut;
    transition.effectName = effectName;
    transition.extraEffectNames = extraEffectNames;
    transition.callback = callback;
    return addTransition(m_videoTracks, track, sourceClipSeqIn, std::move(transition));
}

bool CVxEngineTimelineBuilder::addAudioTransition(std::uint32_t track, std::int64_t sourceClipSeqIn,
    std::int64_t effectIn, std::int64_t effectOut, const CVxByteArray& effectName, SVxTransitionCallback* callback)
{
    SVxBuilderTransition transition;
    transition.effectIn = effectIn;
    transition.effectOut = effectOut;
    transition.effectName = effectName;
    transition.callback = callback;
    return addTransition(m_audioTracks, track, sourceClipSeqIn, std::move(transition));
}

// Attaches a transition to the cut between the clip starting at sourceClipSeqIn and the one after
// it. Both clips must already be on the track.
bool CVxEngineTimelineBuilder::addTransition(std::vector<SVxBuilderTrack>& tracks, std::uint32_t track,
    std::int64_t sourceClipSeqIn, SVxBuilderTransition transition)
{
    if (track >= tracks.size())
        return false;
    // These refusals are silent; the ones below, which depend on the clips, are logged.
    if (transition.effectIn >= transition.effectOut || transition.effectName.isEmpty() || !transition.callback)
        return false;
    auto& clips = tracks[track].clips;
    // The start must match a stored clip exactly; a time inside a clip finds nothing. The last
    // clip has no successor to go to and is refused too.
    const auto source = clips.find(sourceClipSeqIn);
    if (source == clips.end() || std::next(source) == clips.end()) {
        logRefusedTransition(transition, "");
        return false;
    }
    SVxBuilderClip& from = source->second;
    SVxBuilderClip& to = std::next(source)->second;
    const std::int64_t cut = from.sequenceOut;
    if (cut != to.sequenceIn) {
        logRefusedTransition(transition, ", source clip and destination clip are not adjacent!");
        return false;
    }
    // Testing one side is enough, since from.outgoing and to.incoming are set together below.
    if (from.outgoing) {
        logRefusedTransition(transition, ", Transition already existed!");
        return false;
    }
    // The effect must start within the source clip, at the cut at the latest, and not before the
    // transition at that clip's head has ended. For a source [0, 100), a start of 80 is accepted,
    // but not if the incoming transition ends at 90.
    if (transition.effectIn < from.sequenceIn || transition.effectIn > cut
        || (from.incoming && from.incoming->effectOut > transition.effectIn)) {
        logRefusedTransition(transition, ", effect in cross border!");
        return false;
    }
    // The same rule mirrored for the destination: for [100, 250) the effect may end from 100 to
    // 250, but not after the clip's own outgoing transition begins. This matters when transitions
    // are added out of time order.
    const bool outFits = transition.effectOut <= to.sequenceOut && transition.effectOut >= cut
        && (!to.outgoing || to.outgoing->effectIn >= transition.effectOut);
    if (!outFits) {
        logRefusedTransition(transition, ", effect out cross border!");
        return false;
    }
    // Pointers to the clips stay valid while more clips are added, because std::map does not move
    // its elements on insertion.
    transition.source = &from;
    transition.destination = &to;
    // Each transition has its own heap object, so the pointers kept in the two clips survive
    // growth of the vector.
    tracks[track].transitions.push_back(std::make_unique<SVxBuilderTransition>(std::move(transition)));
    from.outgoing = to.incoming = tracks[track].transitions.back().get();
    return true;
}

bool CVxEngineTimelineBuilder::isAudioRangeFree(std::uint32_t track, std::int64_t position, std::int64_t length) const
{
    // An unknown track, a negative position or an empty range counts as not free.
    if (track >= m_audioTracks.size() || position < 0 || length <= 0)
        return false;
    const auto& clips = m_audioTracks[track].clips;
    if (clips.empty())
        return true;
    // Finds the first clip starting at or after position. With clips [0, 100) and [200, 300),
    // position 100 and length 100 are free, as 100 + 100 just reaches 200; position 150 and length
    // 60 end at 210 and are not.
    const auto next = clips.lower_bound(position);
    // No clip starts at or after position, so the last one alone decides.
    if (next == clips.end())
        return clips.rbegin()->second.sequenceOut <= position;
    if (next != clips.begin() && std::prev(next)->second.sequenceOut > position)
        return false;
    return position + length <= next->second.sequenceIn;
}
