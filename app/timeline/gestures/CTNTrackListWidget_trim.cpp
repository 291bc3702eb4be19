// Trimming an item by one of its edges and splitting a clip. The press opens the item's model
// object as far as it may go, so that the preview shows what lies beyond the edge; the drag
// changes only the view; the release puts the model back as it was and records one trim command,
// which takes the model from there to the view's new values.
#include "CTNTrackListWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdSpliteClip.h"
#include "CTNCmdTrimClip.h"
#include "CTNCommandManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNTrackWidget.h"
#include "TNEditorSteps.h"
#include "TNTimeUnits.h"

#include <algorithm>

namespace {

// Lengths are in milliseconds. This one is time on the timeline, so trimMedia converts it by the
// clip's speed before comparing it with trim points.
constexpr std::int64_t kMinimumLength = 100;
constexpr std::int64_t kMinimumTransition = 100;
constexpr std::int64_t kMaximumTransition = 5000;

// Depends on the order of the kinds: everything from kFirstCaption up counts. These items have
// their model span set directly instead of through a clip's trim points.
bool isFloatingKind(int kind)
{
    return kind >= STNClipViewFields::kFirstCaption;
}

// The answer also serves as the ripple argument of the model's trim calls and decides whether
// neighbours follow the edge.
bool isGaplessRow(const CTNTrackWidget* row)
{
    return row && row->getTrackType() == CTNTrackWidget::kMainRow;
}

} // namespace

// The return value tells whether the press is on the item at all, and m_trimming whether it is on
// a handle. A press on the body gives true without a trim; false makes the caller look for another
// item.
bool CTNTrackListWidget::pressTrimHandle(CTNTrackWidget* row, CTNClipData* item, const QPoint& pointInRow)
{
    const QRect rect = CTNTrackWidget::clipRect(item);
    const QRect grab = rect.adjusted(-10, 0, 9, 0);
    if (item->ownerTrack != row || !grab.contains(pointInRow)) {
        m_trimming = false;
        m_manager->m_trimInProgress = false;
        return false;
    }
    // For an item from x 100 to 299 the left handle covers 90 to 99, wholly outside, and the right
    // one 298 to 307, so its first two pixels lie on the item.
    const QRect leftHandle(grab.left(), 0, 10, rect.height());
    const QRect rightHandle(rect.right() - 1, 0, 10, rect.height());
    m_trimLeftEdge = leftHandle.contains(pointInRow);
    m_trimming = !m_manager->m_toolCursorMode && (m_trimLeftEdge || rightHandle.contains(pointInRow));
    m_manager->m_trimInProgress = m_trimming;
    if (!m_trimming)
        return true;
    STrimPress& press = m_trimPress;
    // A fresh record also sets neighbourShift and limit back, which would otherwise carry over
    // from the last trim.
    press = STrimPress();
    // The state every later step starts from. It and the keyframes are taken before the model is
    // opened, since finishTrim has to return to them.
    press.values = { item->trimIn, item->trimOut, item->inPoint, item->outPoint, item->mediaLength };
    press.keyframes = item->keyframes;
    // A transition needs no index, gaps or opened model: trimTransition works from the pressed
    // values alone.
    if (!item->isTransition()) {
        press.index = row->indexOfClipData(item);
        const CTNClipData* previous = row->getClipDataByIndex(press.index - 1);
        const CTNClipData* next = row->getClipDataByIndex(press.index + 1);
        // Before the first item the room reaches back to time 0. After the last one, -1 stands for
        // no neighbour, which differs from 0, a neighbour that touches and leaves no room.
        press.gapBefore = previous ? item->inPoint - previous->outPoint : item->inPoint;
        press.gapAfter = next ? next->inPoint - item->outPoint : -1;
        openModelForTrim(row, item);
    }
    return true;
}

// Needs the index and gaps in m_trimPress. For a left edge it also stores in limit how far the
// clip was opened, which trimStep needs to find the frame to show. Whatever is opened here has to
// be closed in resetModelAfterTrim.
void CTNTrackListWidget::openModelForTrim(CTNTrackWidget* row, CTNClipData* item)
{
    STrimPress& press = m_trimPress;
    const bool ripple = isGaplessRow(row);
    // The span may reach from the previous item's end to the next one's start. With no next item
    // it goes to the end of the content, or to the item's own end if that is later.
    if (isFloatingKind(item->kind)) {
        const std::int64_t contentEnd = m_timeline ? m_timeline->getMaxOutPointExceptBackgroundTrack() : 0;
        const std::int64_t end = press.gapAfter >= 0 ? tnMsToUs(item->outPoint + press.gapAfter)
                                                     : std::max(contentEnd, tnMsToUs(item->outPoint));
        TNEditorSteps::setModelSpan(*item, tnMsToUs(item->inPoint - press.gapBefore), end);
        return;
    }
    CTNClip* clip = row->getModelClipByIndex(press.index);
    if (!clip)
        return;
    if (item->isImage) {
        if (m_trimLeftEdge) {
            press.limit = !ripple && press.gapBefore > 0 ? press.gapBefore : item->inPoint;
            if (!ripple && row->getTrack())
                row->getTrack()->moveClipToPosition(press.index, tnMsToUs(item->inPoint - press.limit), false, true);
            // A still has no media before its start, so room on the left comes from a longer trim
            // out: 3000 with a limit of 1000 becomes 4000.
            clip->changeTrimOutPoint(tnMsToUs(item->trimOut + press.limit), ripple);
        } else if (press.gapAfter > 0) {
            clip->changeTrimOutPoint(tnMsToUs(item->trimOut + press.gapAfter), ripple);
        }
        return;
    }
    // The main row can uncover everything cut off before the trim in, because its neighbours give
    // way. Elsewhere the gap limits it: trim in 2000 with a gap of 500 opens at 1500.
    if (m_trimLeftEdge) {
        press.limit = ripple ? item->trimIn : std::min(item->trimIn, press.gapBefore);
        clip->changeTrimInPoint(tnMsToUs(item->trimIn - press.limit), ripple);
    } else {
        // Opens up to the end of the media, or off the main row only as far as the next item. A
        // gap of -1 sets no limit.
        std::int64_t trimOut = item->mediaLength;
        if (!ripple && press.gapAfter >= 0)
            trimOut = std::min(trimOut, item->trimOut + press.gapAfter);
        clip->changeTrimOutPoint(tnMsToUs(trimOut), ripple);
    }
}

// Mirrors the branches of openModelForTrim and writes the pressed values back. It relies on
// m_trimLeftEdge and press.index being unchanged since the press, and does nothing when the row
// has no model clip there.
void CTNTrackListWidget::resetModelAfterTrim(CTNTrackWidget* row, CTNClipData* item)
{
    const STrimPress& press = m_trimPress;
    const bool ripple = isGaplessRow(row);
    if (isFloatingKind(item->kind)) {
        TNEditorSteps::setModelSpan(*item, tnMsToUs(press.values.start), tnMsToUs(press.values.end));
        return;
    }
    CTNClip* clip = item->isTransition() ? nullptr : row->getModelClipByIndex(press.index);
    if (!clip)
        return;
    if (item->isImage) {
        // Shorter first, so that the still never reaches over its neighbour on its way back.
        clip->changeTrimOutPoint(tnMsToUs(press.values.trimOut), ripple);
        if (m_trimLeftEdge && !ripple && row->getTrack())
            row->getTrack()->moveClipToPosition(press.index, tnMsToUs(press.values.start), false, true);
    } else if (m_trimLeftEdge) {
        clip->changeTrimInPoint(tnMsToUs(press.values.trimIn), ripple);
    } else {
        clip->changeTrimOutPoint(tnMsToUs(press.values.trimOut), ripple);
    }
}

// For a press that turns out to belong to a keyframe. No trim step has run yet, so only the model
// has to go back; a transition's was never opened.
void CTNTrackListWidget::cancelTrimPress(CTNTrackWidget* row, CTNClipData* item)
{
    if (!m_trimming)
        return;
    if (!item->isTransition())
        resetModelAfterTrim(row, item);
    m_trimming = false;
    m_manager->m_trimInProgress = false;
}

// Each step is worked out from the press, not from the step before, so rounding does not add up
// and dragging back to the start restores the old values.
void CTNTrackListWidget::trimStep(int x)
{
    CTNClipData* item = m_pressedClip.data();
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    if (!row)
        return;
    const STrimPress& press = m_trimPress;
    const bool mainRow = isGaplessRow(row);
    item->trimming = true;
    // The scale is pixels per millisecond: 50 pixels at 0.1 make 500 ms.
    std::int64_t delta = std::int64_t((x - m_pressPos.x()) / m_manager->getScale());
    const std::int64_t pressEdge = m_trimLeftEdge ? press.values.start : press.values.end;
    bool attracted = false;
    // Snaps the edge, not the pointer: a pressed edge at 4000 with a delta of 480 and a target of
    // 4500 gets a delta of 500. On the main row its own edges are left out, as neighbours there
    // move with the trim.
    if (m_manager->m_snapEnabled && !item->isTransition()) {
        std::int64_t target = -1;
        findAttractTime(item, pressEdge + delta, &target, mainRow);
        if (target >= 0) {
            delta = target - pressEdge;
            attracted = true;
        }
    }
    // The trim functions change the view and return the delta they could really apply. If a limit
    // cut it short, the edge is not on the snap target and the line must not show.
    std::int64_t applied = delta;
    if (item->isTransition())
        applied = trimTransition(row, item, delta);
    else if (isFloatingKind(item->kind) || (item->isImage && !mainRow))
        applied = trimFloating(item, delta, true);
    else if (item->isImage)
        applied = trimFloating(item, delta, false);
    else
        applied = trimMedia(item, delta, mainRow);
    if (applied != delta)
        attracted = false;
    // Passes the whole shift since the press; shiftTrimNeighbours works out what is still to be
    // moved.
    if (mainRow && item->isClip())
        shiftTrimNeighbours(
            row, m_trimLeftEdge ? item->inPoint - press.values.start : item->outPoint - press.values.end);

    // The time to preview is one in the opened model, which on the main row differs from the view.
    // A clip at 3000 opened by a limit of 2000 still starts at 3000 there, so after a trim of 500
    // its first kept frame lies at 3500 + 2000 = 5500. At the very end of the media the seek goes
    // back 1 ms to stay inside the clip.
    std::int64_t seek = m_trimLeftEdge ? item->inPoint : item->outPoint;
    if (m_trimLeftEdge && mainRow && item->isImage)
        seek = std::max<std::int64_t>(item->inPoint, m_dropTime);
    else if (m_trimLeftEdge && mainRow && item->isClip())
        seek = item->inPoint + press.limit >= 0 ? item->inPoint + press.limit : item->inPoint;
    else if (!m_trimLeftEdge && item->isClip() && !item->isImage && item->trimOut >= item->mediaLength)
        seek -= 1;
    emit seekOnClipTriming(seek);
    m_attractVisible = attracted;
    emit signalAttractLineVisibleChanged(attracted, m_trimLeftEdge ? item->inPoint : item->outPoint);

    // The marks follow the edge: they keep their places on the timeline, and those outside go. The
    // pressed table, since the press opened the model for the trim.
    item->previewShiftKeyframes(press.keyframes, tnMsToUs(item->inPoint - press.values.start), m_trimLeftEdge);
    row->update();
}

// Keeps the transition centred: both edges move by the same amount, so the length changes by twice
// the delta. Returns the distance the dragged edge really moved, or 0 with the view untouched when
// there is no model transition.
std::int64_t CTNTrackListWidget::trimTransition(CTNTrackWidget* row, CTNClipData* item, std::int64_t delta)
{
    if (!row->getModelTransitionAfter(item))
        return 0;
    const STrimPress& press = m_trimPress;
    const std::int64_t pressLength = press.values.end - press.values.start;
    const auto* before = static_cast<const CTNClipData*>(item->leftItem);
    const int beforeIndex = row->indexOfClipData(before);
    const CTNClipData* after = row->getClipDataByIndex(beforeIndex + 1);
    // Dragging the right edge of a 1000 ms transition by 300 asks for 1600. If the shorter clip
    // has 1200, the length becomes 1200, the start moves back by 100 and the result is 100.
    std::int64_t limit = kMaximumTransition;
    if (before)
        limit = std::min(limit, before->length());
    if (after)
        limit = std::min(limit, after->length());
    // The least length first, then the most: a transition never outgrows its shorter clip.
    std::int64_t length = pressLength + (m_trimLeftEdge ? -2 * delta : 2 * delta);
    length = std::max(length, kMinimumTransition);
    length = std::min(length, limit);
    const std::int64_t inPoint = press.values.start + (pressLength - length) / 2;
    item->setTimeRange(inPoint, inPoint + length, false);
    // finishTrim finds out from the trim points whether the length changed, so they have to follow
    // it here too.
    item->trimIn = 0;
    item->trimOut = length;
    item->mediaLength = length;
    return (m_trimLeftEdge ? pressLength - length : length - pressLength) / 2;
}

// For items without running media, whose trim in stays 0 and whose media length is simply their
// length. withinRoom keeps the edge inside the gaps; it is off on the main row, where the
// neighbours move away.
std::int64_t CTNTrackListWidget::trimFloating(CTNClipData* item, std::int64_t delta, bool withinRoom)
{
    const STrimPress& press = m_trimPress;
    if (m_trimLeftEdge) {
        // A positive delta shortens the item here: at a length of 3000 a delta of 2950 is cut to
        // 2900, leaving the minimum. With a gap of 400 before it, a delta of -600 becomes -400.
        delta = std::min(delta, press.values.trimOut - press.values.trimIn - kMinimumLength);
        if (withinRoom && delta < 0)
            delta = std::max(delta, -press.gapBefore);
        item->trimIn = 0;
        item->trimOut = press.values.mediaLength - delta;
        item->mediaLength = item->trimOut;
        item->setTimeRange(press.values.start + delta, press.values.end, false);
        return delta;
    }
    // Clamps the resulting length and turns it back into a delta: 3000 with -2950 would leave 50,
    // so 100 is kept and the delta is -2900.
    delta = std::max(press.values.trimOut + delta, kMinimumLength) - press.values.trimOut;
    if (withinRoom && delta > 0 && press.gapAfter >= 0)
        delta = std::min(delta, press.gapAfter);
    item->trimOut = press.values.trimOut + delta;
    item->mediaLength = item->trimOut;
    item->setTimeRange(press.values.start, press.values.end + delta, false);
    return delta;
}

// Trim points count source time and the delta counts timeline time, so at speed 2 a delta of 500
// moves the trim point by 1000. The delta is then computed back from the clamped trim point, which
// keeps the view's span in step with the media it shows.
std::int64_t CTNTrackListWidget::trimMedia(CTNClipData* item, std::int64_t delta, bool mainRow)
{
    const STrimPress& press = m_trimPress;
    // A speed of 0 or less counts as 1, which also keeps the divisions below valid.
    const double speed = item->speed > 0 ? item->speed : 1.0;
    const auto source = [speed](std::int64_t ms) { return std::int64_t(ms * speed); };
    if (m_trimLeftEdge) {
        if (!mainRow && delta < 0)
            delta = std::max(delta, -press.gapBefore);
        std::int64_t trimIn = press.values.trimIn + source(delta);
        // The minimum length first, then the start of the media, so the trim in is never negative.
        // At speed 1, trim in 300 with a delta of -500 stops at 0 and returns -300.
        trimIn = std::min(trimIn, press.values.trimOut - source(kMinimumLength));
        trimIn = std::max<std::int64_t>(trimIn, 0);
        delta = std::int64_t((trimIn - press.values.trimIn) / speed);
        item->trimIn = trimIn;
        item->setTimeRange(press.values.start + delta, press.values.end, false);
        return delta;
    }
    if (!mainRow && delta >= 1 && press.gapAfter >= 0)
        delta = std::min(delta, press.gapAfter);
    std::int64_t trimOut = press.values.trimOut + source(delta);
    trimOut = std::min(trimOut, press.values.mediaLength);
    // Comes after the limit of the media's end, so the minimum length has the last word.
    trimOut = std::max(trimOut, press.values.trimIn + source(kMinimumLength));
    delta = std::int64_t((trimOut - press.values.trimOut) / speed);
    item->trimOut = trimOut;
    item->setTimeRange(press.values.start, press.values.end + delta, false);
    return delta;
}

// On the gapless main row the items before a moved left edge, or after a moved right edge, follow it.
void CTNTrackListWidget::shiftTrimNeighbours(CTNTrackWidget* row, std::int64_t shift)
{
    STrimPress& press = m_trimPress;
    // shift is the total since the press and neighbourShift the part already done: after 300, a
    // total of 450 moves the neighbours by 150 more, and a total of 0 takes them back by 450.
    const std::int64_t step = shift - press.neighbourShift;
    if (step == 0)
        return;
    if (m_trimLeftEdge)
        row->shiftClips(0, press.index - 1, step);
    else
        row->shiftClips(press.index + 1, row->getClipCount() - 1, step);
    press.neighbourShift = shift;
}

// Needs a pressed item; mouseReleaseEvent checks that before the call.
void CTNTrackListWidget::finishTrim(CTNTrackWidget* row)
{
    m_trimming = false;
    m_manager->m_trimInProgress = false;
    CTNClipData* item = m_pressedClip.data();
    item->trimming = false;
    row = item->ownerTrack ? item->ownerTrack.data() : row;
    const STrimPress& press = m_trimPress;
    // Both sets are taken before the view is put back below, which overwrites the values the drag
    // produced.
    const CTNCmdTrimClip::Values before = press.values;
    const CTNCmdTrimClip::Values after { item->trimIn, item->trimOut, item->inPoint, item->outPoint,
        item->mediaLength };
    // The command starts from the state of the press: the preview and the opened model go back.
    if (isGaplessRow(row) && item->isClip())
        shiftTrimNeighbours(row, 0);
    item->trimIn = before.trimIn;
    item->trimOut = before.trimOut;
    item->mediaLength = before.mediaLength;
    item->setTimeRange(before.start, before.end, false);
    resetModelAfterTrim(row, item);
    // The drag shifted the marks in the preview; they are refreshed only after the model has its
    // old trim again.
    item->refreshKeyframes();
    // A trim moves one edge, or both edges of a transition evenly, so an equal length means
    // nothing changed, as after a click on a handle.
    const bool changed = after.trimOut - after.trimIn != before.trimOut - before.trimIn;
    if (changed && m_dragClip) {
        const auto command = QSharedPointer<CTNCmdTrimClip>::create(
            this, m_dragClip, rowOfTrackWidget(row), row == m_frozenMainTrackWidget, m_trimLeftEdge, before, after);
        command->setBindingStep(trimBindingStep(*item));
        CTNCommandManager::instance()->execute(command);
    } else {
        emit clipTrimingFinished();
    }
    row->update();
}

// Changes neither view nor model itself: it checks the pressed item and leaves the cut to the
// command. The item must still be in the given row, because the command gets it by row and index.
void CTNTrackListWidget::split(CTNTrackWidget* row, std::int64_t time)
{
    CTNClipData* item = m_pressedClip.data();
    if (!row || !item || !item->isClip() || item->ownerTrack != row)
        return;
    if (item->kind == STNClipViewFields::kVideoClip && !item->getModelClip())
        return;
    // Both ends are excluded, so neither part is empty: an item from 1000 to 4000 can be split
    // from 1001 to 3999.
    if (time <= item->inPoint || time >= item->outPoint)
        return;
    const CTNCmdSpliteClip::Before before { item->trimIn, item->trimOut, item->inPoint, item->outPoint };
    const auto command = QSharedPointer<CTNCmdSpliteClip>::create(
        this, rowOfTrackWidget(row), row->indexOfClipData(item), row == m_frozenMainTrackWidget, time, before);
    command->setBindingStep(splitBindingStep());
    CTNCommandManager::instance()->execute(command);
}
