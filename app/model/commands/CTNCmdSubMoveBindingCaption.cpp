#include "CTNCmdSubMoveBindingCaption.h"

#include "CTNClip.h"
#include "CTNEngineManager.h"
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
        if (reapply) {
            trackList->collectBoundItems(view);
            trackList->shiftBoundItems(view, newStart - oldStart);
        }
        if (isMediaRow(row)) {
            moveBoundGroups(*view);
            refreshRows(row);
        }
        trackList->collectBoundItems(view);
        return true;
    }
    if (CTNTimelineCaption* caption = liveCaptionOf(*view)) {
        newZValue = caption->getZValue();
        newInPoint = caption->getInPoint();
        moveCaptionPair(*view, false);
    }
    if (view->kind >= STNClipViewFields::kPackagedTransition && (newRow || sourceRemoved))
        trackList->rebuildCaptionBindings();
    return true;
}

// The bound views of one z value move together; a group that now overlaps other views of its row
// goes to a new row inserted at that row's place.
void CTNCmdSubMoveBindingCaption::moveBoundGroups(const STNClipViewFields& view)
{
    takenViews.clear();
    placedViews.clear();
    QMap<int, QList<TNClipViewPtr>> groups;
    for (const TNClipViewPtr& bound : trackList->boundItems(view)) {
        if (const CTNTimelineObj* object = timelineObjectOf(*bound))
            groups[object->getZValue()].append(bound);
    }
    int highestNewRow = -1;
    for (const QList<TNClipViewPtr>& group : groups) {
        CTNTrackWidget* row = trackList->ownerTrack(*group.first());
        if (!row || trackList->canHold(row, group, STNClipViewFields::kFirstCaption))
            continue;
        const int listRow = trackList->rowOfTrackWidget(row);
        const QList<TNClipViewPtr> taken = trackList->takeItems(row, group);
        takenViews[row].append(taken);
        CTNTrackWidget* placed = trackList->placeInCaptionRow(listRow, taken, -1);
        if (!placed)
            continue;
        placedViews[placed].append(taken);
        highestNewRow = std::max(highestNewRow, trackList->rowOfTrackWidget(placed));
    }
    if (highestNewRow > 1)
        trackList->rebuildCaptionBindings();
}

void CTNCmdSubMoveBindingCaption::refreshRows(CTNTrackWidget* row)
{
    const bool mainRow = trackList->rowKind(row) == ITNTimelineEditor::kMainRow;
    if (sourceRow == targetRow) {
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
        const int from = std::min(sourceIndex, targetIndex);
        if (sourceRow == targetRow) {
            trackList->relayoutAutoCaptions(view);
            trackList->syncBoundCaptions(row, from, lastIndexOf(row), true);
        } else {
            trackList->syncBoundCaptions(row, from, lastIndexOf(row), false);
            if (CTNTrackWidget* source = liveSourceRow())
                trackList->syncBoundCaptions(source, from, lastIndexOf(source), true);
        }
    } else if (view->kind >= STNClipViewFields::kFirstCaption && view->kind <= STNClipViewFields::kLastCaption) {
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
    return sourceRowWidget && trackList->rowOfTrackWidget(sourceRowWidget) >= 0 ? sourceRowWidget : nullptr;
}

// The pair of the caption in the list of the clip its tag names: the new one in place of the old
// one, or back.
void CTNCmdSubMoveBindingCaption::moveCaptionPair(const STNClipViewFields& view, bool back)
{
    const CTNTimelineCaption* caption = liveCaptionOf(view);
    const TNClipLocation location = caption->getClipTagInfo();
    CTNClip* clip = caption->getClipTag().isEmpty() ? nullptr
                                                    : CTNEngineManager::getClipByLocation(trackList->timeline(),
                                                        location.clipIndex, location.trackIndex, location.trackType);
    if (!clip)
        return;
    if (back) {
        clip->moveAutoCaption(newZValue, newInPoint, oldZValue, oldInPoint);
        return;
    }
    clip->removeAutoCaption(oldZValue, oldInPoint);
    clip->addAutoCaption(newZValue, newInPoint);
}
