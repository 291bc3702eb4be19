/*
 * Applies a drag in layers: the view gets its new start and row first, the model object then reads
 * that start from the shared m_clipView, and the frozen copy and transition views follow the
 * model. Undo runs the same helpers with the two places swapped. It relies on what redo recorded
 * on its way: the transition snapshots, the source track's index and whether the source row went.
 * Row widgets are looked up from their row numbers on each run, because rows come and go between
 * runs.
 */
#include "CTNCmdMoveClip.h"

#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineObj.h"
#include "CTNTrack.h"
#include "TNCaptionBindingSelection.h"
#include "TNEditorSteps.h"
#include "TNTimeUnits.h"

using namespace TNEditorSteps;

CTNCmdMoveClip::CTNCmdMoveClip(ITNTimelineEditor* editor, const TNClipViewPtr& view, const Place& from, const Place& to)
    : m_from(from)
    , m_to(to)
    , m_clipView(view)
    , m_editor(editor)
{
}

CTNCmdMoveClip::~CTNCmdMoveClip() = default;

bool CTNCmdMoveClip::redo()
{
    if (!m_clipView)
        return false;
    // Comes before anything moves and is matched by afterEdit once the rows are final. A view that
    // is no clip passes a null timeline.
    m_captionBindings.beforeEdit(m_clipView->isClip() ? m_editor->timeline() : nullptr);
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    CTNTrackWidget* source = resolveRow(*m_editor, m_from.row, m_from.frozen);
    // Taken before fitTransitionsToClips can alter either row, and only once, so later redos keep
    // the first state. A new row has no transitions to keep, and the number in m_to.row would
    // still name another row here.
    if (!m_snapshotsTaken && source) {
        m_sourceTransitions = m_editor->transitionsOf(source);
        if (CTNTrackWidget* target = resolveRow(*m_editor, m_to.row, m_to.frozen); target && !m_newRow)
            m_targetTransitions = m_editor->transitionsOf(target);
        m_snapshotsTaken = true;
    }
    CTNTrackWidget* target = nullptr;
    if (m_newRow)
        target = m_editor->insertTrackRow(m_to.row, m_clipView, m_targetTrackIndex);
    else
        target = resolveRow(*m_editor, m_to.row, m_to.frozen);
    // Looked up again because inserting a row can shift the rows after it: from here on m_from.row
    // counts with the new row in the list.
    source = resolveRow(*m_editor, m_from.row, m_from.frozen);
    if (!target || !source)
        return false;
    m_editor->setCurrentTrackWidget(target);
    const bool sameRow = sameTrack(source, target);
    // Set only at the end of an undo. On the first run the views already stand at the drop place,
    // and placing them again would enter them twice.
    if (m_reapply) {
        // Later edits may have made the item's view anew: it is the one at its place.
        findViewAt(source, m_from.index);
        // The length is read before inPoint changes, so the item keeps it: with length 3000 and a
        // new start of 7000 the view runs from 7000 to 10000.
        const std::int64_t length = m_clipView->length();
        m_clipView->inPoint = m_to.start;
        m_clipView->outPoint = m_to.start + length;
        if (!sameRow) {
            // insertTrackRow was given the view for a new row, so only an existing row still needs
            // it placed.
            if (!m_newRow)
                placeInRow(target, m_to.index);
            takeFromRow(source, m_from.index);
        } else if (!isMainRow(*m_editor, target)) {
            // Within one row the view is taken out first, so m_to.index counts the row without it.
            // The main row is left to followInViews, which also has the frozen copy to move.
            takeFromRow(source, m_editor->indexOfClipData(source, m_clipView.data()));
            placeInRow(target, m_to.index);
        }
    }
    // Read while the source row still exists; undo hands this index to insertTrackRow when it has
    // to make the row again.
    CTNTrack* sourceTrack = m_editor->modelTrack(source);
    m_sourceTrackIndex = sourceTrack ? sourceTrack->getTrackIndex() : -1;
    // The caption's old layer and start have to be kept here, since moveModel below overwrites
    // both.
    if (const CTNTimelineCaption* caption = m_bindingStep ? captionOfView(*m_clipView) : nullptr) {
        m_bindingStep->oldZValue = caption->getZValue();
        m_bindingStep->oldInPoint = caption->getInPoint();
    }
    moveModel(source, m_from.index, target, m_to.index);
    shiftModelTransitions(source, m_from.index, target, m_to.index);
    followInViews(source, m_from.index, target, m_reapply);
    // Decided after the view has left and before removeEmptyTracks runs. The main row stays even
    // when empty, so it never counts as removed.
    m_sourceRemoved = !sameRow && !isMainRow(*m_editor, source) && m_editor->getClipCount(source) == 0;
    // Undo gives both rows back all their transitions from the snapshots taken before the first run.
    fitTransitionsToClips(*m_editor, target);
    // A row about to be removed needs no fitting.
    if (!sameRow && !m_sourceRemoved)
        fitTransitionsToClips(*m_editor, source);
    m_editor->removeEmptyTracks();
    m_captionBindings.afterEdit(*m_editor);
    m_editor->followModelCaptions();
    runBindingStep(source);
    finish(target, m_to.index);
    return true;
}

// Reverses redo from the target back to the source. The caption layers go back first, while the
// rows are still numbered as redo left them; the keeper's own undo waits until the model object is
// home again.
void CTNCmdMoveClip::undo()
{
    m_captionBindings.undoLayers(*m_editor);
    if (m_bindingStep)
        m_bindingStep->restoreCaptionRows();
    // Edits undone since the redo may have replaced the view object, so the one now at the target
    // place is used from here on.
    findViewAt(resolveRow(*m_editor, m_to.row, m_to.frozen), m_to.index);
    const std::int64_t length = m_clipView->length();
    m_clipView->inPoint = m_from.start;
    m_clipView->outPoint = m_from.start + length;
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    // The rows are numbered as they were before the redo removed the emptied source row.
    CTNTrackWidget* source = m_sourceRemoved ? m_editor->insertTrackRow(m_from.row, m_clipView, m_sourceTrackIndex)
                                             : resolveRow(*m_editor, m_from.row, m_from.frozen);
    CTNTrackWidget* target = resolveRow(*m_editor, m_to.row, m_to.frozen);
    if (!source || !target)
        return;
    const bool sameRow = sameTrack(source, target);
    if (!sameRow) {
        // A source row made again above already received the view from insertTrackRow.
        if (!m_sourceRemoved)
            placeInRow(source, m_from.index);
        // Found by identity in the target row; placing it in the source row first does not disturb
        // that search.
        takeFromRow(target, m_editor->indexOfClipData(target, m_clipView.data()));
    } else if (!isMainRow(*m_editor, source)) {
        takeFromRow(source, m_editor->indexOfClipData(source, m_clipView.data()));
        placeInRow(source, m_from.index);
    }
    m_editor->setCurrentTrackWidget(source);
    moveModel(target, m_to.index, source, m_from.index);
    shiftModelTransitions(target, m_to.index, source, m_from.index);
    followInViews(target, m_to.index, source, true);
    // Removes a row the drop made; the source row holds the view again.
    m_editor->removeEmptyTracks();
    restoreTransitions(*m_editor, source, m_sourceTransitions);
    // Skipped for a row the drop made and for a move within one row, whose transitions the source
    // snapshot already covers. The row number check leaves out a target that is no longer in the
    // list.
    if (!m_newRow && !sameRow && m_editor->rowOfTrackWidget(target) >= 0)
        restoreTransitions(*m_editor, target, m_targetTransitions);
    if (holdsTransitions(*m_editor, source))
        m_editor->refreshTransitions(source);
    m_captionBindings.undo();
    m_editor->followModelCaptions();
    if (m_bindingStep)
        m_bindingStep->undo();
    finish(source, m_from.index);
    // From now on a redo has to place the views itself.
    m_reapply = true;
}

// The bound caption views already stand where the keeper put their captions, on every run: the
// step never shifts them again.
void CTNCmdMoveClip::runBindingStep(CTNTrackWidget* source)
{
    if (!m_bindingStep)
        return;
    m_bindingStep->reapply = false;
    m_bindingStep->newRow = m_newRow;
    m_bindingStep->sourceRemoved = m_sourceRemoved;
    m_bindingStep->sourceIndex = m_from.index;
    m_bindingStep->targetIndex = m_to.index;
    m_bindingStep->sourceRow = m_from.row;
    m_bindingStep->targetRow = m_to.row;
    m_bindingStep->oldStart = m_from.start;
    m_bindingStep->newStart = m_to.start;
    m_bindingStep->movedView = m_clipView;
    // removeEmptyTracks has already taken a removed source row, so its widget must not be handed
    // on.
    m_bindingStep->sourceRowWidget = m_sourceRemoved ? nullptr : source;
    m_bindingStep->redo();
}

// The main row is ordered by index, so a clip goes there by toIndex; in other rows it goes by
// time, from the view's inPoint in milliseconds turned into microseconds (1500 becomes 1500000).
// Effects and captions belong to no track here and are shifted one object at a time.
void CTNCmdMoveClip::moveModel(CTNTrackWidget* from, int fromIndex, CTNTrackWidget* to, int toIndex)
{
    const std::int64_t start = tnMsToUs(m_clipView->inPoint);
    if (m_clipView->isClip()) {
        CTNTrack* fromTrack = m_editor->modelTrack(from);
        CTNTrack* toTrack = m_editor->modelTrack(to);
        if (!fromTrack || !toTrack)
            return;
        if (fromTrack == toTrack) {
            if (isMainRow(*m_editor, to))
                fromTrack->moveClip(fromIndex, toIndex);
            else
                fromTrack->moveClipToPosition(fromIndex, start, false, true);
            return;
        }
        CTNTimeline* timeline = m_editor->timeline();
        if (!timeline)
            return;
        if (isMainRow(*m_editor, to)) {
            timeline->moveClipToTrack(fromTrack, fromIndex, toTrack, toIndex, true);
            return;
        }
        const bool fromMain = isMainRow(*m_editor, from);
        const bool fromVideo = m_editor->rowKind(from) != ITNTimelineEditor::kAudioRow;
        timeline->moveClipToTrackPosition(fromTrack, fromIndex, toTrack, start, !fromMain, fromVideo, true);
        return;
    }
    const int level = m_editor->trackLevel(to);
    const int uiIndex = m_editor->rowOfTrackWidget(to);
    // Each object moves by its own distance to the new start: one at 2000000 with a start of
    // 3500000 moves by 1500000. An object deleted meanwhile reads as null and is skipped. The z
    // value changes only with the row, so a move in time keeps its layer.
    for (const QPointer<QObject>& object : qAsConst(m_clipView->modelObjects)) {
        if (auto* fx = qobject_cast<CTNTimelineFilter*>(object.data())) {
            fx->movePosition(start - fx->getInPoint());
            fx->setUiIndex(uiIndex);
            if (!sameTrack(from, to))
                fx->setZValue(level);
        } else if (auto* item = qobject_cast<CTNTimelineObj*>(object.data())) {
            item->movePosition(start - item->getInPoint());
            setItemRowPosition(*item, uiIndex);
            if (!sameTrack(from, to))
                item->setZValue(level);
        }
    }
}

// Runs after moveModel, first for the slot the clip left and then for the one it took. The order
// matters within one track, where toIndex counts with the clip already out. An unchanged index in
// the same track leaves nothing to shift.
void CTNCmdMoveClip::shiftModelTransitions(CTNTrackWidget* from, int fromIndex, CTNTrackWidget* to, int toIndex)
{
    if (m_clipView->kind != STNClipViewFields::kVideoClip || (sameTrack(from, to) && fromIndex == toIndex))
        return;
    if (CTNTrack* track = m_editor->modelTrack(from))
        track->shiftTransitions(fromIndex, 1, false);
    if (CTNTrack* track = m_editor->modelTrack(to))
        track->shiftTransitions(toIndex, 1, true);
}

void CTNCmdMoveClip::followInViews(CTNTrackWidget* from, int fromIndex, CTNTrackWidget* to, bool reapply)
{
    const std::int64_t length = m_clipView->length();
    if (sameTrack(from, to)) {
        // Other rows have no frozen copy, so only the transition views can be out of date.
        if (!isMainRow(*m_editor, to)) {
            if (holdsTransitions(*m_editor, to))
                m_editor->refreshTransitions(to);
            return;
        }
        CTNTrackWidget* other = m_editor->otherMainTrackWidget(to);
        // Handles the row and its frozen copy alike, except that on the first run the gesture has
        // already moved the view in the row itself.
        for (CTNTrackWidget* row : { to, other }) {
            if (!row || (row == to && !reapply))
                continue;
            // The frozen copy holds a view object of its own, which the moved view cannot be used
            // to search for; it still stands at fromIndex.
            const TNClipViewPtr view = row == to ? m_clipView : m_editor->getClipDataByIndex(row, fromIndex);
            if (row == to)
                m_editor->takeClipDataAt(row, m_editor->indexOfClipData(row, view.data()));
            else
                m_editor->takeClipDataAt(row, fromIndex);
            // The gap closes before the view goes back in. Of three 2000 ms clips, taking the
            // first moves the others from 2000 and 4000 to 0 and 2000, and only then is the new
            // start looked up.
            m_editor->shiftClipsLeft(row, fromIndex, length);
            view->inPoint = m_clipView->inPoint;
            view->outPoint = m_clipView->outPoint;
            m_editor->insertClipDataAtTime(row, view->inPoint, view);
        }
        for (CTNTrackWidget* row : { to, other })
            if (row)
                m_editor->refreshTransitions(row);
        return;
    }
    // A clip entering the main row takes on that row's sound state, and does so before it is
    // mirrored into the frozen copy.
    if (isMainRow(*m_editor, to))
        m_clipView->originalSoundOff = m_editor->mainTrackMuted();
    if (m_clipView->kind == STNClipViewFields::kVideoClip)
        mirrorIntoOtherMainRow(*m_editor, to, *m_clipView);
    if (holdsTransitions(*m_editor, to))
        m_editor->refreshTransitions(to);
    if (m_clipView->kind == STNClipViewFields::kVideoClip)
        takeFromOtherMainRow(*m_editor, from, fromIndex, length);
    if (holdsTransitions(*m_editor, from))
        m_editor->refreshTransitions(from);
}

// Keeps the current view when the row is null, the place is empty or an item of another kind
// stands there.
void CTNCmdMoveClip::findViewAt(CTNTrackWidget* row, int index)
{
    const TNClipViewPtr view = row ? m_editor->getClipDataByIndex(row, index) : nullptr;
    if (view && view->kind == m_clipView->kind)
        m_clipView = view;
}

// Needs the view's new inPoint to be set already, as the main row finds the place by time and
// ignores the index.
void CTNCmdMoveClip::placeInRow(CTNTrackWidget* row, int index)
{
    if (isMainRow(*m_editor, row))
        m_editor->insertClipDataAtTime(row, m_clipView->inPoint, m_clipView);
    else
        m_editor->insertClipData(row, index, m_clipView);
}

// A negative index, as from a search that found nothing, leaves the row alone. Only the main row
// closes the gap; other rows keep their free space.
void CTNCmdMoveClip::takeFromRow(CTNTrackWidget* row, int index)
{
    if (index < 0 || !m_editor->takeClipDataAt(row, index))
        return;
    if (isMainRow(*m_editor, row))
        m_editor->shiftClipsLeft(row, index, m_clipView->length());
}

// The main row and its frozen copy show one track, so a drag between the two counts as a move
// within a row.
bool CTNCmdMoveClip::sameTrack(CTNTrackWidget* a, CTNTrackWidget* b) const
{
    return a == b || (a && m_editor->otherMainTrackWidget(a) == b);
}

// Closes both directions: the selection cleared at their start goes to the moved view at its final
// place, and the click signal that carried null now carries that view.
void CTNCmdMoveClip::finish(CTNTrackWidget* row, int index)
{
    if (row)
        selectShown(*m_editor, row, index, m_clipView.data());
    m_editor->emitUpdateTotalDuration();
    m_editor->emitClipClicked(m_clipView.data());
}
