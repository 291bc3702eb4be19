/*
 * Plays a material of the browser in the main timeline before it is really added.
 * previewMaterialAtNeedle removes the objects of a running preview, settles the anchor, and then
 * either puts a transition on a cut of the main track or lays the material on a temporary track.
 * Both ways answer whether there is something to play; on success the material is announced, the
 * timeline is put into preview mode and the span is played. What must be put back later, such as a
 * replaced transition, is noted on the timeline itself.
 */
#include "TNMaterialPreview.h"

#include "CTNBrowserSignalStation.h"
#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNReminderWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "ITNPreviewTile.h"
#include "TNNewItemFit.h"
#include "TNPreviewConstants_p.h"

#include <QCoreApplication>
#include <QListWidget>

#include <algorithm>

namespace {

// Compared with <=, so a clip of exactly 200000 microseconds is the shortest that can take a
// transition.
constexpr std::int64_t kShortestClip = 199999;
constexpr std::int64_t kLongestTransition = 1000000;
constexpr int kMatchTransitionLength = 1;
// Asset types of the packages installed for a preview.
constexpr int kVideoFxAsset = 0;
constexpr int kVideoTransitionAsset = 1;
constexpr int kCaptionStyleAsset = 2;
constexpr int kStickerAsset = 3;
constexpr int kCompoundCaptionAsset = 7;
constexpr int kCaptionRendererAsset = 9;

void toast(const char* text, QListWidget* list)
{
    (new CTNReminderWidget(QCoreApplication::translate("CTNBrowserSignalStation", text), list))->showAndAutoClose();
}

// The clips (a, a + 1) the transition goes between: beside the clip under the play head, on the
// side of the half the play head is in.
int firstClipOfPair(CTNTrack* track, std::int64_t now)
{
    // Callers make sure of two clips, and the result is at most count - 2, so clip a + 1 exists.
    // With clips at 0-4, 4-8 and 8-12 s, a play head at 5 s gives pair 0 and 1, at 7 s pair 1 and
    // 2, and at 11 s, where the last clip has no successor, again 1 and 2. The exact middle counts
    // as first half; a play head in a gap or behind the last clip gives 0.
    const int count = track->getClipCount();
    if (count < 3)
        return 0;
    for (int i = 0; i < count; ++i) {
        const CTNClip* clip = track->getClipByIndex(i);
        if (now < clip->getInPoint() || now >= clip->getOutPoint())
            continue;
        const bool firstHalf = clip->getInPoint() + (clip->getOutPoint() - clip->getInPoint()) / 2 >= now;
        if (firstHalf)
            return i > 1 ? i - 1 : 0;
        return i == count - 1 ? i - 1 : i;
    }
    return 0;
}

// Answers whether the preview may play; start and end become the transition's span when one was
// made.
bool previewTransition(CTNTimeline* timeline, const STNAssetItemInfo& info, std::int64_t now, QListWidget* list,
    std::int64_t& start, std::int64_t& end)
{
    CTNVideoTrack* track = timeline->getVideoTrackByIndex(TNPreview::kMainTrack);
    if (!track)
        return false;
    if (track->getClipCount() < 2) {
        toast(QT_TRANSLATE_NOOP("CTNBrowserSignalStation", "You can only add transitions for more than two videos!"),
            list);
        return false;
    }
    const int a = firstClipOfPair(track, now);
    const CTNClip* left = track->getClipByIndex(a);
    const CTNClip* right = track->getClipByIndex(a + 1);
    const std::int64_t leftLength = left->getOutPoint() - left->getInPoint();
    const std::int64_t rightLength = right->getOutPoint() - right->getInPoint();
    if (leftLength <= kShortestClip || rightLength <= kShortestClip) {
        toast(QT_TRANSLATE_NOOP("CTNBrowserSignalStation", "The video is too short to add transition!"), list);
        return false;
    }
    // A new transition is no longer than either clip and at most one second: clips of 0.6 s and 3
    // s give 0.6 s. One already on the cut passes on its own duration instead.
    std::int64_t length = std::min({ leftLength, rightLength, kLongestTransition });
    if (const CTNTransition* existing = track->getTransitionBySourceClipIndex(a)) {
        length = existing->getDuration();
        const auto* video = qobject_cast<const CTNVideoTransition*>(existing);
        // The user's transition is noted before the calls below put another in its place. One that
        // is itself a preview is left out, so it is not recorded as something to bring back.
        if (video && !video->isPreview())
            timeline->setReplacedTransition(
                video->getNameOrPackageId(), video->getDisplayName(), video->getKind() == CTNVideoTransition::kBuiltin);
    }
    // Noted even when the cut had no transition, since the index says which cut the preview
    // occupies.
    timeline->setReplacedTransitionIndex(a);
    CTNVideoTransition* transition = nullptr;
    if (info.type == ITEM_BUILTIN_TRANSITION) {
        transition = track->setBuiltinTransition(a, info.effectName);
    } else {
        const QString packageId = CTNEngineManager::instance()->installAsset(info.filePath, kVideoTransitionAsset);
        transition = packageId.isEmpty() ? nullptr : track->setPackagedTransition(a, packageId);
    }
    // A package that did not install plays the cut as it is.
    if (!transition)
        return true;
    transition->setDuration(length, kMatchTransitionLength);
    transition->setPreview(true);
    // Centres the span on the cut: with a cut at 5000000 and a length of 1000000 it runs from
    // 4500000 to 5500000. Half of an odd length is rounded down, and taking the end from the start
    // keeps the full length.
    start = left->getOutPoint() - static_cast<std::int64_t>(static_cast<float>(length) / 2);
    end = start + length;
    return true;
}

QString installedPackage(const STNAssetItemInfo& info, int assetType)
{
    return CTNEngineManager::instance()->installAsset(info.filePath, assetType);
}

// A caption of the tile's text with the material's look.
CTNTrackCaption* addPreviewCaption(CTNVideoTrack* track, const STNAssetItemInfo& info, std::int64_t anchor)
{
    // The two branches create different kinds of caption: a style goes on a plain one, while the
    // default caption and the renderer use a modular one. The look is applied before returning so
    // that the caller's fitToFrame works on the finished caption. Null is passed on when the track
    // made no caption.
    const std::int64_t length = TNPreview::kMaterialPreviewLength;
    if (info.type == ITEM_CAPTION_STYLE) {
        CTNTrackCaption* caption = track->addCaption(info.fileName, anchor, length, false, QString());
        if (caption)
            caption->applyCaptionStyle(installedPackage(info, kCaptionStyleAsset));
        return caption;
    }
    CTNTrackCaption* caption = track->addModularCaption(info.fileName, anchor, length);
    if (caption && info.type == ITEM_CAPTION_RENDERER)
        caption->applyCaptionRenderer(installedPackage(info, kCaptionRendererAsset));
    return caption;
}

// The material at the anchor for the preview's length: captions, compound captions and stickers on
// the preview track, as large as the item the material adds, effects and filters over the whole
// timeline. A package that does not install leaves the caption without its look, and no compound
// caption, sticker or effect.
void addPreviewMaterial(CTNTimeline* timeline, CTNVideoTrack* track, const STNAssetItemInfo& info, std::int64_t anchor)
{
    const std::int64_t length = TNPreview::kMaterialPreviewLength;
    switch (info.type) {
    case ITEM_DEFAULT_CAPTION:
    case ITEM_CAPTION_RENDERER:
    case ITEM_CAPTION_STYLE:
        if (CTNTrackCaption* caption = addPreviewCaption(track, info, anchor))
            TNNewItemFit::fitToFrame(*timeline, *caption);
        break;
    case ITEM_COMPOUND_CAPTION:
        if (CTNTrackCompoundCaption* compound
            = track->addCompoundCaption(anchor, length, installedPackage(info, kCompoundCaptionAsset)))
            TNNewItemFit::fitToFrame(*timeline, *compound);
        break;
    case ITEM_STICKER:
        if (CTNTrackSticker* sticker
            = track->addAnimatedSticker(anchor, length, installedPackage(info, kStickerAsset), false, QString(), false))
            TNNewItemFit::fitToFrame(*timeline, *sticker);
        break;
    // These belong to the timeline rather than the temporary track, so the track's temporary mark
    // does not cover them and they carry a preview mark of their own.
    case ITEM_EFFECT:
    case ITEM_FILTER:
        if (CTNTimelineFilter* fx
            = timeline->addPackagedTimelineVideoFx(anchor, length, installedPackage(info, kVideoFxAsset)))
            fx->setPreview(true);
        break;
    default:
        break;
    }
}

bool previewOnTemporaryTrack(CTNTimeline* timeline, const STNAssetItemInfo& info, std::int64_t anchor)
{
    CTNVideoTrack* track = timeline->appendVideoTrack();
    if (!track)
        return false;
    track->setTemporary(true);
    // The transparent picture spans exactly the time of the material, so the new track has a clip
    // there without hiding the tracks below.
    track->addClip(CTNEngineManager::getDefaultTransparentImagePath(), anchor, 0, TNPreview::kMaterialPreviewLength,
        QString(), QString(), QString(), QString());
    addPreviewMaterial(timeline, track, info, anchor);
    // True even when the package did not install or the type adds nothing; the span then plays
    // without the material.
    return true;
}

} // namespace

void previewMaterialAtNeedle(CTNBrowserSignalStation* station, ITNPreviewTile* tile, QListWidget* list)
{
    if (!tile || !list)
        return;
    const STNAssetItemInfo info = tile->getItemInfo();
    CTNEngineManager* bridge = CTNEngineManager::instance();
    CTNTimeline* timeline = bridge->getMainTimeline().data();
    if (!timeline)
        return;
    const std::int64_t now = bridge->getTimelineCurrentPos(timeline);
    std::int64_t anchor = now;
    // Clearing comes before anything new is added, so that it meets the old preview's objects
    // alone. The old start is kept as anchor because playback has moved the play head: a preview
    // begun at 10 s and replaced at 11.5 s starts at 10 s again.
    if (timeline->isPreviewMode()) {
        timeline->clearPreviewObjects();
        anchor = timeline->getPreviewStart();
    }
    std::int64_t start = anchor;
    std::int64_t end = anchor + TNPreview::kMaterialPreviewLength;
    const bool transition = info.type == ITEM_BUILTIN_TRANSITION || info.type == ITEM_TRANSITION;
    const bool ready = transition ? previewTransition(timeline, info, now, list, start, end)
                                  : previewOnTemporaryTrack(timeline, info, anchor);
    if (!ready)
        return;

    // The signal takes a pointer to a changeable item, so it gets a local copy. The pointer is
    // valid during the emit alone; a receiver has to copy what it wants to keep.
    STNAssetItemInfo announced = info;
    if (station)
        emit station->signalPreview(&announced);
    timeline->setPreviewMode(true);
    // Stores the anchor, not the start of playback, which for a transition depends on the cut.
    // With the anchor at 10 s and a one second transition at 12 s, 11.5 to 12.5 s is played, yet
    // the next preview is anchored at 10 s.
    timeline->setPreviewStart(anchor);
    timeline->setPreviewEnd(end);
    bridge->playbackTimeline(timeline, start, end, 0, true, TNPreview::kPlayFlags);
    // The start goes to the tile of the list's current item, which need not be the tile passed in.
    // Without a current item, or with a widget that is no preview tile, nobody is told.
    QListWidgetItem* current = list->currentItem();
    if (auto* currentTile = current ? dynamic_cast<ITNPreviewTile*>(list->itemWidget(current)) : nullptr)
        currentTile->setPreviewStart(start);
}
