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

// Off the main row the SDK lays the new clip over the old one, which it takes away only when it
// takes the new one.
CTNClip* replaceOverlaid(CTNTrack& track, const STNClipViewFields& view, const STNCopyData& snapshot,
    const SKeptPaths& paths)
{
    CTNClip* fresh = track.addClip(snapshot.path, tnMsToUs(view.inPoint), tnMsToUs(view.trimIn),
        tnMsToUs(view.trimOut), paths.oriPath, paths.reversePath, paths.publicPath, paths.displayName);
    if (fresh)
        CTNEngineManager::instance()->applyClipCopyData(&snapshot, fresh);
    return fresh;
}

// On the main row the new clip goes in before the old one, which then leaves and closes its gap.
CTNClip* replaceInserted(ITNTimelineEditor& editor, CTNTrackWidget* row, CTNTrack& track, int index,
    const STNClipViewFields& view, const STNCopyData& snapshot)
{
    QMap<int, STNCopyData> transitions;
    TNEditorSteps::snapshotTransitionAfter(editor, row, index - 1, transitions);
    TNEditorSteps::snapshotTransitionAfter(editor, row, index, transitions);
    const SKeptPaths paths = keptPathsOf(*track.getClipByIndex(index));
    CTNClip* fresh = track.insertClip(view.filePath, tnMsToUs(view.trimIn), tnMsToUs(view.trimOut), index);
    if (!fresh)
        return nullptr;
    track.shiftTransitions(index, 1, true);
    if (!track.removeClip(index + 1, false)) {
        track.removeClip(index, false);
        track.shiftTransitions(index, 1, false);
        TNEditorSteps::restoreTransitions(editor, row, transitions);
        return nullptr;
    }
    track.shiftTransitions(index + 1, 1, false);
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
    const TNClipViewPtr view = track ? editor.getClipDataByIndex(row, index) : nullptr;
    const CTNClip* old = view ? track->getClipByIndex(index) : nullptr;
    if (!old)
        return nullptr;
    if (TNEditorSteps::isMainRow(editor, row))
        return replaceInserted(editor, row, *track, index, *view, snapshot);
    return replaceOverlaid(*track, *view, snapshot, keptPathsOf(*old));
}

void reselect(ITNTimelineEditor& editor, CTNTrackWidget* row, STNClipViewFields& view, ClickSignal signal)
{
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
