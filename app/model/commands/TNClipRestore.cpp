/*
 * Replaces a model clip with one rebuilt from a snapshot while its view stays in place, and can
 * then select that view again. restoreFromSnapshot checks that row, track, view and clip exist,
 * then picks insertion for the main row or overlaying for other rows. Both ways save the
 * neighbouring transitions and the clip's paths first, since these go with the old clip, and put
 * the transitions back last, once the new clip has its settings.
 */
#include "TNClipRestore.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTrack.h"
#include "STNCopyData.h"
#include "TNEditorSteps.h"
#include "TNTimeUnits.h"

namespace TNClipRestore {

namespace {

// What a clip's wrapper keeps of its media beside the SDK clip, copied before the clip goes.
struct SKeptPaths {
    QString oriPath;
    QString reversePath;
    QString publicPath;
    QString displayName;
};

SKeptPaths keptPathsOf(const CTNClip& clip)
{
    return { clip.getOriPath(), clip.getReversePath(), clip.getPublicPath(), clip.getDisplayName() };
}

// For clip 2 this records the transitions under keys 1 and 2; for the first clip the key -1 is
// skipped by snapshotTransitionAfter.
QMap<int, STNCopyData> transitionsBeside(ITNTimelineEditor& editor, CTNTrackWidget* row, int index)
{
    QMap<int, STNCopyData> transitions;
    TNEditorSteps::snapshotTransitionAfter(editor, row, index - 1, transitions);
    TNEditorSteps::snapshotTransitionAfter(editor, row, index, transitions);
    return transitions;
}

// Off the main row the SDK lays the new clip over the old one, which it takes away only when it
// takes the new one; the transitions beside it are made again.
CTNClip* replaceOverlaid(ITNTimelineEditor& editor, CTNTrackWidget* row, CTNTrack& track, int index,
    const STNClipViewFields& view, const STNCopyData& snapshot)
{
    const QMap<int, STNCopyData> transitions = transitionsBeside(editor, row, index);
    const SKeptPaths paths = keptPathsOf(*track.getClipByIndex(index));
    CTNClip* fresh = track.addClip(snapshot.path, tnMsToUs(view.inPoint), tnMsToUs(view.trimIn),
        tnMsToUs(view.trimOut), paths.oriPath, paths.reversePath, paths.publicPath, paths.displayName);
    if (!fresh)
        return nullptr;
    CTNEngineManager::instance()->applyClipCopyData(&snapshot, fresh);
    // The track's entries for both joins are dropped before restoreTransitions makes them anew
    // against the new clip.
    track.forgetTransition(index - 1);
    track.forgetTransition(index);
    TNEditorSteps::restoreTransitions(editor, row, transitions);
    return fresh;
}

// On the main row the new clip goes in before the old one, which then leaves and closes its gap.
CTNClip* replaceInserted(ITNTimelineEditor& editor, CTNTrackWidget* row, CTNTrack& track, int index,
    const STNClipViewFields& view, const STNCopyData& snapshot)
{
    const QMap<int, STNCopyData> transitions = transitionsBeside(editor, row, index);
    const SKeptPaths paths = keptPathsOf(*track.getClipByIndex(index));
    // At index 3 the new clip takes 3 and the old one moves to 4, which is why the removal below
    // asks for index + 1.
    CTNClip* fresh = track.insertClip(view.filePath, tnMsToUs(view.trimIn), tnMsToUs(view.trimOut), index);
    if (!fresh)
        return nullptr;
    track.shiftTransitions(index, 1, true);
    // If the old clip won't leave, the new one is taken out and the shift undone, so indices and
    // transitions match the state before the call.
    if (!track.removeClip(index + 1, false)) {
        track.removeClip(index, false);
        track.shiftTransitions(index, 1, false);
        TNEditorSteps::restoreTransitions(editor, row, transitions);
        return nullptr;
    }
    track.shiftTransitions(index + 1, 1, false);
    // Looked up again after the removal, so the settings go to the clip that now holds the index.
    // insertClip took no paths or name, so they are set one by one.
    fresh = track.getClipByIndex(index);
    fresh->setOriPath(paths.oriPath);
    fresh->setReversePath(paths.reversePath);
    fresh->setPublicPath(paths.publicPath);
    fresh->setDisplayName(paths.displayName);
    CTNEngineManager::instance()->applyClipCopyData(&snapshot, fresh);
    TNEditorSteps::restoreTransitions(editor, row, transitions);
    return fresh;
}

} // namespace

CTNClip* restoreFromSnapshot(ITNTimelineEditor& editor, int rowNumber, int index, const STNCopyData& snapshot)
{
    CTNTrackWidget* row = editor.trackWidgetAt(rowNumber);
    CTNTrack* track = row ? editor.modelTrack(row) : nullptr;
    // The helpers dereference the clip at this index without a check of their own, so it has to be
    // proved here.
    const TNClipViewPtr view = track ? editor.getClipDataByIndex(row, index) : nullptr;
    if (!view || !track->getClipByIndex(index))
        return nullptr;
    if (TNEditorSteps::isMainRow(editor, row))
        return replaceInserted(editor, row, *track, index, *view, snapshot);
    return replaceOverlaid(editor, row, *track, index, *view, snapshot);
}

void reselect(ITNTimelineEditor& editor, CTNTrackWidget* row, STNClipViewFields& view, ClickSignal signal)
{
    // A view that is already selected keeps the rest of a multiple selection; clearing happens
    // only for a view outside it.
    const bool selected = editor.isClipDataSelected(view);
    if (!selected) {
        editor.clearSelection();
        editor.addSelectedClipData(&view);
        editor.updateClipData(row, view);
    }
    if (signal == ClickSignal::Always || !selected)
        editor.emitClipClicked(&view);
}

} // namespace TNClipRestore
