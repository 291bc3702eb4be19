/*
 * Gives the edit commands common steps that keep the model's tracks, the editor's rows and the
 * main row's second widget in agreement. Commands typically snapshot transitions, change clips,
 * then restore or fit the transitions by the index of the clip before each join, so those indices
 * must still hold when the snapshots are used. View times are milliseconds and model times
 * microseconds, and values are converted where the two meet. Steps that mirror main-row changes do
 * nothing when the row has no other widget.
 */
#include "TNEditorSteps.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTransition.h"
#include "STNCopyData.h"
#include "TNTimeUnits.h"

#include <algorithm>

namespace {

// Source milliseconds: a clip shorter than this takes no transition, and one shorter than a second
// gives a transition its own length.
constexpr std::int64_t kShortestTransitionClip = 200;
constexpr std::int64_t kOneSecond = 1000;

// The source milliseconds a clip shows, rounded as its view rounds them.
std::int64_t sourceLength(const CTNClip& clip)
{
    return tnUsToMs(clip.getTrimOut()) - tnUsToMs(clip.getTrimIn());
}

// An animation counts when its package is set (the one after the clip's own edit first) and it
// lasts.
double animationLength(const CTNFilter& fx, const char* postId, const char* id, const char* in, const char* out)
{
    // A package with start 200000 and end 700000 gives 500000; equal ends give 0 even when a
    // package is set.
    const QString post = fx.getStringVal(postId);
    const QString package = post.isEmpty() ? fx.getStringVal(id) : post;
    const double start = fx.getFloatVal(in);
    const double end = fx.getFloatVal(out);
    return !package.isEmpty() && start != end ? end - start : 0.0;
}

} // namespace

namespace TNEditorSteps {

CTNTrackWidget* resolveRow(const ITNTimelineEditor& editor, int row, bool frozen)
{
    CTNTrackWidget* widget = editor.trackWidgetAt(row);
    if (!widget || !frozen)
        return widget;
    // Null when the row has no second widget, so callers must check the answer even for a valid
    // row number.
    return editor.otherMainTrackWidget(widget);
}

bool isMainRow(const ITNTimelineEditor& editor, CTNTrackWidget* row)
{
    return row && editor.rowKind(row) == ITNTimelineEditor::kMainRow;
}

bool holdsTransitions(const ITNTimelineEditor& editor, CTNTrackWidget* row)
{
    return row
        && (editor.rowKind(row) == ITNTimelineEditor::kMainRow || editor.rowKind(row) == ITNTimelineEditor::kVideoRow);
}

void selectShown(ITNTimelineEditor& editor, CTNTrackWidget* row, int index, STNClipViewFields* view)
{
    // No other widget means the row is not one of the main pair, and the view itself is what the
    // user sees.
    CTNTrackWidget* other = editor.otherMainTrackWidget(row);
    if (!other || editor.isRowShown(row)) {
        editor.addSelectedClipData(view);
        return;
    }
    // A transition is found by the clip it follows, so the same index needs a different lookup for
    // transitions than for clips. Without a counterpart nothing gets selected.
    const TNClipViewPtr counterpart
        = view->isTransition() ? editor.getTransitionAfterIndex(other, index) : editor.getClipDataByIndex(other, index);
    if (counterpart)
        editor.addSelectedClipData(counterpart.data());
}

void mirrorIntoOtherMainRow(ITNTimelineEditor& editor, CTNTrackWidget* row, const STNClipViewFields& view)
{
    CTNTrackWidget* other = editor.otherMainTrackWidget(row);
    if (!other)
        return;
    const TNClipViewPtr copy = editor.copyClipData(view);
    // The copy must be in the row before its keyframes and the row's transitions are refreshed, as
    // both work on what the row holds.
    editor.insertClipDataAtTime(other, view.inPoint, copy);
    editor.refreshKeyframes(copy.data());
    editor.refreshTransitions(other);
}

void takeFromOtherMainRow(ITNTimelineEditor& editor, CTNTrackWidget* row, int index, std::int64_t length)
{
    CTNTrackWidget* other = editor.otherMainTrackWidget(row);
    // The gap closes only if a view was really taken; otherwise the shift would pull later views
    // over ones that are still there.
    if (!other || !editor.takeClipDataAt(other, index))
        return;
    editor.shiftClipsLeft(other, index, length);
    editor.refreshTransitions(other);
}

void snapshotTransitionAfter(
    ITNTimelineEditor& editor, CTNTrackWidget* row, int index, QMap<int, STNCopyData>& snapshots)
{
    const TNClipViewPtr transition = index >= 0 ? editor.getTransitionAfterIndex(row, index) : nullptr;
    // A join can have a view without an applied transition; such a join is left out, so a later
    // restore adds nothing there.
    if (!transition || !transition->hasTransition)
        return;
    STNCopyData record;
    if (editor.copy(row, *transition, &record))
        snapshots.insert(index, record);
}

void restoreTransitions(ITNTimelineEditor& editor, CTNTrackWidget* row, const QMap<int, STNCopyData>& snapshots)
{
    if (snapshots.isEmpty() || !holdsTransitions(editor, row))
        return;
    // The transition views are first brought in line with the clips as they now stand, because the
    // lookup below depends on them; the refresh after the loop shows what was pasted.
    editor.refreshTransitions(row);
    for (auto it = snapshots.cbegin(); it != snapshots.cend(); ++it) {
        const TNClipViewPtr transition = editor.getTransitionAfterIndex(row, it.key());
        if (transition)
            editor.pasteCopyData(transition->inPoint, it.value(), row, transition);
    }
    editor.refreshTransitions(row);
    if (CTNTrackWidget* other = editor.otherMainTrackWidget(row))
        editor.refreshTransitions(other);
}

QMap<int, STNCopyData> fitTransitionsToClips(ITNTimelineEditor& editor, CTNTrackWidget* row)
{
    QMap<int, STNCopyData> changed;
    CTNTrack* track = holdsTransitions(editor, row) ? editor.modelTrack(row) : nullptr;
    if (!track)
        return changed;
    // Taken before anything changes, so the answer holds each transition as it was and can be used
    // to undo the fitting.
    const QMap<int, STNCopyData> before = editor.transitionsOf(row);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const int index = it.key();
        const CTNClip* left = track->getClipByIndex(index);
        const CTNClip* right = track->getClipByIndex(index + 1);
        auto* transition = qobject_cast<CTNVideoTransition*>(track->getTransitionBySourceClipIndex(index));
        if (!left || !right || !transition)
            continue;
        // Off the main row an edit can move the clips apart: the SDK dropped the transition of a
        // cut that is no more.
        if (left->getOutPoint() < right->getInPoint()) {
            // Clips that touch, with out point equal to in point, don't come here; a gap of one
            // microsecond does.
            changed.insert(index, it.value());
            track->forgetTransition(index);
            continue;
        }
        const std::int64_t a = sourceLength(*left);
        const std::int64_t b = sourceLength(*right);
        const bool tooShort = a < kShortestTransitionClip || b < kShortestTransitionClip;
        const std::int64_t fitted = tnMsToUs(std::min(a, b));
        // Clips of 800 and 3000 ms give 800000 us, and even a transition of 500000 us is set to
        // that, as one clip is under a second. Clips of 3000 and 5000 ms allow 3000000 us, so a
        // transition of 1000000 us stays.
        const bool shorten = a < kOneSecond || b < kOneSecond || fitted < transition->getDuration();
        // A transition that already has the fitted length and mode is not reported as changed, so
        // running the fitting twice records nothing the second time.
        if (!tooShort && (!shorten || (transition->getDuration() == fitted && transition->getMatchMode() == 1)))
            continue;
        changed.insert(index, it.value());
        if (tooShort)
            track->setPackagedTransition(index, QString());
        else
            transition->setDuration(fitted, 1);
    }
    if (!changed.isEmpty()) {
        editor.refreshTransitions(row);
        if (CTNTrackWidget* other = editor.otherMainTrackWidget(row))
            editor.refreshTransitions(other);
    }
    return changed;
}

CTNVideoClip* videoClipAt(const ITNTimelineEditor& editor, int row, int index)
{
    CTNTrackWidget* widget = editor.trackWidgetAt(row);
    CTNTrack* track = widget ? editor.modelTrack(widget) : nullptr;
    // The cast gives null for a missing clip and for one that is not a video clip, so audio rows
    // need no separate check.
    return qobject_cast<CTNVideoClip*>(track ? track->getClipByIndex(index) : nullptr);
}

ClipAnimations clipAnimationsOf(const ITNTimelineEditor& editor, CTNTrackWidget* row, int index)
{
    CTNTrack* track = row ? editor.modelTrack(row) : nullptr;
    auto* clip = qobject_cast<CTNVideoClip*>(track ? track->getClipByIndex(index) : nullptr);
    const CTNFilter* fx = clip ? clip->getPropertyVideoFx() : nullptr;
    return fx ? clipAnimationsOf(*fx) : ClipAnimations {};
}

ClipAnimations clipAnimationsOf(const CTNFilter& propertyFx)
{
    // In and Out in these names are the start and end of one animation. The first package is the
    // clip's in animation, the second its out animation.
    return { animationLength(propertyFx, "Post Package Id", "Package Id", "Package Effect In", "Package Effect Out"),
        animationLength(propertyFx, "Post Package2 Id", "Package2 Id", "Package2 Effect In", "Package2 Effect Out") };
}

void retainThumbnail(ITNTimelineEditor& editor, const STNClipViewFields& view)
{
    // The same condition guards the release, so the two calls stay in balance as long as kind,
    // isImage and filePath don't change between them.
    if (view.kind == STNClipViewFields::kVideoClip && view.isImage)
        editor.retainImageThumbnail(view.filePath);
}

void releaseThumbnail(ITNTimelineEditor& editor, const STNClipViewFields& view)
{
    if (view.kind == STNClipViewFields::kVideoClip && view.isImage)
        editor.releaseImageThumbnail(view.filePath);
}

void releaseViewResources(ITNTimelineEditor& editor, STNClipViewFields& view)
{
    if (view.kind != STNClipViewFields::kVideoClip)
        return;
    // The id is copied out first, since clearing it on the view comes before the release that
    // still needs it.
    if (const QString footageId = editor.footageIdOf(view); !footageId.isEmpty()) {
        editor.setFootageId(&view, QString());
        editor.releaseFootageId(footageId);
    }
    releaseThumbnail(editor, view);
}

bool isTimelineEmpty(const ITNTimelineEditor& editor)
{
    CTNTrackWidget* main = editor.mainTrackWidget();
    // The main row is judged by its clips, not by its presence. Captions, stickers and effects are
    // not counted, so a timeline holding only those is empty here.
    return editor.videoTrackCount() == 0 && editor.audioTrackCount() == 0 && (!main || editor.getClipCount(main) == 0);
}

void noteEmptyTimeline(ITNTimelineEditor& editor)
{
    // Meant to be called after a removal; while media remains it changes nothing.
    if (!isTimelineEmpty(editor))
        return;
    editor.setTimelineAllTrackIsEmpty(true);
    CTNEngineManager::instance()->clearRatioTimelineData();
    editor.emitUpdateRatioState(QString(), false);
}

void setModelSpan(const STNClipViewFields& view, std::int64_t inPoint, std::int64_t outPoint)
{
    for (const QPointer<QObject>& object : view.modelObjects) {
        // An object deleted meanwhile reads as null through its QPointer, fails both casts and is
        // passed over.
        if (auto* filter = qobject_cast<CTNTimelineFilter*>(object.data())) {
            filter->changeInPoint(inPoint);
            filter->changeOutPoint(outPoint);
        } else if (auto* item = qobject_cast<CTNTimelineObj*>(object.data())) {
            item->changeInPoint(inPoint);
            item->changeOutPoint(outPoint);
        }
    }
}

void setItemRowPosition(CTNTimelineObj& item, int position)
{
    // The position is a separate field on each of the three types, hence the casts; an item of
    // another type is left unchanged.
    if (auto* caption = qobject_cast<CTNTimelineCaption*>(&item))
        caption->uiIndex = position;
    else if (auto* compound = qobject_cast<CTNTimelineCompoundCaption*>(&item))
        compound->uiIndex = position;
    else if (auto* sticker = qobject_cast<CTNTimelineSticker*>(&item))
        sticker->uiIndex = position;
}

} // namespace TNEditorSteps
