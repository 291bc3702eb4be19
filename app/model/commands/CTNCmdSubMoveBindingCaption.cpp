/*
 * Keeps captions and the media clips they are bound to in step when one of them is moved. For a
 * media clip, redo() shifts the bound views if needed, moves groups that no longer fit to new rows
 * and then refreshes the bindings of the rows involved; for a caption it rewrites the pair in the
 * clip's list. The views moved between rows are kept in two maps, which restoreCaptionRows() reads
 * to reverse the relayout. That has to happen before undo(), which syncs the captions on the rows
 * as it finds them.
 */
#include "CTNCmdSubMoveBindingCaption.h"

#include "CTNClip.h"
#include "CTNTimelineCaption.h"
#include "ITNTimelineEditor.h"

#include <algorithm>

bool CTNCmdSubMoveBindingCaption::redo()
{
    if (!movedView || !trackList)
        return false;
    STNClipViewFields* view = movedView.data();
    CTNTrackWidget* row = trackList->ownerTrack(*view);
    if (view->isClip()) {
        // The first run does not shift the bound views here; a repeat moves them by the clip's own
        // distance, such as -1500 for a clip that goes from 4000 to 2500.
        if (reapply) {
            trackList->collectBoundItems(view);
            trackList->shiftBoundItems(view, newStart - oldStart);
        }
        if (isMediaRow(row)) {
            // The maps describe a single run, so views of an earlier redo must not stay in them.
            takenViews.clear();
            placedViews.clear();
            if (relayoutAutoCaptions(*trackList, *view, &takenViews, &placedViews) > 1)
                trackList->rebuildCaptionBindings();
            refreshRows(row);
        }
        // Collected anew, since the relayout above may have carried bound views to other rows.
        trackList->collectBoundItems(view);
        return true;
    }
    if (CTNTimelineCaption* caption = liveCaptionOf(*view)) {
        // The caption already stands at its new place; its values are kept because undo() needs
        // them to find the pair it takes back.
        newZValue = caption->getZValue();
        newInPoint = caption->getInPoint();
        moveCaptionPair(*view, false);
    }
    if (view->kind >= STNClipViewFields::kPackagedTransition && (newRow || sourceRemoved))
        trackList->rebuildCaptionBindings();
    return true;
}

int CTNCmdSubMoveBindingCaption::relayoutAutoCaptions(
    ITNBoundCaptionRows& rows, const STNClipViewFields& view, TNRowViews* taken, TNRowViews* placed)
{
    // Views with no timeline object join no group and stay where they are. The row of a group's
    // first view stands for the whole group.
    QMap<int, QList<TNClipViewPtr>> groups;
    for (const TNClipViewPtr& bound : rows.boundItems(view)) {
        if (const CTNTimelineObj* object = timelineObjectOf(*bound))
            groups[object->getZValue()].append(bound);
    }
    int highestNewRow = -1;
    for (const QList<TNClipViewPtr>& group : groups) {
        CTNTrackWidget* row = rows.ownerTrack(*group.first());
        if (!row || rows.canHold(row, group, STNClipViewFields::kFirstCaption))
            continue;
        const int listRow = rows.rowOfTrackWidget(row);
        const QList<TNClipViewPtr> out = rows.takeItems(row, group);
        // Noted before the placing, so that restoreCaptionRows() also puts back views for which no
        // row was made.
        if (taken)
            (*taken)[row].append(out);
        CTNTrackWidget* made = rows.placeInCaptionRow(listRow, out, -1);
        if (!made)
            continue;
        if (placed)
            (*placed)[made].append(out);
        highestNewRow = std::max(highestNewRow, rows.rowOfTrackWidget(made));
    }
    return highestNewRow;
}

void CTNCmdSubMoveBindingCaption::refreshRows(CTNTrackWidget* row)
{
    const bool mainRow = trackList->rowKind(row) == ITNTimelineEditor::kMainRow;
    if (sourceRow == targetRow) {
        // The clips from the lower index on are refreshed: a move from 5 to 2 and one from 2 to 5
        // both start at 2.
        const int from = std::min(sourceIndex, targetIndex);
        if (!mainRow)
            trackList->refreshBoundItems(row, from, lastIndexOf(row), movedView.data());
        trackList->syncBoundCaptions(row, from, lastIndexOf(row), reapply);
        return;
    }
    if (!mainRow)
        trackList->refreshBoundItems(row, targetIndex + 1, lastIndexOf(row), nullptr);
    if (sourceRemoved && newRow) {
        trackList->realignRowCaptions(targetRow, sourceRow);
    } else {
        // An audio clip's realignment starts at the row after the main one, another clip's at row
        // 1. At most one of the two calls below runs, as both flags together took the branch
        // above.
        const int first = movedView->kind == STNClipViewFields::kAudioClip
            ? trackList->rowOfTrackWidget(trackList->mainTrackWidget()) + 1
            : 1;
        if (sourceRemoved)
            trackList->realignRowCaptions(first, sourceRow);
        if (newRow)
            trackList->realignRowCaptions(first, targetRow + 1);
    }
    trackList->syncBoundCaptions(row, targetIndex, lastIndexOf(row), false);
    if (CTNTrackWidget* source = liveSourceRow()) {
        if (trackList->rowKind(source) != ITNTimelineEditor::kMainRow)
            trackList->refreshBoundItems(source, sourceIndex + 1, lastIndexOf(source), nullptr);
        trackList->syncBoundCaptions(source, sourceIndex, lastIndexOf(source), reapply);
    }
}

void CTNCmdSubMoveBindingCaption::undo()
{
    if (!movedView || !trackList)
        return;
    STNClipViewFields* view = movedView.data();
    CTNTrackWidget* row = trackList->ownerTrack(*view);
    if (isMediaRow(row)) {
        // The lower index serves both rows: after a move from index 4 to index 1 of another row,
        // each is synced from 1 on, which covers the changed part of either.
        const int from = std::min(sourceIndex, targetIndex);
        if (sourceRow == targetRow) {
            // restoreCaptionRows() gave the caption rows back as they were; placing the groups again
            // would judge the old layout by the move's rule and could add a row the redo never made.
            trackList->syncBoundCaptions(row, from, lastIndexOf(row), true);
        } else {
            trackList->syncBoundCaptions(row, from, lastIndexOf(row), false);
            if (CTNTrackWidget* source = liveSourceRow())
                trackList->syncBoundCaptions(source, from, lastIndexOf(source), true);
        }
    } else if (view->isCaption()) {
        if (!liveCaptionOf(*view))
            return;
        moveCaptionPair(*view, true);
    }
    trackList->collectBoundItems(view);
}

void CTNCmdSubMoveBindingCaption::restoreCaptionRows()
{
    if (!trackList)
        return;
    // The placed views leave their new rows before the taken ones go back, or a view would stand
    // in two rows at once. Empty rows are removed last, when the old rows have their views again.
    for (auto placed = placedViews.cbegin(); placed != placedViews.cend(); ++placed)
        trackList->takeItems(placed.key(), placed.value());
    for (auto taken = takenViews.cbegin(); taken != takenViews.cend(); ++taken) {
        for (const TNClipViewPtr& view : taken.value())
            trackList->insertClipDataInOrder(taken.key(), view);
    }
    trackList->removeEmptyTracks();
}

CTNTrackWidget* CTNCmdSubMoveBindingCaption::liveSourceRow() const
{
    // A negative list row means that the list no longer holds the widget; the callers then leave
    // the source row out.
    return sourceRowWidget && trackList->rowOfTrackWidget(sourceRowWidget) >= 0 ? sourceRowWidget : nullptr;
}

// The pair of the caption in the list of the clip its tag names: the new one in place of the old
// one, or back. A pair already listed is not listed twice (a row's renumbering may have written it).
void CTNCmdSubMoveBindingCaption::moveCaptionPair(const STNClipViewFields& view, bool back)
{
    // The result of liveCaptionOf() is dereferenced unchecked, so a caller must first have made
    // sure that the caption is there.
    CTNClip* clip = boundClipOf(*liveCaptionOf(view));
    if (!clip)
        return;
    if (back)
        clip->moveAutoCaption(newZValue, newInPoint, oldZValue, oldInPoint);
    else
        clip->moveAutoCaption(oldZValue, oldInPoint, newZValue, newInPoint);
}
