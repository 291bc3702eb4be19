#include "TNEditorSteps.h"

#include "STNCopyData.h"

namespace TNEditorSteps {

CTNTrackWidget* resolveRow(const ITNTimelineEditor& editor, int row, bool frozen)
{
    CTNTrackWidget* widget = editor.trackWidgetAt(row);
    if (!widget || !frozen)
        return widget;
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
    CTNTrackWidget* other = isMainRow(editor, row) ? editor.otherMainTrackWidget(row) : nullptr;
    if (!other || editor.isRowShown(row)) {
        editor.addSelectedClipData(view);
        return;
    }
    const TNClipViewPtr counterpart
        = view->isTransition() ? editor.getTransitionAfterIndex(other, index) : editor.getClipDataByIndex(other, index);
    if (counterpart)
        editor.addSelectedClipData(counterpart.data());
}

void mirrorIntoOtherMainRow(ITNTimelineEditor& editor, CTNTrackWidget* row, const STNClipViewFields& view)
{
    CTNTrackWidget* other = isMainRow(editor, row) ? editor.otherMainTrackWidget(row) : nullptr;
    if (!other)
        return;
    editor.insertClipDataAtTime(other, view.inPoint, editor.copyClipData(view));
    editor.refreshTransitions(other);
}

void takeFromOtherMainRow(ITNTimelineEditor& editor, CTNTrackWidget* row, int index, std::int64_t length)
{
    CTNTrackWidget* other = isMainRow(editor, row) ? editor.otherMainTrackWidget(row) : nullptr;
    if (!other || !editor.takeClipDataAt(other, index))
        return;
    editor.shiftClipsLeft(other, index, length);
    editor.refreshTransitions(other);
}

void snapshotTransitionAfter(
    ITNTimelineEditor& editor, CTNTrackWidget* row, int index, QMap<int, STNCopyData>& snapshots)
{
    const TNClipViewPtr transition = index >= 0 ? editor.getTransitionAfterIndex(row, index) : nullptr;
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
    editor.refreshTransitions(row);
    for (auto it = snapshots.cbegin(); it != snapshots.cend(); ++it) {
        const TNClipViewPtr transition = editor.getTransitionAfterIndex(row, it.key());
        if (transition)
            editor.pasteCopyData(transition->inPoint, it.value(), row, transition);
    }
    editor.refreshTransitions(row);
    if (CTNTrackWidget* other = isMainRow(editor, row) ? editor.otherMainTrackWidget(row) : nullptr)
        editor.refreshTransitions(other);
}

void noteEmptyTimeline(ITNTimelineEditor& editor)
{
    CTNTrackWidget* main = editor.mainTrackWidget();
    if (editor.videoTrackCount() == 0 && editor.audioTrackCount() == 0 && (!main || editor.getClipCount(main) == 0))
        editor.setTimelineAllTrackIsEmpty(true);
}

} // namespace TNEditorSteps
