#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CTNVideoClip.h"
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

// A plain caption's carried kind, beside the video track's own kinds.
constexpr int kCarriedPlainCaption = 2;

// The first of the objects over the point, copied by the codec, leaves the source only once the
// target took it.
template <typename Object, typename Copy, typename Remove>
void carryFirst(const QList<Object*>& over, Copy copy, Remove remove)
{
    if (!over.isEmpty() && copy(*over.front()))
        remove(over.front());
}

// A carrier clip of the kind that covered the point on the source track takes what it carries
// along: the first object of its carried kind over that point goes to the in point on the target.
void carryTrackObject(
    CTNTrack& sourceTrack, int carriedKind, std::int64_t covered, CTNTrack& targetTrack, std::int64_t inPoint)
{
    const ITNElementCodec* codec = elementCodec();
    if (sourceTrack.getTrackType() != CTNTrack::kVideoTrack || targetTrack.getTrackType() != CTNTrack::kVideoTrack
        || !codec)
        return;
    auto& source = static_cast<CTNVideoTrack&>(sourceTrack);
    auto& target = static_cast<CTNVideoTrack&>(targetTrack);
    switch (carriedKind) {
    case CTNVideoTrack::kCarriedSticker: {
        QList<CTNTrackSticker*> over;
        source.getAnimatedStickersByPosition(covered, over);
        carryFirst(
            over, [&](const CTNTrackSticker& sticker) { return codec->copyTrackSticker(sticker, target, inPoint); },
            [&](CTNTrackSticker* sticker) { source.removeAnimatedSticker(sticker); });
        return;
    }
    case kCarriedPlainCaption:
    case CTNVideoTrack::kCarriedCaption: {
        QList<CTNTrackCaption*> over;
        source.getCaptionsByPosition(covered, over);
        carryFirst(
            over, [&](const CTNTrackCaption& caption) { return codec->copyTrackCaption(caption, target, inPoint); },
            [&](CTNTrackCaption* caption) { source.removeCaption(caption); });
        return;
    }
    case CTNVideoTrack::kCarriedCompoundCaption: {
        QList<CTNTrackCompoundCaption*> over;
        source.getCompoundCaptionsByPosition(covered, over);
        carryFirst(
            over,
            [&](const CTNTrackCompoundCaption& caption) {
                return codec->copyTrackCompoundCaption(caption, target, inPoint);
            },
            [&](CTNTrackCompoundCaption* caption) { source.removeCompoundCaption(caption); });
        return;
    }
    default:
        return;
    }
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
    const QPointer<CTNClip> moved = &newClip;
    newClip.setPublicPath(oldClip.getPublicPath());
    newClip.setDisplayName(oldClip.getDisplayName());
    newClip.setReversePath(oldClip.getReversePath());
    if (!sourceTrack.copyClipSettings(oldClip, newClip, false) || !held)
        return false;
    // The carried object goes only once the old clip went, so that a move that fails leaves it
    // on its carrier.
    const auto* videoClip = qobject_cast<const CTNVideoClip*>(&oldClip);
    const int carriedKind = videoClip ? videoClip->getClipType() : 0;
    const std::int64_t covered = oldClip.getInPoint();
    if (!sourceTrack.removeClip(sourceTrack.indexOfClip(held), keepGap))
        return false;
    if (CTNTrack* targetTrack = moved ? moved->getTrack() : nullptr)
        carryTrackObject(sourceTrack, carriedKind, covered, *targetTrack, moved->getInPoint());
    return true;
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
