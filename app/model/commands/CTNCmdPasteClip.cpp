/*
 * Pastes a snapshot along one of two paths, chosen by its kind in both redo and undo. An item gets
 * a fresh view in a row, then its model object, then its caption, sound and transition fixes; a
 * transition only fills a join that already exists. No view is kept between runs, so undo depends
 * on the item still standing at the same row and index. The transitions that redo had to fit are
 * kept for undo.
 */
#include "CTNCmdPasteClip.h"

#include "CTNClip.h"
#include "CTNTimelineCaption.h"
#include "CTNTrack.h"
#include "TNEditorSteps.h"

using namespace TNEditorSteps;

// A negative time is raised to 0, so a paste at -500 starts at 0.
CTNCmdPasteClip::CTNCmdPasteClip(ITNTimelineEditor* editor, const STNCopyData& record, std::int64_t time, int row,
    int index, bool frozen, bool newRow)
    : m_index(index)
    , m_row(row)
    , m_time(qMax<std::int64_t>(0, time))
    , m_record(record)
    , m_newRow(newRow)
    , m_frozen(frozen)
    , m_editor(editor)
{
}

CTNCmdPasteClip::~CTNCmdPasteClip() = default;

namespace {

// Transitions have no place in time of their own: their path uses only the row, the index and the
// record.
bool isTransitionRecord(const STNCopyData& record)
{
    return record.kind == STNCopyData::kPackagedTransition || record.kind == STNCopyData::kBuiltinTransition;
}

} // namespace

bool CTNCmdPasteClip::redo()
{
    if (isTransitionRecord(m_record))
        return pasteTransition();
    m_captionBindings.beforeEdit(m_editor->timeline());
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    // A record that yields no view, or a transition's view, ends the run before any row is
    // touched.
    const TNClipViewPtr view = m_editor->clipDataFromCopyData(m_record, m_time);
    if (!view || view->isTransition())
        return false;
    CTNTrackWidget* row = nullptr;
    if (m_newRow) {
        row = m_editor->insertTrackRow(m_row, view, -1);
        m_editor->setCurrentTrackWidget(row);
    } else if ((row = resolveRow(*m_editor, m_row, m_frozen))) {
        m_editor->insertClipData(row, m_index, view);
    }
    // When no model object can be made, the view is taken out before removeEmptyTracks runs;
    // otherwise a row inserted just for it would not count as empty and would stay behind.
    if (!row || !m_editor->pasteCopyData(m_time, m_record, row, view)) {
        if (row)
            m_editor->takeClipDataAt(row, m_editor->indexOfClipData(row, view.data()));
        m_editor->clearSelection();
        m_editor->removeEmptyTracks();
        m_editor->setCurrentTrackWidget(nullptr);
        return false;
    }
    if (view->isClip() && m_editor->isTimelineAllTrackEmpty())
        m_editor->setTimelineAllTrackIsEmpty(false);
    // A copy is bound to no captions of its own, and a caption's copy to no clip: its document
    // brings the tag of the original's binding along.
    if (CTNTrack* track = view->isClip() ? m_editor->modelTrack(row) : nullptr)
        if (CTNClip* clip = track->getClipByIndex(m_editor->indexOfClipData(row, view.data())))
            clip->setAutoCaptionList({});
    for (const QPointer<QObject>& object : view->modelObjects)
        if (auto* caption = qobject_cast<CTNTimelineCaption*>(object.data()))
            caption->clearClipTag();
    retainThumbnail(*m_editor, *view);
    if (view->kind == STNClipViewFields::kVideoClip) {
        // Set before the mirroring below, which works from this view, so the frozen copy gets the
        // same sound state.
        if (isMainRow(*m_editor, row))
            view->originalSoundOff = m_editor->mainTrackMuted();
        mirrorIntoOtherMainRow(*m_editor, row, *view);
    }
    if (holdsTransitions(*m_editor, row))
        m_editor->refreshTransitions(row);
    // Filled anew on every redo and keyed by clip indexes that count the pasted clip.
    m_fittedTransitions = fitTransitionsToClips(*m_editor, row);
    m_captionBindings.afterEdit(*m_editor);
    selectShown(*m_editor, row, m_index, view.data());
    m_editor->emitAddClipFinished();
    m_editor->emitClipClicked(view.data());
    return true;
}

void CTNCmdPasteClip::undo()
{
    if (isTransitionRecord(m_record)) {
        takeTransition();
        return;
    }
    m_captionBindings.undoLayers(*m_editor);
    m_editor->resetGestureState();
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    CTNTrackWidget* row = resolveRow(*m_editor, m_row, m_frozen);
    const TNClipViewPtr view = row ? m_editor->getClipDataByIndex(row, m_index) : nullptr;
    if (!view)
        return;
    // Has to come before the clip is removed, since the stored indexes count it as present.
    restoreTransitions(*m_editor, row, m_fittedTransitions);
    releaseViewResources(*m_editor, *view);
    // The frozen copy's twin is taken by the same index and length while the view is still at
    // hand.
    if (view->kind == STNClipViewFields::kVideoClip)
        takeFromOtherMainRow(*m_editor, row, m_index, view->length());
    m_editor->removeClipData(row, view, true);
    m_editor->removeEmptyTracks();
    noteEmptyTimeline(*m_editor);
    // Looked up again, because removeEmptyTracks may have removed the row the paste made.
    if ((row = resolveRow(*m_editor, m_row, m_frozen)) && holdsTransitions(*m_editor, row))
        m_editor->refreshTransitions(row);
    m_captionBindings.undo();
    m_editor->emitDeleteClip();
}

// Fails when there is no join after the clip at m_index, as after the last clip of a row.
bool CTNCmdPasteClip::pasteTransition()
{
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    CTNTrackWidget* row = resolveRow(*m_editor, m_row, m_frozen);
    if (!row || !m_editor->getTransitionAfterIndex(row, m_index))
        return false;
    // A map of one entry reuses the undo helper to set a single transition: with index 2 the
    // record goes over the join between clips 2 and 3.
    restoreTransitions(*m_editor, row, { { m_index, m_record } });
    // Read again after the change; hasTransition tells whether the join really took the record.
    const TNClipViewPtr transition = m_editor->getTransitionAfterIndex(row, m_index);
    if (!transition || !transition->hasTransition)
        return false;
    selectShown(*m_editor, row, m_index, transition.data());
    m_editor->emitAddClipFinished();
    m_editor->emitClipClicked(transition.data());
    return true;
}

// Takes away the transition but leaves the clips on both sides. A join without one is left as it
// is.
void CTNCmdPasteClip::takeTransition()
{
    m_editor->resetGestureState();
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    CTNTrackWidget* row = resolveRow(*m_editor, m_row, m_frozen);
    const TNClipViewPtr transition = row ? m_editor->getTransitionAfterIndex(row, m_index) : nullptr;
    if (!transition || !transition->hasTransition)
        return;
    m_editor->removeClipData(row, transition, true);
    // The main row's twin shows the same joins, so its transition views have to follow.
    if (CTNTrackWidget* other = m_editor->otherMainTrackWidget(row))
        m_editor->refreshTransitions(other);
    m_editor->emitDeleteClip();
}
