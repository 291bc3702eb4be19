#include "CTNCmdTrimClip.h"

#include "CTNClip.h"
#include "CTNTrack.h"
#include "CTNTransition.h"
#include "CTNVideoTransition.h"
#include "TNEditorSteps.h"
#include "TNTimeUnits.h"

#include <cmath>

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
    m_captionBindings.beforeEdit(m_clipView->isClip() ? m_editor->timeline() : nullptr);
    m_savedKeyframes = m_clipView->keyframes;
    if (!m_reapply && m_clipView->kind == STNClipViewFields::kVideoClip)
        m_animations = clipAnimationsOf(*m_editor, row, m_editor->indexOfClipData(row, m_clipView.data()));
    removeUncoveredCaptions(row);
    placeView(row, m_after);
    m_editor->repaint(row);
    if (writeModel(row, m_before)) {
        updateInBoundClip(m_before, m_after);
        // The keyframes keep their places on the timeline; those the trim cut off go.
        const std::int64_t shift = m_inSide ? m_before.start - m_after.start : m_before.end - m_after.end;
        m_editor->shiftKeyframes(m_clipView.data(), std::int32_t(tnMsToUs(shift)), m_inSide);
        m_fittedTransitions = fitTransitionsToClips(*m_editor, row);
        m_captionBindings.afterEdit(*m_editor);
        m_editor->followModelCaptions();
        select(row);
        return true;
    }
    // Nothing of the trim stays when the model cannot take it.
    placeView(row, m_before);
    if (m_bindingStep)
        m_bindingStep->undo();
    return false;
}

void CTNCmdTrimClip::undo()
{
    // The rows the redo made go first and the rows the step emptied come back next: the list rows
    // are those of before the redo.
    m_captionBindings.undoLayers(*m_editor);
    if (m_bindingStep)
        m_bindingStep->undo();
    CTNTrackWidget* row = m_clipView ? resolveRow(*m_editor, m_row, m_frozen) : nullptr;
    if (!row)
        return;
    findView(row);
    placeView(row, m_before);
    m_editor->repaint(row);
    if (!writeModel(row, m_after)) {
        placeView(row, m_after);
        return;
    }
    restoreTransitions(*m_editor, row, m_fittedTransitions);
    m_editor->removeAllKeyframes(m_clipView.data());
    m_editor->restoreKeyframes(m_clipView.data(), m_savedKeyframes);
    updateInBoundClip(m_after, m_before);
    m_captionBindings.undo();
    m_editor->followModelCaptions();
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

bool CTNCmdTrimClip::writeModel(CTNTrackWidget* row, const Values& left)
{
    if (m_clipView->isTimelineEffect() || m_clipView->kind == STNClipViewFields::kAdjustment
        || m_clipView->isTimelineItem()) {
        TNEditorSteps::setModelSpan(*m_clipView, tnMsToUs(m_clipView->inPoint), tnMsToUs(m_clipView->outPoint));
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
    if (m_inSide && m_clipView->isImage)
        trimStillAtItsStart(*track, *clip, ripple, left);
    else if (m_inSide)
        clip->changeTrimInPoint(tnMsToUs(m_clipView->trimIn), ripple);
    else
        clip->changeTrimOutPoint(tnMsToUs(m_clipView->trimOut), ripple);
    if (m_clipView->kind == STNClipViewFields::kVideoClip) {
        m_editor->refreshTransitions(row);
        m_editor->fitClipAnimations(row, m_clipView.data(), m_animations.in, m_animations.out);
    }
    return true;
}

// A still has no media to trim into: its left edge changes its length, and off the main row it
// keeps its end by moving to its new start. The clip never reaches over its neighbours on the way:
// a longer one moves into the free room first, a shorter one shrinks first.
void CTNCmdTrimClip::trimStillAtItsStart(CTNTrack& track, CTNClip& clip, bool ripple, const Values& left)
{
    const bool longer = m_clipView->trimOut - m_clipView->trimIn >= left.trimOut - left.trimIn;
    if (!longer || ripple)
        clip.changeTrimOutPoint(tnMsToUs(m_clipView->trimOut), ripple);
    if (!ripple)
        track.moveClipToPosition(clip.getIndex(), tnMsToUs(m_clipView->inPoint), false, true);
    if (longer && !ripple)
        clip.changeTrimOutPoint(tnMsToUs(m_clipView->trimOut), ripple);
}

// The media under each bound caption view, measured as the view stood before the trim: a caption
// over media the clip showed and no longer shows lies outside it.
QList<TNClipViewPtr> CTNCmdTrimClip::getAutoCaptionItemsOutside(ITNBoundCaptionRows& rows) const
{
    rows.collectBoundItems(m_clipView.data());
    const double speed = m_clipView->speed > 0 ? double(m_clipView->speed) : 1.0;
    QList<TNClipViewPtr> outside;
    for (const TNClipViewPtr& bound : rows.boundItems(*m_clipView)) {
        const std::int64_t media = m_before.trimIn + std::llround(double(bound->inPoint - m_before.start) * speed);
        const bool shown = media >= m_before.trimIn && media < m_before.trimOut;
        if (shown && (media < m_after.trimIn || media >= m_after.trimOut))
            outside.append(bound);
    }
    return outside;
}

void CTNCmdTrimClip::removeUncoveredCaptions(CTNTrackWidget* row)
{
    ITNBoundCaptionRows* rows = m_bindingStep ? m_bindingStep->trackList : nullptr;
    if (!rows || !m_clipView->isClip())
        return;
    const QList<TNClipViewPtr> uncovered = getAutoCaptionItemsOutside(*rows);
    m_bindingStep->reapply = m_reapply;
    m_bindingStep->inSide = m_inSide;
    m_bindingStep->clipIndex = m_editor->indexOfClipData(row, m_clipView.data());
    m_bindingStep->clipView = m_clipView;
    m_bindingStep->boundViews = uncovered;
    m_bindingStep->redo();
}

void CTNCmdTrimClip::updateInBoundClip(const Values& from, const Values& to)
{
    if (!m_bindingStep || !m_inSide || !m_clipView->isCaption())
        return;
    m_bindingStep->clipView = m_clipView;
    m_bindingStep->updateInBoundClip(tnMsToUs(from.start), tnMsToUs(to.start));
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
