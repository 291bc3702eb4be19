#include "CTNCmdTrimClip.h"

#include "CTNClip.h"
#include "CTNTimelineFilter.h"
#include "CTNTrack.h"
#include "CTNTransition.h"
#include "CTNVideoTransition.h"
#include "TNEditorSteps.h"
#include "TNTimeUnits.h"

using namespace TNEditorSteps;

CTNCmdTrimClip::CTNCmdTrimClip(ITNTimelineEditor* editor, const TNClipViewPtr& view, int row, bool frozen, bool inSide,
    const Values& before, const Values& after)
    : m_row(row)
    , m_inSide(inSide)
    , m_frozen(frozen)
    , m_before(before)
    , m_after(after)
    , m_clipView(view)
    , m_editor(editor)
{
}

CTNCmdTrimClip::~CTNCmdTrimClip() = default;

bool CTNCmdTrimClip::redo()
{
    CTNTrackWidget* row = m_clipView ? resolveRow(*m_editor, m_row, m_frozen) : nullptr;
    if (!row)
        return false;
    findView(row);
    placeView(row, m_after);
    if (writeModel(row)) {
        select(row);
        return true;
    }
    // Nothing of the trim stays when the model cannot take it.
    placeView(row, m_before);
    return false;
}

void CTNCmdTrimClip::undo()
{
    CTNTrackWidget* row = m_clipView ? resolveRow(*m_editor, m_row, m_frozen) : nullptr;
    if (!row)
        return;
    findView(row);
    placeView(row, m_before);
    if (!writeModel(row)) {
        placeView(row, m_after);
        return;
    }
    select(row);
    m_reapply = true;
}

// Later edits may have made the item's view anew: it is the one at the place the first run found.
void CTNCmdTrimClip::findView(CTNTrackWidget* row)
{
    if (m_clipView->isTransition()) {
        if (m_index < 0)
            m_index = m_editor->indexOfClipData(row, m_clipView->leftItem);
        if (const TNClipViewPtr view = m_editor->getTransitionAfterIndex(row, m_index))
            m_clipView = view;
        return;
    }
    if (m_index < 0)
        m_index = m_editor->indexOfClipData(row, m_clipView.data());
    if (const TNClipViewPtr view = m_editor->getClipDataByIndex(row, m_index); view && view->kind == m_clipView->kind)
        m_clipView = view;
}

void CTNCmdTrimClip::placeView(CTNTrackWidget* row, const Values& values)
{
    m_clipView->trimIn = values.trimIn;
    m_clipView->trimOut = values.trimOut;
    m_clipView->mediaLength = values.mediaLength;
    if (!isMainRow(*m_editor, row) || m_clipView->isTransition()) {
        m_clipView->inPoint = values.start;
        m_clipView->outPoint = values.end;
        return;
    }
    // The main row stays gapless: the clip keeps the start its neighbour gives it and everything
    // behind it moves by the change of its length.
    CTNTrackWidget* other = m_editor->otherMainTrackWidget(row);
    const int index = m_editor->indexOfClipData(row, m_clipView.data());
    for (CTNTrackWidget* widget : { row, other }) {
        const TNClipViewPtr view = widget ? m_editor->getClipDataByIndex(widget, index) : nullptr;
        if (!view)
            continue;
        const TNClipViewPtr before = m_editor->getClipDataByIndex(widget, index - 1);
        view->trimIn = values.trimIn;
        view->trimOut = values.trimOut;
        view->mediaLength = values.mediaLength;
        view->inPoint = before ? before->outPoint : 0;
        view->outPoint = view->inPoint + (values.end - values.start);
        if (const TNClipViewPtr after = m_editor->getClipDataByIndex(widget, index + 1))
            m_editor->shiftClips(
                widget, index + 1, m_editor->getClipCount(widget) - 1, view->outPoint - after->inPoint);
        m_editor->refreshTransitions(widget);
    }
}

bool CTNCmdTrimClip::writeModel(CTNTrackWidget* row)
{
    if (m_clipView->isTimelineEffect() || m_clipView->kind == STNClipViewFields::kAdjustment) {
        for (const QPointer<QObject>& object : qAsConst(m_clipView->modelObjects)) {
            if (auto* fx = qobject_cast<CTNTimelineFilter*>(object.data())) {
                fx->changeInPoint(tnMsToUs(m_clipView->inPoint));
                fx->changeOutPoint(tnMsToUs(m_clipView->outPoint));
            }
        }
        return true;
    }
    CTNTrack* track = m_editor->modelTrack(row);
    if (m_clipView->isTransition()) {
        const int left = m_editor->indexOfClipData(row, m_clipView->leftItem);
        auto* transition
            = qobject_cast<CTNVideoTransition*>(track ? track->getTransitionBySourceClipIndex(left) : nullptr);
        if (transition)
            transition->setDuration(tnMsToUs(m_clipView->trimOut - m_clipView->trimIn), 1);
        m_editor->refreshTransitions(row);
        return true;
    }
    CTNClip* clip = track ? track->getClipByIndex(m_editor->indexOfClipData(row, m_clipView.data())) : nullptr;
    if (!clip)
        return false;
    const bool ripple = isMainRow(*m_editor, row);
    if (m_inSide && !m_clipView->isImage)
        clip->changeTrimInPoint(tnMsToUs(m_clipView->trimIn), ripple);
    else
        clip->changeTrimOutPoint(tnMsToUs(m_clipView->trimOut), ripple);
    // A still image trimmed at its left edge off the main row keeps its end: it moves to its start.
    if (m_inSide && m_clipView->isImage && !ripple)
        track->moveClipToPosition(clip->getIndex(), tnMsToUs(m_clipView->inPoint), false, true);
    if (m_clipView->kind == STNClipViewFields::kVideoClip)
        m_editor->refreshTransitions(row);
    return true;
}

void CTNCmdTrimClip::select(CTNTrackWidget* row)
{
    m_editor->emitClipTrimingFinished();
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    const int index = m_clipView->isTransition() ? m_editor->indexOfClipData(row, m_clipView->leftItem)
                                                 : m_editor->indexOfClipData(row, m_clipView.data());
    selectShown(*m_editor, row, index, m_clipView.data());
    m_editor->emitClipClicked(m_clipView.data());
}
