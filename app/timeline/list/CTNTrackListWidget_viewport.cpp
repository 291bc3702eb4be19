// The list as a scrolling view: the main row's frozen copy pinned at the edge the main row left
// by, far rows hidden, wheel turns with Control or Shift left to the timeline, the horizontal
// scroll fed into the editor state, and the main track's mute on both main rows.
#include "CTNTrackListWidget.h"

#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

bool holds(const CTNTrackWidget* row, CTNClipData* view)
{
    if (row->getSharedClipData(view))
        return true;
    for (const QSharedPointer<CTNClipData>& transition : row->transitionDatas())
        if (transition.data() == view)
            return true;
    return false;
}

// The view of `from` that stands for the same item in `to`: a clip by its index, a transition as
// the one after the clip of its left item's index.
CTNClipData* counterpartOf(CTNClipData* view, const CTNTrackWidget* from, const CTNTrackWidget* to)
{
    if (!view)
        return nullptr;
    if (from->getSharedClipData(view))
        return to->getClipDataByIndex(from->indexOfClipData(view));
    for (const QSharedPointer<CTNClipData>& transition : from->transitionDatas())
        if (transition.data() == view)
            return to->getTransitionAfterIndex(from->indexOfClipData(view->leftItem)).data();
    return nullptr;
}

} // namespace

void CTNTrackListWidget::onMainTrackPosChanged()
{
    // The copy is a child of the list, the main row of its viewport: the copy stays inside the
    // viewport, clear of the frame and the scroll bar.
    const QRect view = viewport()->geometry();
    const int y = m_mainTrackWidget->y();
    const int rowHeight = m_mainTrackWidget->height();
    const bool pinned = y <= 0 || y >= view.height() - rowHeight;
    if (pinned) {
        const int x = m_mainTrackWidget->x();
        m_frozenMainTrackWidget->setGeometry(view.x() + x, y <= 0 ? view.top() : view.bottom() + 1 - rowHeight,
            std::min(m_mainTrackWidget->width(), view.width() - x), rowHeight);
        m_frozenMainTrackWidget->setVisible(true);
        m_frozenMainTrackWidget->raise();
    } else {
        m_frozenMainTrackWidget->hide();
        m_frozenMainTrackWidget->move(0, height() + 10);
    }
    m_frozenMainTrackWidget->setPinnedShown(pinned);
    followSelectionToShownMainRow(pinned);
    if (pinned)
        m_frozenMainTrackWidget->update();
}

// The selected main-row item moves to whichever of the two main rows the user sees.
void CTNTrackListWidget::followSelectionToShownMainRow(bool pinned)
{
    CTNTrackWidget* hidden = pinned ? m_mainTrackWidget : m_frozenMainTrackWidget;
    CTNTrackWidget* shown = pinned ? m_frozenMainTrackWidget : m_mainTrackWidget;
    CTNClipData* selected = m_manager->getSelectedClipData(m_currentTrackWidget.data());
    if (!selected || !holds(hidden, selected))
        return;
    // Every selected view of the hidden widget goes over, in its place in the selection; those of
    // the other rows stay, so that a whole selection lives through a scroll.
    const QList<CTNClipData*> selection = m_manager->selection();
    m_manager->clearSelection();
    for (CTNClipData* view : selection)
        if (CTNClipData* kept = holds(hidden, view) ? counterpartOf(view, hidden, shown) : view)
            m_manager->addSelectedClipData(kept);
    m_currentTrackWidget = shown;
    if (!pinned) {
        shown->setHighlighted(true);
        shown->update();
    }
}

void CTNTrackListWidget::onVerScrollBarChanged()
{
    const int listTop = y();
    for (int row = 0; row < count(); ++row) {
        CTNTrackWidget* widget = rowWidget(row);
        if (!widget || widget->getClipCount() == 0)
            continue;
        const int top = widget->y();
        const int rowHeight = widget->height();
        const bool far = top + 2 * rowHeight < listTop || top > listTop + height() + rowHeight;
        if (far == widget->isVisible())
            widget->setVisible(!far);
    }
    onMainTrackPosChanged();
}

void CTNTrackListWidget::wheelEvent(QWheelEvent* event)
{
    // Read now: a key release X11 lost would leave the event's own modifiers stale.
    const Qt::KeyboardModifiers modifiers = QApplication::queryKeyboardModifiers();
    if (modifiers == Qt::ControlModifier || modifiers == Qt::ShiftModifier) {
        event->ignore();
        return;
    }
    QListWidget::wheelEvent(event);
}

void CTNTrackListWidget::leaveEvent(QEvent* event)
{
    QListWidget::leaveEvent(event);
    emit hidePreviewLineAndSeekOldTime();
}

bool CTNTrackListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frozenMainTrackWidget && event->type() == QEvent::Wheel)
        wheelEvent(static_cast<QWheelEvent*>(event));
    return QListWidget::eventFilter(watched, event);
}

void CTNTrackListWidget::setHorizontalOffset(int value)
{
    m_manager->m_scrollValue = value;
    m_manager->updateVisibleRange(m_mainTrackWidget, false);
    refreshAllRowIcons(false);
}

void CTNTrackListWidget::onMuteClicked(bool mute)
{
    if (CTNTrack* track = m_mainTrackWidget->getTrack())
        track->setVolume(mute ? 0.0f : 1.0f);
    m_mainTrackWidget->setClipsMuted(mute);
    m_frozenMainTrackWidget->setClipsMuted(mute);
}
