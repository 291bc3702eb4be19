#include "CTNCmdAddClip.h"

#include "CTNTrack.h"
#include "TNEditorSteps.h"
#include "TNTimeUnits.h"

using namespace TNEditorSteps;

CTNCmdAddClip::CTNCmdAddClip(ITNTimelineEditor* editor, const TNClipViewPtr& view, int row, int index, bool frozen)
    : m_index(index)
    , m_row(row)
    , m_frozen(frozen)
    , m_clipView(view)
    , m_editor(editor)
{
}

CTNCmdAddClip::~CTNCmdAddClip() = default;

bool CTNCmdAddClip::redo()
{
    m_captionBindings.beforeEdit(m_editor->timeline());
    if (!m_clipView)
        return false;
    m_fittedTransitions.clear();
    CTNTrackWidget* row = resolveRow(*m_editor, m_row, m_frozen);
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    if (m_clipView->isTransition() && m_index < 0 && row)
        m_index = m_editor->indexOfClipData(row, m_clipView->leftItem);
    if (!m_reapply && m_clipView->kind == STNClipViewFields::kVideoClip && m_index >= 1)
        snapshotTransitionAfter(*m_editor, row, m_index - 1, m_brokenTransitions);
    if (m_reapply && !m_newRow && row)
        row = putBack(row);
    if (m_newRow) {
        const int trackIndex = newTrackIndex();
        row = m_editor->insertTrackRow(m_row, m_clipView, trackIndex);
        if (!row) {
            failed(nullptr);
            return false;
        }
        m_editor->setCurrentTrackWidget(row);
        if (m_index < 0)
            m_index = m_editor->indexOfClipData(row, m_clipView.data());
    }
    if (!row)
        return true;
    if (m_clipView->isTransition() ? !fillTransition(row) : !m_editor->addModelObject(row, m_clipView)) {
        failed(row);
        return false;
    }
    if (!m_clipView->isTransition())
        m_index = m_editor->indexOfClipData(row, m_clipView.data());
    if (m_clipView->isClip() && m_editor->isTimelineAllTrackEmpty()) {
        m_editor->setTimelineAllTrackIsEmpty(false);
        if (m_reapply)
            m_editor->emitChangeTotalDuration(tnMsToUs(m_clipView->mediaLength));
    }
    retainThumbnail(*m_editor, *m_clipView);
    if (m_clipView->kind == STNClipViewFields::kVideoClip && isMainRow(*m_editor, row))
        m_clipView->originalSoundOff = m_editor->mainTrackMuted();
    if (m_clipView->kind == STNClipViewFields::kVideoClip)
        mirrorIntoOtherMainRow(*m_editor, row, *m_clipView);
    if (holdsTransitions(*m_editor, row))
        m_editor->refreshTransitions(row);
    if (CTNTrackWidget* other = m_editor->otherMainTrackWidget(row))
        m_editor->refreshTransitions(other);
    m_fittedTransitions = fitTransitionsToClips(*m_editor, row);
    const TNClipViewPtr shown
        = m_clipView->isTransition() ? m_editor->getTransitionAfterIndex(row, m_index) : m_clipView;
    m_captionBindings.afterEdit(*m_editor);
    m_editor->followModelCaptions();
    if (m_bindingStep) {
        m_bindingStep->targetRow = row;
        m_bindingStep->redo();
    }
    selectShown(*m_editor, row, m_index, shown.data());
    m_editor->emitAddClipFinished();
    m_editor->emitClipClicked(shown.data());
    return true;
}

void CTNCmdAddClip::undo()
{
    m_captionBindings.undoLayers(*m_editor);
    m_editor->resetGestureState();
    if (!m_clipView || !m_editor->trackWidgetAt(m_row))
        return;
    CTNTrackWidget* row = resolveRow(*m_editor, m_row, m_frozen);
    if (!row)
        return;
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    restoreTransitions(*m_editor, row, m_fittedTransitions);
    if (m_clipView->isTransition()) {
        if (const TNClipViewPtr transition = m_editor->getTransitionAfterIndex(row, m_index))
            m_editor->removeClipData(row, transition, true);
        if (CTNTrackWidget* other = m_editor->otherMainTrackWidget(row))
            m_editor->refreshTransitions(other);
    } else {
        // Later edits may have made the item's view anew: it is the one at its place.
        const TNClipViewPtr atIndex = m_editor->getClipDataByIndex(row, m_index);
        if (m_editor->indexOfClipData(row, m_clipView.data()) < 0 && atIndex && atIndex->kind == m_clipView->kind)
            m_clipView = atIndex;
        const int index = m_editor->indexOfClipData(row, m_clipView.data());
        releaseViewResources(*m_editor, *m_clipView);
        if (m_clipView->kind == STNClipViewFields::kVideoClip)
            takeFromOtherMainRow(*m_editor, row, index, m_clipView->length());
        m_editor->removeClipData(row, m_clipView, true);
    }
    m_editor->removeEmptyTracks();
    noteEmptyTimeline(*m_editor);
    if (m_editor->trackWidgetAt(m_row) && (row = resolveRow(*m_editor, m_row, m_frozen))) {
        restoreTransitions(*m_editor, row, m_brokenTransitions);
        if (holdsTransitions(*m_editor, row))
            m_editor->refreshTransitions(row);
        if (CTNTrackWidget* other = m_editor->otherMainTrackWidget(row))
            m_editor->refreshTransitions(other);
    }
    m_captionBindings.undo();
    m_editor->followModelCaptions();
    // The main row and its copy outlive every command; a row the redo made may be gone.
    CTNTrackWidget* main = m_editor->mainTrackWidget();
    if (m_bindingStep && main
        && (m_bindingStep->targetRow == main || m_bindingStep->targetRow == m_editor->otherMainTrackWidget(main)))
        m_bindingStep->undo();
    m_editor->emitDeleteClip();
    m_reapply = true;
    m_clipView->modelObjects.clear();
    if (m_rowShifted) {
        --m_row;
        m_rowShifted = false;
    }
}

int CTNCmdAddClip::newTrackIndex()
{
    CTNTrackWidget* atRow = m_editor->trackWidgetAt(m_row);
    CTNTrack* track = atRow ? m_editor->modelTrack(atRow) : nullptr;
    const bool audio = m_clipView->kind == STNClipViewFields::kAudioClip;
    if (m_atNeedle) {
        if (audio && !m_audioBelowMain && track && m_editor->rowKind(atRow) == ITNTimelineEditor::kAudioRow)
            return qMax(0, track->getTrackIndex());
        return 0;
    }
    int index = track ? track->getTrackIndex() : -1;
    if (audio ? m_dropSide == 1 : m_dropSide == 0)
        ++index;
    if (m_dropSide == 1 && !m_keepRowNumber) {
        ++m_row;
        m_rowShifted = true;
    }
    return qMax(0, index);
}

CTNTrackWidget* CTNCmdAddClip::putBack(CTNTrackWidget* row)
{
    if (m_clipView->isTransition())
        return row;
    if (isMainRow(*m_editor, row))
        m_editor->insertClipDataAtTime(row, m_clipView->inPoint, m_clipView);
    else
        m_editor->insertClipData(row, m_index, m_clipView);
    return row;
}

// The command's view names the transition; the row's view over the join takes it.
bool CTNCmdAddClip::fillTransition(CTNTrackWidget* row)
{
    const TNClipViewPtr target = m_editor->getTransitionAfterIndex(row, m_index);
    if (!target)
        return false;
    if (target != m_clipView) {
        target->kind = m_clipView->kind;
        target->filePath = m_clipView->filePath;
        target->resourceUrl = m_clipView->resourceUrl;
        target->displayName = m_clipView->displayName;
        target->builtinTransitionName = m_clipView->builtinTransitionName;
        target->trimIn = m_clipView->trimIn;
        target->trimOut = m_clipView->trimOut;
        target->mediaLength = m_clipView->mediaLength;
    }
    return m_editor->addModelObject(row, target);
}

// Nothing of the addition stays: the view leaves its row (a main-row view closing its gap again),
// and a row made for it goes.
void CTNCmdAddClip::failed(CTNTrackWidget* row)
{
    if (row && !m_clipView->isTransition()) {
        const int index = m_editor->indexOfClipData(row, m_clipView.data());
        if (index >= 0) {
            m_editor->takeClipDataAt(row, index);
            if (isMainRow(*m_editor, row))
                m_editor->shiftClipsLeft(row, index, m_clipView->length());
        }
    }
    m_clipView.reset();
    m_editor->clearSelection();
    m_editor->removeEmptyTracks();
    m_editor->setCurrentTrackWidget(nullptr);
}
