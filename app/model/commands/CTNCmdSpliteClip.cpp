/*
 * Cuts the model track first and then brings the row's views, bound captions, thumbnails,
 * animations, keyframes and transitions in line with it. On redo the times of the pieces are read
 * from the track's clips, so the view helpers must run after the model has changed. Undo takes the
 * pieces out again, grows the head to its old length and gives back the saved keyframes and
 * transitions. Row and views are looked up by number on each run, and addedPieces() lets one path
 * serve a plain cut and a cut with a still.
 */
#include "CTNCmdSpliteClip.h"

#include "CTNClip.h"
#include "CTNTrack.h"
#include "TNEditorSteps.h"
#include "TNTimeUnits.h"

using namespace TNEditorSteps;

namespace {

void takeTimesOf(const CTNClip& clip, STNClipViewFields& view)
{
    view.inPoint = tnUsToMs(clip.getInPoint());
    view.outPoint = tnUsToMs(clip.getOutPoint());
    view.trimIn = tnUsToMs(clip.getTrimIn());
    view.trimOut = tnUsToMs(clip.getTrimOut());
}

} // namespace

CTNCmdSpliteClip::CTNCmdSpliteClip(
    ITNTimelineEditor* editor, int row, int index, bool frozen, std::int64_t cutTime, const Before& before)
    : m_index(index)
    , m_cutTime(cutTime)
    , m_row(row)
    , m_before(before)
    , m_frozen(frozen)
    , m_editor(editor)
{
}

CTNCmdSpliteClip::~CTNCmdSpliteClip() = default;

bool CTNCmdSpliteClip::redo()
{
    m_captionBindings.beforeEdit(m_editor->timeline());
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    CTNTrackWidget* row = resolveRow(*m_editor, m_row, m_frozen);
    CTNTrack* track = row ? m_editor->modelTrack(row) : nullptr;
    const TNClipViewPtr view = row ? m_editor->getClipDataByIndex(row, m_index) : nullptr;
    if (!track || !view || !view->isClip())
        return false;
    // Read on each redo while the clip is still whole; undo() puts this table back on the joined
    // clip.
    m_savedKeyframes = view->keyframes;
    // The transition behind the clip and the clip's animations are read on the first run only; a
    // redo after an undo keeps using that first snapshot.
    if (!m_reapply) {
        snapshotTransitionAfter(*m_editor, row, m_index, m_brokenTransitions);
        m_animations = clipAnimationsOf(*m_editor, row, m_index);
    }
    // A cut the model refused leaves nothing to take back.
    if (!cutModel(*track))
        return false;
    // The track's split keeps its transitions in step (the one after the clip follows the tail);
    // a still put in behind the head moves those after it on by one.
    if (addedPieces() > 1)
        track->shiftTransitions(m_index + 1, addedPieces() - 1, true);
    cutViews(row, *track);
    if (m_bindingStep) {
        m_bindingStep->cutTime = m_cutTime;
        m_bindingStep->clipIndex = m_index;
        m_bindingStep->listRow = m_row;
        m_bindingStep->freeze = addedPieces() > 1;
        m_bindingStep->clipView = view;
        m_bindingStep->redo();
    }
    for (int piece = 1; piece <= addedPieces(); ++piece)
        retainThumbnail(*m_editor, *m_editor->getClipDataByIndex(row, m_index + piece));
    fitAnimations(row, addedPieces() + 1);
    m_editor->splitKeyframes(row, m_cutTime, m_index, addedPieces() > 1);
    // Both main rows show the same track, so the model is cut once and just the views and
    // keyframes are split a second time.
    if (CTNTrackWidget* other = m_editor->otherMainTrackWidget(row)) {
        cutViews(other, *track);
        m_editor->splitKeyframes(other, m_cutTime, m_index, addedPieces() > 1);
    }
    m_fittedTransitions = fitTransitionsToClips(*m_editor, row);
    m_captionBindings.afterEdit(*m_editor);
    m_editor->followModelCaptions();
    selectShown(*m_editor, row, m_index, view.data());
    m_editor->emitClipClicked(view.data());
    return true;
}

void CTNCmdSpliteClip::undo()
{
    m_captionBindings.undoLayers(*m_editor);
    m_editor->clearSelection();
    m_editor->emitClipClicked(nullptr);
    CTNTrackWidget* row = resolveRow(*m_editor, m_row, m_frozen);
    CTNTrack* track = row ? m_editor->modelTrack(row) : nullptr;
    CTNClip* head = track ? track->getClipByIndex(m_index) : nullptr;
    // The head and its pieces must all be there: with index 2 and one added piece the tail sits at
    // 3, so the row needs at least 4 clips.
    if (!head || m_editor->getClipCount(row) < m_index + 1 + addedPieces())
        return;
    restoreTransitions(*m_editor, row, m_fittedTransitions);
    // The main row closes the pieces' gap and ripples the head's old length back; a split elsewhere
    // keeps the tail's place free for the head, a still's place closes.
    const bool main = isMainRow(*m_editor, row);
    const bool freeze = addedPieces() > 1;
    // Counting down keeps the lower indexes valid: with index 3 and two added pieces, 5 goes
    // before 4.
    for (int piece = addedPieces(); piece >= 1; --piece) {
        releaseThumbnail(*m_editor, *m_editor->getClipDataByIndex(row, m_index + piece));
        track->removeClip(m_index + piece, !main && !freeze);
        track->shiftTransitions(m_index + piece, 1, false);
    }
    // Off the main row, take a head at 0-4 s, a tail at 4-10 s and a next clip at 12 s: the tail's
    // place stays free, the head grows back to 10 s and the next clip does not move. With a 3 s
    // still between, the next clip stands at 15 s, closes up to 6 s as both pieces go, and the
    // growing head pushes it to 12 s.
    head->changeTrimOutPoint(tnMsToUs(m_before.trimOut), main || freeze);
    joinViews(row, *track);
    fitAnimations(row, 1);
    const TNClipViewPtr view = m_editor->getClipDataByIndex(row, m_index);
    if (m_bindingStep) {
        m_bindingStep->clipView = view;
        m_bindingStep->undo();
    }
    // What the split left on the head goes first, so that it does not mix with the saved table.
    m_editor->removeAllKeyframes(view.data());
    m_editor->restoreKeyframes(view.data(), m_savedKeyframes);
    if (CTNTrackWidget* other = main ? m_editor->otherMainTrackWidget(row) : nullptr) {
        joinViews(other, *track);
        m_editor->refreshKeyframes(m_editor->getClipDataByIndex(other, m_index).data());
    }
    // This waits for the join, as the snapshot belongs to the uncut clip and its index.
    restoreTransitions(*m_editor, row, m_brokenTransitions);
    m_captionBindings.undo();
    m_editor->followModelCaptions();
    selectShown(*m_editor, row, m_index, view.data());
    m_editor->emitClipClicked(view.data());
    m_reapply = true;
}

bool CTNCmdSpliteClip::cutModel(CTNTrack& track)
{
    return track.splitClip(m_index, tnMsToUs(m_cutTime));
}

void CTNCmdSpliteClip::cutViews(CTNTrackWidget* row, CTNTrack& track)
{
    const TNClipViewPtr head = m_editor->getClipDataByIndex(row, m_index);
    // The head view still has its uncut times here, so it is copied before it is cut back, and
    // each copy then takes its own times from the model. With two added pieces the first is marked
    // as the still and the second is the tail; with one, none is marked.
    for (int piece = 1; piece <= addedPieces(); ++piece) {
        const TNClipViewPtr view = m_editor->copyClipData(*head);
        takeTimesOf(*track.getClipByIndex(m_index + piece), *view);
        view->isFreeze = piece < addedPieces();
        m_editor->insertClipData(row, m_index + piece, view);
    }
    takeTimesOf(*track.getClipByIndex(m_index), *head);
    followModelBehind(row, track, m_index + addedPieces());
}

void CTNCmdSpliteClip::joinViews(CTNTrackWidget* row, CTNTrack& track)
{
    for (int piece = addedPieces(); piece >= 1; --piece)
        m_editor->takeClipDataAt(row, m_index + piece);
    const TNClipViewPtr head = m_editor->getClipDataByIndex(row, m_index);
    // The milliseconds read before the cut go back as they were, with no conversion from the
    // model.
    head->trimIn = m_before.trimIn;
    head->trimOut = m_before.trimOut;
    head->inPoint = m_before.start;
    head->outPoint = m_before.end;
    followModelBehind(row, track, m_index);
}

void CTNCmdSpliteClip::fitAnimations(CTNTrackWidget* row, int pieces)
{
    if (!holdsTransitions(*m_editor, row))
        return;
    for (int piece = 0; piece < pieces; ++piece)
        m_editor->fitClipAnimations(
            row, m_editor->getClipDataByIndex(row, m_index + piece).data(), m_animations.in, m_animations.out);
}

void CTNCmdSpliteClip::followModelBehind(CTNTrackWidget* row, CTNTrack& track, int lastPiece)
{
    const TNClipViewPtr next = m_editor->getClipDataByIndex(row, lastPiece + 1);
    const CTNClip* clip = track.getClipByIndex(lastPiece + 1);
    // One offset moves all the views behind, so the gaps between them stay. If the model starts
    // the next clip at 11000 ms and its view stands at 9000, they all move by 2000; behind the
    // last clip there is nothing to move.
    if (next && clip)
        m_editor->shiftClips(
            row, lastPiece + 1, m_editor->getClipCount(row) - 1, tnUsToMs(clip->getInPoint()) - next->inPoint);
    if (holdsTransitions(*m_editor, row))
        m_editor->refreshTransitions(row);
}
