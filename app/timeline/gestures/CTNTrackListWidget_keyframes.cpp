// Dragging the selected keyframes of an item: each step moves them in the effects when every one
// lands on a free time inside the item, the release records one keyframe command.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNCmdKeyFrame.h"
#include "CTNCommandManager.h"
#include "CTNReminderWidget.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// The selected keyframes in the order that lets each move without landing on one yet to move.
QList<int> moveOrder(const QList<std::int64_t>& keys, std::int64_t offset)
{
    QList<int> order;
    for (int index = 0; index < keys.size(); ++index)
        order.append(index);
    // All keyframes move by the same offset, so starting at the end they move towards is enough.
    // With keys 100 and 200 and offset 100, 200 goes to 300 first; the other way round, 100 would
    // land on the 200 still there.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return offset > 0 ? keys.at(a) > keys.at(b) : keys.at(a) < keys.at(b);
    });
    return order;
}

// Moves from draggedKeyframes, where they are now, to the new times. Both lists and
// selectedKeyframes must match index by index. The value is looked up by selectedKeyframes, the
// times at the press, since that is the key the clip's map is read with during the drag.
void moveSelection(CTNClipData& clip, const QList<std::int64_t>& to)
{
    const std::int64_t offset = to.isEmpty() ? 0 : to.first() - clip.draggedKeyframes.first();
    for (int index : moveOrder(clip.draggedKeyframes, offset))
        clip.moveKeyframe(clip.draggedKeyframes.at(index), to.at(index),
            clip.keyframes.value(clip.selectedKeyframes.at(index)));
    clip.draggedKeyframes = to;
}

} // namespace

void CTNTrackListWidget::pressKeyframe(std::int64_t key, CTNClipData* clip)
{
    CTNTrackWidget* row = clip->ownerTrack.data();
    clip->isValid = true;
    // The state before this drag, also when it moves keyframes selected by an earlier press: an
    // older record would undo more than the drag.
    if (row)
        copy(row, *clip, &m_copyData);
    // Pressing a keyframe that is already selected keeps the whole selection, so that several can
    // be dragged together.
    if (clip->selectedKeyframes.contains(key)) {
        m_keyframeUnderMouse = key;
        if (row)
            row->update();
        return;
    }
    const bool shift = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
    if (!shift) {
        clip->selectedKeyframes.clear();
        clip->draggedKeyframes.clear();
    }
    // Appended to both lists together, to keep their indexes matched.
    clip->selectedKeyframes.append(key);
    clip->draggedKeyframes.append(key);
    m_keyframeUnderMouse = key;
    if (row)
        row->update();
    setCursor(Qt::ClosedHandCursor);
}

void CTNTrackListWidget::dragKeyframes(int x, CTNClipData* clip)
{
    CTNTrackWidget* row = clip ? clip->ownerTrack.data() : nullptr;
    if (!row || clip->draggedKeyframes.isEmpty())
        return;
    const std::int64_t time = m_manager->rowXToTime(row->mapFrom(this, QPoint(x, 0)).x());
    // Keyframe times count from the item's start in units 1000 times finer than row times: row
    // time 2500 in an item starting at 2000 gives 500000.
    const std::int64_t underMouse = (time - clip->inPoint) * 1000;
    const std::int64_t offset = underMouse - m_keyframeUnderMouse;
    clip->isValid = true;
    if (offset == 0)
        return;
    const std::int64_t end = clip->length() * 1000;
    QList<std::int64_t> moved;
    for (std::int64_t key : qAsConst(clip->draggedKeyframes)) {
        const std::int64_t next = key + offset;
        // A time held by a selected keyframe does not count as taken, because that keyframe moves
        // along.
        const bool taken = clip->keyframes.contains(next) && !clip->selectedKeyframes.contains(next);
        // One keyframe that cannot go stops the whole step, before any has moved. The end itself
        // is excluded. isValid stays false until a later step succeeds or the mouse returns to the
        // last position.
        if (next < 0 || next >= end || taken) {
            clip->isValid = false;
            row->update();
            return;
        }
        moved.append(next);
    }
    moveSelection(*clip, moved);
    m_keyframeUnderMouse = underMouse;
    row->update();
}

void CTNTrackListWidget::releaseKeyframes(int x, CTNClipData* clip)
{
    CTNTrackWidget* row = clip ? clip->ownerTrack.data() : nullptr;
    if (!row)
        return;
    emit signalChagngeNeedle(clip->inPoint * 1000 + m_keyframeUnderMouse);
    const bool moved = clip->draggedKeyframes != clip->selectedKeyframes;
    if (x == m_pressPos.x() || !moved) {
        row->update();
        return;
    }
    // Only the last step counts: if it was refused, the keyframes go back to their times at the
    // press, even if earlier steps had moved them.
    const bool refused = !clip->isValid;
    if (refused) {
        showReminder(tr("add keyframe failed!"), this);
        moveSelection(*clip, clip->selectedKeyframes);
    }
    clip->refreshKeyframes();
    // Both lists must be equal again before the next drag, as their difference is what shows that
    // something moved.
    clip->selectedKeyframes = clip->draggedKeyframes;
    row->update();
    clip->isValid = true;
    emit m_manager->signalClipClicked(clip);
    STNCopyData after;
    if (refused || !copy(row, *clip, &after))
        return;
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdKeyFrame>::create(
        this, rowOfTrackWidget(row), row->indexOfClipData(clip), row == m_frozenMainTrackWidget, m_copyData, after));
}
