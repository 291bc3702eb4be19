/*
 * Moves the needle over the template timeline, whether by a click, a drag or a given time, and
 * keeps m_currentTime in step with it. The ruler converts between milliseconds and global x
 * coordinates, so positions are mapped out of widget_timeline before they go to it and back
 * afterwards. Clicks and drags also seek the engine and tell the player; the by-time path just
 * moves the needle and scrolls it into view.
 */
#include "CTNTemplateTimeLineWidget.h"

#include "CTNEngineManager.h"
#include "CTNScrollareHoverScrollbar.h"
#include "CTNTemplateNeedle.h"
#include "CTNTemplateRuler.h"
#include "CTNTemplateTimeLineWidgetForm_p.h"
#include "CTNTemplateWidgetManager.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// The needle's line lies at its middle.
constexpr int kNeedleHalf = 5;
constexpr int kNeedleTop = 4;

} // namespace

void CTNTemplateTimeLineWidget::seekTemplateTimeline(std::int64_t timeUs)
{
    if (CTNTimeline* timeline = templateTimeline())
        CTNEngineManager::instance()->seekTimeline(timeline, timeUs, 0, 16);
}

// Returns the x of the needle's line in widget_timeline; the needle widget itself starts 5 pixels
// further left.
int CTNTemplateTimeLineWidget::moveNeedleToTime(std::int64_t milliseconds)
{
    const int x = m_ui->widget_timeline->mapFromGlobal(QPoint(m_ui->ruler->timeToPosition(milliseconds), 0)).x();
    m_needle->move(x - kNeedleHalf, kNeedleTop);
    return x;
}

// Does nothing while the position is inside the view. When a drag passes the needle's left edge,
// the line ends exactly on the view's border: with a width of 800 and the bar at 100, an edge at
// -20 scrolls to 85 and one at 810 scrolls to 115. The result is held within the bar's range.
void CTNTemplateTimeLineWidget::scrollBy(int viewportX)
{
    const int width = m_ui->scrollArea_timeline->width();
    const int value = m_hScrollBar->value();
    if (viewportX < -(kNeedleHalf - 1))
        m_hScrollBar->setValue(std::max(0, value + viewportX + kNeedleHalf));
    else if (viewportX + kNeedleHalf >= width)
        m_hScrollBar->setValue(std::min(m_hScrollBar->maximum(), value + viewportX - width + kNeedleHalf));
}

void CTNTemplateTimeLineWidget::ensureNeedleVisible(int x)
{
    scrollBy(m_ui->widget_timeline->mapTo(m_ui->scrollArea_timeline->viewport(), QPoint(x, 0)).x());
}

// pos is a global x. The needle is placed from the time the ruler makes of it, so needle,
// m_currentTime and the engine agree on one value.
void CTNTemplateTimeLineWidget::on_changeNeedlePos(int pos)
{
    m_currentTime = m_ui->ruler->positionToTime(pos);
    moveNeedleToTime(m_currentTime);
    seekTemplateTimeline(m_currentTime * 1000);
    emit CTNTemplateWidgetManager::instance()->signal_updatePlayerCurTime(templateTimeline(), m_currentTime * 1000);
}

void CTNTemplateTimeLineWidget::on_changeNeedlePosByTime(int64_t curTime)
{
    m_currentTime = curTime;
    ensureNeedleVisible(moveNeedleToTime(m_currentTime));
}

// Needle events that were handled stop here. Those of widget_3 are merely watched and still go on
// to it.
bool CTNTemplateTimeLineWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_needle)
        return needleEvent(event) || QFrame::eventFilter(watched, event);
    if (watched == m_ui->widget_3) {
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool held = event->type() == QEvent::MouseMove
            && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton);
        // Both cases are mouse events, which is what makes the cast valid.
        if (press || held)
            clickAboveRuler(static_cast<QMouseEvent*>(event)->pos());
    }
    return QFrame::eventFilter(watched, event);
}

// A drag that leaves the strip sticks to its nearer end. The ruler's own signal is sent, so a
// click here takes the same path as one on the ruler.
void CTNTemplateTimeLineWidget::clickAboveRuler(const QPoint& at)
{
    const int x = std::clamp(at.x(), 0, m_ui->widget_3->width());
    emit m_ui->ruler->changeNeedlePos(m_ui->widget_3->mapToGlobal(QPoint(x, 0)).x());
}

bool CTNTemplateTimeLineWidget::needleEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        pressNeedle(mouse->globalPos(), mouse->pos());
        return true;
    }
    case QEvent::MouseMove:
        // Moves without a press before them are left to the needle's normal handling.
        if (!m_needleDragging)
            return false;
        dragNeedle(static_cast<QMouseEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_needleDragging)
            return false;
        releaseNeedle();
        return true;
    default:
        return false;
    }
}

void CTNTemplateTimeLineWidget::pressNeedle(const QPoint& cursor, const QPoint& inNeedle)
{
    m_needleDragging = true;
    // Kept in timeline coordinates and not global ones, so scrolling during the drag counts as
    // travel. m_cursorAnchor is in the needle's own coordinates and serves to tell the direction
    // of a move.
    m_needlePressPos = m_ui->widget_timeline->mapFromGlobal(cursor);
    m_needleStartX = m_needle->x();
    m_cursorAnchor = inNeedle;
    emit m_needle->signalNeedleMouseisPressed(true);
}

void CTNTemplateTimeLineWidget::dragNeedle(const QPoint& cursor)
{
    QWidget* timeline = m_ui->widget_timeline;
    QWidget* viewport = m_ui->scrollArea_timeline->viewport();
    if ((timeline->mapFromGlobal(cursor) - m_needlePressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // Reads the live cursor, for use after setPos has moved it away from where the event was.
    const auto needleX = [&] {
        return std::clamp(timeline->mapFromGlobal(QCursor::pos()).x() + m_needleStartX - m_needlePressPos.x(),
            -kNeedleHalf, timeline->width() - kNeedleHalf);
    };
    // The needle's start plus the cursor's travel: a needle at 195 pressed at 200 and dragged to
    // 260 goes to 255. The limits let the line, 5 pixels further right, run from 0 to the full
    // width.
    int d = std::clamp(timeline->mapFromGlobal(cursor).x() + m_needleStartX - m_needlePressPos.x(), -kNeedleHalf,
        timeline->width() - kNeedleHalf);
    int e = timeline->mapTo(viewport, QPoint(d, 0)).x();
    const int width = viewport->width();
    const QPoint inNeedle = m_needle->mapFromGlobal(cursor);
    bool scroll = false;
    // The needle has not followed this event yet, so a cursor left of the anchor means a move to
    // the left.
    if (inNeedle.x() < m_cursorAnchor.x()) {
        m_rightEdgeReached = false;
        if (e == -kNeedleHalf && !m_leftEdgeReached) {
            // On reaching the edge the anchor is put one pixel right of the cursor, so the
            // cursor's present spot counts as further left. The flag keeps this from being
            // repeated until a move the other way clears it; the right edge mirrors it.
            m_cursorAnchor = inNeedle + QPoint(1, 0);
            m_leftEdgeReached = true;
        }
        scroll = e < -kNeedleHalf;
    } else {
        m_leftEdgeReached = false;
        if (e + kNeedleHalf == width && !m_rightEdgeReached) {
            m_cursorAnchor = inNeedle - QPoint(1, 0);
            m_rightEdgeReached = true;
        }
        scroll = e + kNeedleHalf > width;
    }
    if (scroll) {
        // The cursor stays at the edge and the view moves under it.
        QCursor::setPos(m_needle->mapToGlobal(m_cursorAnchor));
        // The values above belong to the event's cursor position, which setPos has just replaced.
        d = needleX();
        e = timeline->mapTo(viewport, QPoint(d, 0)).x();
        scrollBy(e);
    }
    // d is the needle's left edge; adding half its width gives the line, whose time is wanted.
    const std::int64_t time = m_ui->ruler->positionToTime(timeline->mapToGlobal(QPoint(d + kNeedleHalf, 0)).x());
    m_currentTime = time;
    moveNeedleToTime(time);
    seekTemplateTimeline(time * 1000);
    emit CTNTemplateWidgetManager::instance()->signal_updatePlayerCurTime(templateTimeline(), time * 1000);
}

void CTNTemplateTimeLineWidget::releaseNeedle()
{
    emit m_needle->needleMoveStop();
    emit m_needle->signalNeedleMouseisPressed(false);
    m_needleDragging = false;
}
