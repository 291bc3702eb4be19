#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "ITNElementCodec.h"

#include <QPointer>

#include <algorithm>

namespace {

// A clip that can be moved: wrapped, with its SDK clip, and a project document to carry its
// settings. Checked before anything changes, so that a move that cannot finish never starts.
CTNClip* movableClip(const CTNTrack& track, int index)
{
    if (index < 0 || index >= track.getClipCount() || !elementCodec())
        return nullptr;
    CTNClip* clip = track.getClipByIndex(index);
    return clip && clip->getVxsProjClip() ? clip : nullptr;
}

// The longest the clip can become on its new place: added at speed 1, then given its own speed.
std::int64_t longestLength(const CTNClip& clip)
{
    return std::max(clip.getTrimOut() - clip.getTrimIn(), clip.getOutPoint() - clip.getInPoint());
}

} // namespace

bool CTNTimeline::moveClipToTrack(
    CTNTrack* sourceTrack, int clipIndex, CTNTrack* targetTrack, int targetIndex, bool keepGap)
{
    if (!sourceTrack || !targetTrack || sourceTrack == targetTrack
        || sourceTrack->getTrackType() != CTNTrack::kVideoTrack || targetTrack->getTrackType() != CTNTrack::kVideoTrack)
        return false;
    CTNClip* oldClip = movableClip(*sourceTrack, clipIndex);
    if (!oldClip)
        return false;
    QPointer<CTNClip> newClip
        = targetTrack->insertClip(oldClip->getFilePath(), oldClip->getTrimIn(), oldClip->getTrimOut(), targetIndex);
    if (!newClip)
        return false;
    if (!finishMove(*sourceTrack, *oldClip, *newClip, keepGap)) {
        targetTrack->removeClip(targetTrack->indexOfClip(newClip), false);
        return false;
    }
    removeTrackIfEmpty(*sourceTrack);
    return true;
}

bool CTNTimeline::moveClipToTrackPosition(CTNTrack* sourceTrack, int clipIndex, CTNTrack* targetTrack,
    std::int64_t position, bool keepGap, bool isVideo, bool removeEmptyTrack)
{
    const std::uint32_t kind = isVideo ? CTNTrack::kVideoTrack : CTNTrack::kAudioTrack;
    if (!sourceTrack || !targetTrack || sourceTrack->getTrackType() != kind || targetTrack->getTrackType() != kind)
        return false;
    CTNClip* oldClip = movableClip(*sourceTrack, clipIndex);
    if (!oldClip)
        return false;
    // Laid over itself, the old clip would be cut by the new one and could be neither removed
    // whole nor given back.
    if (sourceTrack == targetTrack && position < oldClip->getOutPoint()
        && position + longestLength(*oldClip) > oldClip->getInPoint())
        return false;
    QPointer<CTNClip> newClip = targetTrack->addClip(oldClip->getFilePath(), position, oldClip->getTrimIn(),
        oldClip->getTrimOut(), QString(), QString(), QString(), QString());
    if (!newClip)
        return false;
    if (!finishMove(*sourceTrack, *oldClip, *newClip, keepGap)) {
        targetTrack->removeClip(targetTrack->indexOfClip(newClip), true);
        return false;
    }
    if (removeEmptyTrack)
        removeTrackIfEmpty(*sourceTrack);
    return true;
}

bool CTNTimeline::finishMove(CTNTrack& sourceTrack, CTNClip& oldClip, CTNClip& newClip, bool keepGap)
{
    const QPointer<CTNClip> held = &oldClip;
    newClip.setPublicPath(oldClip.getPublicPath());
    newClip.setDisplayName(oldClip.getDisplayName());
    newClip.setReversePath(oldClip.getReversePath());
    if (!sourceTrack.copyClipSettings(oldClip, newClip, false) || !held)
        return false;
    return sourceTrack.removeClip(sourceTrack.indexOfClip(held), keepGap);
}

// The main track stays, empty or not; a track of another timeline is not this one's to remove.
void CTNTimeline::removeTrackIfEmpty(CTNTrack& track)
{
    if (track.getClipCount() != 0)
        return;
    const int index = track.getTrackIndex();
    if (track.getTrackType() == CTNTrack::kAudioTrack) {
        if (getAudioTrackByIndex(index) == &track)
            removeAudioTrack(index);
        return;
    }
    if (index != 1 && getVideoTrackByIndex(index) == &track)
        removeVideoTrack(index);
}
