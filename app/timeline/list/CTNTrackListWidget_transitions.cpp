// Transition views kept in step with the model's transitions (centred on the out of their left
// clip, as long as the model says), on both main rows, and fitted to the cut a dragged transition
// would go on; a clip view's volume from its model clip.
#include "CTNTrackListWidget.h"

#include "CTNClip.h"
#include "CTNRubberBand.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNClipData.h"
#include "CTNTrack.h"
#include "CTNTrackWidget.h"
#include "CTNTransition.h"

#include <algorithm>

namespace {

// The view over the cut after the left clip, d milliseconds long.
void centreOnCut(CTNClipData& transition, const CTNClipData& left, std::int64_t duration)
{
    // The view's source range is its whole length, starting at 0, so trimOut - trimIn gives the
    // duration back; previewTransitionDrop reads it that way.
    transition.trimIn = 0;
    transition.trimOut = duration;
    transition.mediaLength = duration;
    // The halves are whole milliseconds: with the left clip ending at 5000 and a duration of 1000,
    // the view runs from 4500 to 5500.
    transition.setTimeRange(left.outPoint - duration / 2, left.outPoint + duration / 2, true);
}

} // namespace

void CTNTrackListWidget::layoutAllTransitions()
{
    QList<CTNTrackWidget*> rows;
    for (int row = getFirstVideoRow(); row <= getMainTrackRow(); ++row)
        rows.append(rowWidget(row));
    // The frozen copy of the main row has its own view objects, so it needs its own pass to match
    // the main row.
    rows.append(m_frozenMainTrackWidget);
    for (CTNTrackWidget* row : qAsConst(rows)) {
        const CTNTrack* track = row->getTrack();
        if (!track)
            continue;
        for (int index = 0; index < row->getClipCount(); ++index) {
            // View and model transition are looked up by the index of the clip on their left; a
            // cut that lacks either one is passed over.
            const QSharedPointer<CTNClipData> view = row->getTransitionAfterIndex(index);
            const CTNTransition* transition = track->getTransitionBySourceClipIndex(index);
            if (!view || !transition)
                continue;
            view->hasTransition = true;
            centreOnCut(*view, *row->getClipDataByIndex(index), transition->getDuration() / 1000);
        }
        row->update();
    }
}

void CTNTrackListWidget::layoutTransition(CTNClipData* transitionView)
{
    CTNTrackWidget* row = transitionView ? transitionView->ownerTrack.data() : nullptr;
    if (!row || !row->getTrack() || !transitionView->leftItem)
        return;
    const int index = row->indexOfClipData(transitionView->leftItem);
    const CTNTransition* transition = row->getTrack()->getTransitionBySourceClipIndex(index);
    if (index < 0 || !transition)
        return;
    // Taken before centreOnCut moves the view, because the old area can't be worked out
    // afterwards.
    const QRect before = CTNTrackWidget::clipRect(transitionView).adjusted(-15, 0, 15, 0);
    const std::int64_t duration = transition->getDuration() / 1000;
    centreOnCut(*transitionView, *row->getClipDataByIndex(index), duration);
    const QRect after = CTNTrackWidget::clipRect(transitionView).adjusted(-10, 0, 10, 0);
    // The wider margin of the old rectangle favours it unless the view grew: a width of 40 kept as
    // it is compares 60 with 70 and repaints the old area, while growth from 40 to 50 compares 70
    // with 70 and repaints the new one.
    row->update(after.width() < before.width() ? before : after);
    if (CTNTrackWidget* other = otherMainTrackWidget(row))
        if (const QSharedPointer<CTNClipData> twin = other->getTransitionAfterIndex(index)) {
            twin->setTimeRange(transitionView->inPoint, transitionView->outPoint, true);
            twin->trimOut = transitionView->trimOut;
            twin->mediaLength = duration;
            other->update();
        }
}

bool CTNTrackListWidget::previewTransitionDrop(CTNTrackWidget* row, CTNClipData* transitionView)
{
    if (!row || !transitionView)
        return false;
    // inPoint is input and output here: it is read as the dragged time, then centreOnCut
    // overwrites it, so a caller sets it again before the next call. A refused drop leaves the
    // view unchanged.
    const std::int64_t time = transitionView->inPoint;
    CTNClipData* under = row->getClipDataAtTime(time);
    if (!under || under->kind != STNClipViewFields::kVideoClip)
        return false;
    // The half of the clip that was hit picks the cut: on a clip from 2000 to 6000, 4500 means the
    // cut at 6000 and 3000 the one at 2000. A clip starting at 0 has no cut before it.
    const bool withNext = under->inPoint == 0 || time > (under->inPoint + under->outPoint) / 2;
    CTNClipData* neighbour = row->getClipDataAtTime(withNext ? under->outPoint + 1 : under->inPoint - 1);
    if (!neighbour || neighbour->kind != STNClipViewFields::kVideoClip)
        return false;
    CTNClipData* left = withNext ? under : neighbour;
    const CTNClipData* right = withNext ? neighbour : under;
    // The neighbour was probed 1 ms past the edge, so touching is checked exactly; a transition
    // needs both clips to meet.
    if (left->outPoint != right->inPoint)
        return false;
    const std::int64_t leftLength = left->trimOut - left->trimIn;
    const std::int64_t rightLength = right->trimOut - right->trimIn;
    // If either clip is shorter than 1000, the transition takes the shorter length: clips of 800
    // and 3000 give 800.
    const std::int64_t duration = leftLength >= 1000 && rightLength >= 1000
        ? transitionView->trimOut - transitionView->trimIn
        : std::min(leftLength, rightLength);
    transitionView->leftItem = left;
    centreOnCut(*transitionView, *left, duration);
    m_rubberBand->resize(std::max(10, CTNTrackWidget::clipRect(transitionView).width()), m_rubberBand->height());
    m_rubberBand->move(m_manager->timeToX(transitionView->inPoint), row->y());
    m_rubberBand->show();
    m_rubberBand->raise();
    return true;
}

void CTNTrackListWidget::updateClipVolume(CTNClipData* view)
{
    CTNTrackWidget* row = view ? view->ownerTrack.data() : nullptr;
    if (!row || !row->getTrack())
        return;
    // A gain of 2 gives a scale of 1. A view without a model clip keeps its scale, and no repaint
    // is requested here.
    if (const CTNClip* clip = row->getTrack()->getClipByIndex(row->indexOfClipData(view)))
        view->waveformScale = clip->getVolumeGain() / 2;
}
