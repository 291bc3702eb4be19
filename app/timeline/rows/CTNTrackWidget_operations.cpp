// What the commands and the gestures do to a row's views: shifts with their transitions and bound
// captions, the drag steps, the extent of a group drag, hit tests, and the thumbnail refresh.
#include "CTNTrackWidget.h"

#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"

#include <algorithm>

namespace {

// A neighbour this close to a dragged edge attracts it.
constexpr int kAttractDistance = 12;

} // namespace

// The trim range gives the transition's duration, laid half on each side of the cut. The halving
// is integer division: a length of 1000 at cut 5000 gives 4500 to 5500, and 1001 gives the same
// range.
void CTNTrackWidget::centreTransition(CTNClipData& transition, std::int64_t cut) const
{
    const std::int64_t half = (transition.trimOut - transition.trimIn) / 2;
    transition.setTimeRange(cut - half, cut + half, true);
}

// Shared body of the shift methods below. Both edges of a view move by delta, so its length stays.
// Indexes outside the row are cut off, so an empty row or a reversed range does nothing. Only
// views from bindFrom to bindTo are moved with the binding flag set.
void CTNTrackWidget::shiftRange(int from, int to, std::int64_t delta, int bindFrom, int bindTo)
{
    for (int index = std::max(from, 0); index <= to && index < m_clips.views().size(); ++index) {
        CTNClipData& view = *m_clips.views()[index];
        const bool bound = bindFrom <= index && index <= bindTo;
        view.setTimeRange(view.inPoint + delta, view.outPoint + delta, bound);
        // Done after the view has moved, because the transition is centred on the view's new out
        // point. The transition after the view at from - 1 is outside the range and stays where it
        // is.
        if (const QSharedPointer<CTNClipData> transition = getTransitionOf(&view))
            centreTransition(*transition, view.outPoint);
    }
}

void CTNTrackWidget::shiftClips(int from, int to, std::int64_t delta)
{
    shiftRange(from, to, delta, from, to);
}

void CTNTrackWidget::shiftClipsWithBinding(int from, int to, std::int64_t delta, bool moveBound)
{
    // Without moveBound the binding range is 0 to -1, which no index can satisfy, so every view
    // moves with the flag off.
    if (moveBound)
        shiftRange(from, to, delta, from, to);
    else
        shiftRange(from, to, delta, 0, -1);
}

// The binding range may be narrower than the shifted one: shifting 2 to 5 while binding 3 to 4
// moves all four views but sets the flag only for 3 and 4.
void CTNTrackWidget::shiftClipsBindingRange(int from, int to, std::int64_t delta, int bindFrom, int bindTo)
{
    shiftRange(from, to, delta, bindFrom, bindTo);
}

// Takes a distance to the left and negates it, so a positive delta closes a gap from fromIndex to
// the end of the row.
void CTNTrackWidget::shiftClipsLeft(int fromIndex, std::int64_t delta)
{
    shiftClips(fromIndex, m_clips.views().size() - 1, -delta);
}

// Moves what is bound to the views and leaves the views' own ranges alone, the counterpart of a
// shift made with the flag off.
void CTNTrackWidget::moveBoundCaptions(int from, int to, std::int64_t delta)
{
    for (int index = std::max(from, 0); index <= to && index < m_clips.views().size(); ++index)
        m_clips.views()[index]->shiftBoundItems(delta);
}

void CTNTrackWidget::syncBoundCaptions(int from, int to, bool repaintCaptionRows)
{
    // Row types above kAudioRow are left out; only the video and audio rows go on.
    if (m_trackType > kAudioRow)
        return;
    for (int index = std::max(from, 0); index <= to && index < m_clips.views().size(); ++index)
        m_clips.views()[index]->syncAutoCaptions();
    // The views are synced even when there is no track list; the list is needed only to repaint
    // the caption rows.
    if (CTNTrackListWidget* list = getTrackListWidget(); list && repaintCaptionRows)
        list->updateCaptionRows();
}

void CTNTrackWidget::rebuildBoundCaptions(int from, int to, const CTNClipData* except)
{
    CTNTrackListWidget* list = getTrackListWidget();
    if (m_trackType > kAudioRow || !list)
        return;
    // Fetched once for the whole range and handed to each view, rather than asked for again per
    // clip.
    const QMap<int, QMap<std::int64_t, QSharedPointer<CTNClipData>>> captions = list->getCaptionClipDatasByLayer();
    for (int index = std::max(from, 0); index <= to && index < m_clips.views().size(); ++index)
        if (m_clips.views()[index].data() != except)
            m_clips.views()[index]->buildBoundCaptions(captions, getModelClipByIndex(index));
}

void CTNTrackWidget::recenterTransitionOf(CTNClipData* clip)
{
    // A clip that is not on this row has a negative index and is ignored.
    const int index = indexOfClipData(clip);
    if (index < 0)
        return;
    if (const QSharedPointer<CTNClipData> transition = getTransitionAfterIndex(index))
        centreTransition(*transition, clip->outPoint);
}

void CTNTrackWidget::placeClipAtX(CTNClipData* clip, int x)
{
    if (!clip)
        return;
    // A position left of the timeline's start is held at time 0; the clip keeps its shown length
    // wherever it lands.
    const std::int64_t time = std::max<std::int64_t>(m_timelineManager->rowXToTime(x), 0);
    clip->setTimeRange(time, time + clip->shownLength(), true);
    // The new in point may change the order of the views, so indexes taken before this call may no
    // longer match.
    sortByInPoint();
}

// Drops the clip at x, or flush against a neighbour within reach. The result tells whether it was
// attracted; attractTime is written only then, so the caller's value survives a free placement.
bool CTNTrackWidget::placeClipAtXAttracted(CTNClipData* clip, int x, std::int64_t& attractTime)
{
    if (!clip)
        return false;
    x = std::max(x, m_timelineManager->getRowOrigin());
    const std::int64_t time = std::max<std::int64_t>(m_timelineManager->rowXToTime(x), 0);
    const std::int64_t length = clip->shownLength();
    bool attracted = false;
    // Each probe looks just beyond one edge of the dragged clip. The left side wins: the right one
    // is looked up only when nothing lies at the left probe.
    CTNClipData* left = getClipDataAtX(x - kAttractDistance);
    CTNClipData* right = left ? nullptr : getClipDataAtX(x + clip->viewWidth() + kAttractDistance);
    if (left && left != clip) {
        clip->setTimeRange(left->outPoint, left->outPoint + length, true);
        attractTime = clip->inPoint;
        attracted = true;
    } else if (right && right != clip) {
        // Attracted to the right, the clip ends where the neighbour starts: with a length of 3000
        // and a neighbour at 8000 it takes 5000 to 8000.
        clip->setTimeRange(right->inPoint - length, right->inPoint, true);
        attractTime = clip->outPoint;
        attracted = true;
    } else {
        clip->setTimeRange(time, time + length, true);
    }
    sortByInPoint();
    return attracted;
}

// Reorders the row during a drag. The clip takes the slot of a target view, and the views between
// the old and the new slot shift by the clip's length to make room and fill the place it left.
void CTNTrackWidget::moveClipInMainTrack(CTNClipData* clip, int x, bool movingLeft)
{
    const int index = indexOfClipData(clip);
    if (index < 0)
        return;
    // Looked up before anything moves, while the index still points at this clip; it is recentred
    // at the end.
    const QSharedPointer<CTNClipData> ownTransition = getTransitionAfterIndex(index);
    const std::int64_t length = clip->shownLength();
    const int width = clip->viewWidth();

    int target = -1;
    // The leading edge decides: the left edge when moving left, the right edge otherwise.
    CTNClipData* probe = getClipDataAtX(movingLeft ? x : x + width);
    if (probe == clip) {
        target = index;
    } else if (probe) {
        const QRect rect = clipRect(probe);
        const int centre = rect.x() + rect.width() / 2;
        const int other = indexOfClipData(probe);
        if (movingLeft) {
            // The clip passes a neighbour only once its edge reaches the neighbour's centre. With
            // the clip at index 3 over view 1, whose centre is 200, an x of 230 gives target 2 and
            // an x of 180 gives target 1.
            if (other < index && centre < x)
                target = other + 1;
            else if (index < other && centre >= x)
                target = index;
            else
                target = other;
        } else {
            // The mirror case: with the clip at index 1 over view 3, whose centre is 500, a right
            // edge at 480 gives 2 and one at 520 gives 3.
            if (index < other && centre >= x + width)
                target = other - 1;
            else if (other < index && centre < x + width)
                target = index;
            else
                target = other;
        }
    }
    // Over no view the clip goes to the end of the row, or to its start when x is not beyond the
    // origin.
    if (!probe || target < 0)
        target = x > m_timelineManager->getOrigin() ? m_clips.views().size() - 1 : 0;
    const CTNClipData* targetView = getClipDataByIndex(target);
    if (!targetView || targetView == clip)
        return;
    if (target < index) {
        // Read before the shift below, which moves the target view away from this place.
        const std::int64_t start = targetView->inPoint;
        clip->setTimeRange(start, start + length, true);
        shiftClips(target, index - 1, length);
    } else {
        // Here the shift comes first, since the start is the target's out point after it. Clips of
        // 0 to 2000 and 2000 to 5000: moving the first right puts the second at 0 to 3000 and the
        // first at 3000 to 5000.
        shiftClips(index + 1, target, -length);
        const std::int64_t start = targetView->outPoint;
        clip->setTimeRange(start, start + length, true);
    }
    // The shifts cover only the other views, so the clip's own transition has to follow it
    // separately.
    if (ownTransition)
        centreTransition(*ownTransition, clip->outPoint);
    sortByInPoint();
}

namespace {

struct SMediaGroups {
    QList<QSharedPointer<CTNClipData>> video;
    QList<QSharedPointer<CTNClipData>> audio;
    std::int64_t videoLength = 0;
    std::int64_t audioLength = 0;
};

// Views that are neither video nor audio are dropped; within each group the order of the input is
// kept.
SMediaGroups splitMedia(const QList<QSharedPointer<CTNClipData>>& views)
{
    SMediaGroups groups;
    for (const QSharedPointer<CTNClipData>& view : views) {
        if (view->kind == STNClipViewFields::kVideoClip) {
            groups.video.append(view);
            groups.videoLength += view->mediaLength;
        } else if (view->kind == STNClipViewFields::kAudioClip) {
            groups.audio.append(view);
            groups.audioLength += view->mediaLength;
        }
    }
    return groups;
}

bool isSingleFloatingItem(const QList<QSharedPointer<CTNClipData>>& views)
{
    return views.size() == 1 && views.first()->kind > STNClipViewFields::kAudioClip;
}

} // namespace

// Lengths are added as if the clips stood end to end, so gaps do not count: video of 3000 and 2000
// with audio of 4000 gives 5000. Several floating items without media give 0.
std::int64_t CTNTrackWidget::groupDuration(const QList<QSharedPointer<CTNClipData>>& views)
{
    if (views.isEmpty())
        return 0;
    if (isSingleFloatingItem(views))
        return views.first()->mediaLength;
    const SMediaGroups groups = splitMedia(views);
    return std::max(groups.videoLength, groups.audioLength);
}

// The extent follows the longer media group, and anchorIndex is the position in views of that
// group's first clip. It is 0 for an empty list or a single floating item.
QRect CTNTrackWidget::groupRect(const QList<QSharedPointer<CTNClipData>>& views, int& anchorIndex)
{
    anchorIndex = 0;
    if (views.isEmpty())
        return QRect();
    if (isSingleFloatingItem(views))
        return clipRect(views.first().data());
    const SMediaGroups groups = splitMedia(views);
    // Equal lengths choose video.
    const QList<QSharedPointer<CTNClipData>>& chosen
        = groups.videoLength >= groups.audioLength ? groups.video : groups.audio;
    if (chosen.isEmpty()) {
        // With no media in the list there is nothing to anchor to, which -1 tells the caller.
        anchorIndex = -1;
        return QRect();
    }
    int width = 0;
    for (const QSharedPointer<CTNClipData>& view : chosen)
        width += view->viewWidth();
    const CTNClipData* first = chosen.first().data();
    anchorIndex = views.indexOf(chosen.first());
    const int x = CTNTimelineWidgetManager::getInstance()->timeToRowX(first->inPoint);
    return QRect(x, 0, width, first->viewHeight());
}

bool CTNTrackWidget::hitsTransitionIcon(const QPoint& point, const CTNClipData* view)
{
    if (!view)
        return false;
    const QRect rect = clipRect(view);
    // Leaves a 20 pixel square in the middle: a 60 by 40 view is inset by 20 and 10. For a view
    // narrower than 20 the inset is negative and widens the target instead.
    const int dx = (rect.width() - 20) / 2;
    const int dy = (rect.height() - 20) / 2;
    return rect.adjusted(dx, dy, -dx, -dy).contains(point);
}

QRect CTNTrackWidget::muteButtonRect() const
{
    // Placed relative to the row origin; paintEvent draws the sound switch in this same rectangle.
    return QRect(m_timelineManager->getRowOrigin() - 59, 25, 20, 20);
}

QImage CTNTrackWidget::cropImageToSize(const QImage& source, int width, int height)
{
    // Also keeps the divisions below from meeting a zero size.
    if (source.isNull() || width <= 0 || height <= 0)
        return QImage();
    const float ratio = float(width) / height;
    int cropWidth;
    int cropHeight;
    // Whole multiples of the size where the source holds one; a smaller source is cut as it is.
    if (ratio > float(source.width()) / source.height()) {
        cropWidth = source.width() >= width ? width * (source.width() / width) : source.width();
        cropHeight = int(cropWidth / ratio);
    } else {
        // For a 1920 by 1080 source and a 100 by 100 target the crop is 1000 by 1000, cut from the
        // middle and scaled down by ten.
        cropHeight = source.height() >= height ? height * (source.height() / height) : source.height();
        cropWidth = int(cropHeight * ratio);
    }
    const QRect centre((source.width() - cropWidth) / 2, (source.height() - cropHeight) / 2, cropWidth, cropHeight);
    return source.copy(centre).scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void CTNTrackWidget::refreshVisibleIcons(bool requestIcons)
{
    const std::int64_t preloadStart = m_timelineManager->preloadStart();
    const std::int64_t preloadEnd = m_timelineManager->preloadEnd();
    if (requestIcons && isVideoRow()) {
        const std::int64_t visibleStart = m_timelineManager->visibleStart();
        const std::int64_t visibleEnd = m_timelineManager->visibleEnd();
        QList<CTNClipData*> inside;
        QList<CTNClipData*> outside;
        for (const QSharedPointer<CTNClipData>& view : qAsConst(m_clips.views())) {
            // Views wholly outside the preload window are not asked for at all.
            if (view->outPoint < preloadStart || preloadEnd < view->inPoint)
                continue;
            if (view->outPoint < visibleStart || visibleEnd < view->inPoint) {
                outside.append(view.data());
                continue;
            }
            inside.append(view.data());
            // A view crossing an edge of the visible range goes into both lists, at the front of
            // the outside one, so its hidden part is asked for ahead of views that are entirely
            // off screen.
            const bool straddles = (view->inPoint < visibleStart && visibleStart < view->outPoint)
                || (view->inPoint < visibleEnd && visibleEnd < view->outPoint);
            if (straddles)
                outside.prepend(view.data());
        }
        // Views on screen are asked first, those merely preloaded afterwards.
        for (CTNClipData* view : qAsConst(inside))
            view->getIcons(true, -1);
        for (CTNClipData* view : qAsConst(outside))
            view->getIcons(false, -1);
    }
    // The repaint happens even when no icons were requested. It starts at the widget's left edge
    // or further left, so the row's head is included.
    const int left = std::min(0, m_timelineManager->timeToRowX(preloadStart));
    const int right = m_timelineManager->timeToRowX(preloadEnd);
    update(QRect(QPoint(left, 0), QPoint(right, height())));
}
