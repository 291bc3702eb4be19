/*
 * Deletes one item from a timeline row together with the captions bound to it, and puts them back
 * on undo. The first redo takes the snapshots that undo pastes from; after a completed undo, redo
 * reuses them and only looks the item's view up again. Redo notes what it disturbed on the way,
 * such as a vanished row, broken or refitted transitions and cleared rows. Undo works from these
 * notes: rows first, then the item, then what depends on it.
 */
#include "CTNCmdDelClip.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTrack.h"
#include "TNEditorSteps.h"

using namespace TNEditorSteps;

CTNCmdDelClip::CTNCmdDelClip(ITNTimelineEditor* editor, const TNClipViewPtr& view, int row, int index, bool frozen)
    : m_index(index)
    , m_row(row)
    , m_frozen(frozen)
    , m_clipView(view)
    , m_editor(editor)
{
}

CTNCmdDelClip::~CTNCmdDelClip() = default;

bool CTNCmdDelClip::redo()
{
    // Pairs with afterEdit near the end, so it has to run before anything in the timeline changes.
    m_captionBindings.beforeEdit(m_editor->timeline());
    m_editor->resetGestureState();
    if (!m_clipView)
        return false;
    CTNTrackWidget* row = resolveRow(*m_editor, m_row, m_frozen);
    // Without its snapshot the item could never come back.
    if (!row || (!m_reapply && !takeSnapshots(row)))
        return false;
    // Measured while the item still counts. Undo announces this length as the total duration when
    // the clip returns to an empty timeline.
    if (!m_reapply && m_editor->timeline())
        m_timelineLength = m_editor->timeline()->getMaxOutPointExceptBackgroundTrack();
    // Later edits may have made the item's view anew: it is the one at its place.
    if (const TNClipViewPtr view = m_editor->getClipDataByIndex(row, m_index);
        m_reapply && !m_clipView->isTransition() && view && view->kind == m_clipView->kind)
        m_clipView = view;
    // A transition is found through the clip it follows, whose index m_index then is. If none is
    // found there, the view held so far stays in use.
    if (m_clipView->isTransition())
        if (const TNClipViewPtr view = m_editor->getTransitionAfterIndex(row, m_index))
            m_clipView = view;
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    const int rowKind = m_editor->rowKind(row);
    removeBoundCaptions();
    if (m_clipView->isTransition()) {
        m_editor->removeClipData(row, m_clipView, true);
        if (CTNTrackWidget* other = m_editor->otherMainTrackWidget(row))
            m_editor->refreshTransitions(other);
    } else {
        // The index has to be asked for while the view is still in its row; the other main row is
        // adjusted by it before the removal.
        const int index = m_editor->indexOfClipData(row, m_clipView.data());
        releaseViewResources(*m_editor, *m_clipView);
        if (m_clipView->kind == STNClipViewFields::kVideoClip)
            takeFromOtherMainRow(*m_editor, row, index, m_clipView->length());
        // Read before an emptied row can be removed, because undo needs the track index to insert
        // the row again; -1 stands for no model track.
        CTNTrack* track = m_editor->modelTrack(row);
        m_removedTrackIndex = track ? track->getTrackIndex() : -1;
        m_editor->removeClipData(row, m_clipView, true);
        if (CTNTrackWidget* other = m_editor->otherMainTrackWidget(row))
            m_editor->refreshTransitions(other);
    }
    if (m_bindingStep && m_bindingStep->trackList && m_clipView->isCaption())
        m_bindingStep->trackList->rebuildCaptionBindings();
    // A main row stays even when empty, and a transition does not count as emptying its row. The
    // flag later tells undo whether to insert a row or use the existing one.
    m_rowRemoved = !isMainRow(*m_editor, row) && m_editor->getClipCount(row) == 0 && !m_clipView->isTransition();
    m_fittedTransitions.clear();
    if (m_rowRemoved) {
        m_editor->removeEmptyTracks();
        // Rows above the media rows number the layers the clips' lists name.
        if (m_bindingStep && rowKind > ITNTimelineEditor::kAudioRow)
            m_bindingStep->rebindClip(false);
    } else {
        // Only a row that stays is refitted. What comes back is kept so that undo can reverse the
        // fitting.
        m_fittedTransitions = fitTransitionsToClips(*m_editor, row);
    }
    if (isTimelineEmpty(*m_editor))
        leaveEmptyTimeline();
    m_captionBindings.afterEdit(*m_editor);
    m_editor->followModelCaptions();
    m_editor->emitDeleteClip();
    // The view is kept for undo, but the model objects it names belonged to the deleted item, so
    // the links are dropped.
    m_clipView->modelObjects.clear();
    return true;
}

void CTNCmdDelClip::undo()
{
    m_captionBindings.undoLayers(*m_editor);
    if (!m_clipView)
        return;
    restoreClearedRows();
    // The rows the step emptied come back first: the list rows are those of before the redo.
    if (m_bindingStep)
        m_bindingStep->undo();
    // Reverses the fitting before the item returns, while the row still holds the clips it held
    // when redo fitted them.
    if (!m_fittedTransitions.isEmpty())
        restoreTransitions(*m_editor, resolveRow(*m_editor, m_row, m_frozen), m_fittedTransitions);
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    CTNTrackWidget* row = nullptr;
    if (m_rowRemoved) {
        row = m_editor->insertTrackRow(m_row, m_clipView, m_removedTrackIndex);
        // The row is assigned inside the condition, so a transition also leaves here with its row
        // set, though nothing is inserted for it.
        m_editor->setCurrentTrackWidget(row);
    } else if ((row = resolveRow(*m_editor, m_row, m_frozen)) && !m_clipView->isTransition()) {
        // Main rows take the clip by its in point, other rows by its former index.
        if (isMainRow(*m_editor, row))
            m_editor->insertClipDataAtTime(row, m_clipView->inPoint, m_clipView);
        else
            m_editor->insertClipData(row, m_index, m_clipView);
    }
    if (!row)
        return;
    const TNClipViewPtr target
        = m_clipView->isTransition() ? m_editor->getTransitionAfterIndex(row, m_index) : m_clipView;
    // If the paste fails, the inserted view and any row made for it are taken out again, so no
    // view stays without a model item behind it.
    if (!target || !m_editor->pasteCopyData(m_clipView->inPoint, m_record, row, target)) {
        if (!m_clipView->isTransition())
            m_editor->takeClipDataAt(row, m_editor->indexOfClipData(row, m_clipView.data()));
        if (m_rowRemoved)
            m_editor->removeEmptyTracks();
        return;
    }
    if (m_clipView->isClip() && m_editor->isTimelineAllTrackEmpty()) {
        m_editor->setTimelineAllTrackIsEmpty(false);
        m_editor->emitResetTotalDuration(m_timelineLength);
    }
    retainThumbnail(*m_editor, *m_clipView);
    if (m_clipView->kind == STNClipViewFields::kVideoClip) {
        mirrorIntoOtherMainRow(*m_editor, row, *m_clipView);
        if (holdsTransitions(*m_editor, row))
            m_editor->refreshTransitions(row);
        // These transitions touch the deleted clip, so they can be made again only once it is back
        // in the row.
        restoreTransitions(*m_editor, row, m_brokenTransitions);
    }
    if (holdsTransitions(*m_editor, row))
        m_editor->refreshTransitions(row);
    if (CTNTrackWidget* other = m_editor->otherMainTrackWidget(row))
        m_editor->refreshTransitions(other);
    m_captionBindings.undo();
    m_editor->followModelCaptions();
    if (m_bindingStep) {
        // The step has to hold the returned view before it rebinds the clip.
        m_bindingStep->clipView = m_clipView;
        m_bindingStep->rebindClip(true);
    }
    selectShown(*m_editor, row, m_index, target.data());
    m_editor->emitAddClipFinished();
    m_editor->emitClipClicked(target.data());
    // Reached only when the item is back; from now on redo skips the snapshots and works with
    // those of the first run.
    m_reapply = true;
}

// Runs before the item leaves its row. For a media clip the bound views are collected afresh on
// each redo, so captions bound since the last run are included; other items run the step without
// collecting.
void CTNCmdDelClip::removeBoundCaptions()
{
    if (!m_bindingStep || m_clipView->isTransition())
        return;
    ITNBoundCaptionRows* rows = m_bindingStep->trackList;
    m_bindingStep->clipIndex = m_index;
    m_bindingStep->clipView = m_clipView;
    if (rows && m_clipView->isClip()) {
        rows->collectBoundItems(m_clipView.data());
        m_bindingStep->boundViews = rows->boundItems(*m_clipView);
    }
    m_bindingStep->redo();
}

bool CTNCmdDelClip::takeSnapshots(CTNTrackWidget* row)
{
    if (!m_editor->copy(row, *m_clipView, &m_record))
        return false;
    if (m_clipView->kind != STNClipViewFields::kVideoClip)
        return true;
    // A video clip can have a transition on either side. For index 2 these are the ones after clip
    // 1 and after clip 2.
    snapshotTransitionAfter(*m_editor, row, m_index - 1, m_brokenTransitions);
    snapshotTransitionAfter(*m_editor, row, m_index, m_brokenTransitions);
    return true;
}

void CTNCmdDelClip::leaveEmptyTimeline()
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QString current = bridge->getCurrentRatio();
    // Away from the default ratio, the emptied ratio's data is dropped and a change to the default
    // requested. The rows are then neither recorded nor cleared here.
    if (current != bridge->getDefaultRatio()) {
        m_editor->emitUpdateRatioState(current, false);
        bridge->removeRatioTimelineData(current);
        m_editor->emitChangeTimelineRatio(bridge->getDefaultRatio());
        return;
    }
    // The rows over the video rows hold the timeline-level items.
    if (!m_reapply) {
        for (int list = 1; CTNTrackWidget* row = m_editor->trackWidgetAt(list); ++list) {
            const int kind = m_editor->rowKind(row);
            // Recording stops at the first media row, while the clearing loop further down goes
            // through the rows from 1 to the last.
            if (kind == ITNTimelineEditor::kMainRow || kind == ITNTimelineEditor::kVideoRow)
                break;
            for (int index = 0; index < m_editor->getClipCount(row); ++index) {
                const TNClipViewPtr view = m_editor->getClipDataByIndex(row, index);
                STNCopyData record;
                if (m_editor->copy(row, *view, &record))
                    m_clearedItems[list].append({ record, view });
            }
        }
    }
    for (int list = 1; CTNTrackWidget* row = m_editor->trackWidgetAt(list); ++list)
        m_editor->removeAllClipData(row);
    m_editor->removeEmptyTracks();
    noteEmptyTimeline(*m_editor);
}

void CTNCmdDelClip::restoreClearedRows()
{
    for (auto items = m_clearedItems.cbegin(); items != m_clearedItems.cend(); ++items) {
        CTNTrackWidget* row = nullptr;
        for (int position = 0; position < items->size(); ++position) {
            const auto& [record, view] = items->at(position);
            // Stale model links are emptied before the paste works on the view.
            view->modelObjects.clear();
            // The first item brings its row back into being at the recorded list position; the
            // ones after it are inserted into that row in their recorded order.
            if (!row)
                row = m_editor->insertTrackRow(items.key(), view, -1);
            else
                m_editor->insertClipData(row, position, view);
            if (row)
                m_editor->pasteCopyData(view->inPoint, record, row, view);
        }
    }
}
