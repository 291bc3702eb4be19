/*
 * Walks the clips of one medium on the main timeline and hands each to a callback, so that one
 * edit can spread to many clips. forEachOtherClip runs on top of forEachTrack, and clipAt later
 * finds a clip again from the two indices a visit was given. These are the model's own indices, so
 * video numbering starts at 1 here, not 0.
 */
#include "TNApplyAllWalk.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"

namespace TNApplyAllWalk {

namespace {

// The background track under everything is never touched.
constexpr int kFirstVideoTrack = 1;

CTNTrack* trackAt(const CTNTimeline& timeline, bool video, int index)
{
    if (video)
        return timeline.getVideoTrackByIndex(index);
    return timeline.getAudioTrackByIndex(index);
}

} // namespace

void forEachTrack(bool video, const TrackVisit& visit)
{
    const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    if (!timeline)
        return;
    // Counted once before the loop, so a visit must not add or remove tracks.
    const int count = video ? timeline->getVideoTrackCount() : timeline->getAudioTrackCount();
    for (int index = video ? kFirstVideoTrack : 0; index < count; ++index)
        if (CTNTrack* track = trackAt(*timeline, video, index))
            if (!visit(index, *track))
                return;
}

void forEachOtherClip(bool video, int sourceTrack, int sourceClip, const Visit& visit)
{
    forEachTrack(video, [&](int trackIndex, CTNTrack& track) {
        // With source track 1, clip 2, the walk skips that clip but still visits clip 2 of track
        // 2.
        for (int clipIndex = 0; clipIndex < track.getClipCount(); ++clipIndex)
            if (CTNClip* clip = track.getClipByIndex(clipIndex); clip && (trackIndex != sourceTrack || clipIndex != sourceClip))
                visit(trackIndex, clipIndex, *clip);
        return true;
    });
}

CTNClip* clipAt(bool video, int trackIndex, int clipIndex)
{
    const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    CTNTrack* track = timeline ? trackAt(*timeline, video, trackIndex) : nullptr;
    return track ? track->getClipByIndex(clipIndex) : nullptr;
}

} // namespace TNApplyAllWalk
