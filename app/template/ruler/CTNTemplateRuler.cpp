/*
 * Draws template mode's time ruler and moves the trim marker along it. m_scale, in pixels per
 * millisecond, links positions and times; setScale and setDuration set the length and rebuild the
 * ticks that paintEvent draws. The marker's mouse events come in through an event filter:
 * pressMarker notes the start, dragMarker moves the marker and reports its position, and
 * releaseMarker reports the last one. Pressing or dragging on the ruler itself asks for the needle
 * instead, and a release beside the marker centres the marker there.
 */
#include "CTNTemplateRuler.h"

#include "CTNClipTrimHoverWidget.h"
#include "CTNTemplateWidgetManager.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMarkerHeight = 14;
constexpr int kLabelledTickLength = 10;
constexpr int kPlainTickLength = 6;
constexpr double kLabelPointSize = 9.0;
constexpr int kFrameRate = 30;

} // namespace

CTNTemplateRuler::CTNTemplateRuler(QWidget* parent)
    : CTNClipMonitorRuler(parent)
    , m_trimMarker(new CTNClipTrimHoverWidget(this))
{
    setObjectName(QStringLiteral("CTNTemplateRuler"));
    m_trimMarker->hide();
    // The marker is a child widget and gets the mouse events over it first; the filter lets the
    // ruler handle them.
    m_trimMarker->installEventFilter(this);
}

CTNTemplateRuler::~CTNTemplateRuler() = default;

QWidget* CTNTemplateRuler::trimMarker() const
{
    return m_trimMarker;
}

// The marker sits on the ruler's bottom edge. Its y is worked out anew on each call, which is why
// callers that changed only its size or visibility pass its own x back in.
void CTNTemplateRuler::placeMarker(int x)
{
    m_trimMarker->move(x, height() - m_trimMarker->height());
}

void CTNTemplateRuler::reset()
{
    m_duration = 0;
    m_clipHolderDuration = 0;
    m_rulerWidth = -1;
    m_labelFrameStep = 15;
    m_tickSpacing = 100;
    m_labelMode = 15;
    m_scale = 1.0;
    placeMarker(0);
}

void CTNTemplateRuler::setClipHolderDuration(std::int64_t milliseconds)
{
    m_clipHolderDuration = milliseconds;
    m_trimMarker->setDuration(milliseconds);
    // A holder of 2000 ms at 0.05 pixels per millisecond makes the marker 100 pixels long.
    m_trimMarker->resize(int(double(milliseconds) * m_scale), kMarkerHeight);
    m_trimMarker->show();
    placeMarker(m_trimMarker->x());
}

void CTNTemplateRuler::setTrimMarkerVisible(bool visible)
{
    m_trimMarker->setVisible(visible);
    placeMarker(m_trimMarker->x());
}

void CTNTemplateRuler::moveTrimMarkerToTime(std::int64_t milliseconds)
{
    placeMarker(int(double(milliseconds) * m_scale));
}

void CTNTemplateRuler::setVisibleRightEdge(QPoint, QPoint right)
{
    m_visibleRightEdge = right;
}

// This and the next two setters only store their value; the ticks follow at the next setScale or
// setDuration. setScale brings its own spacing and label mode and so replaces those set here.
void CTNTemplateRuler::setTickSpacing(int pixels)
{
    m_tickSpacing = pixels;
}

void CTNTemplateRuler::setLabelFrameStep(int frames)
{
    m_labelFrameStep = frames;
}

void CTNTemplateRuler::setLabelMode(int frames)
{
    m_labelMode = frames;
}

void CTNTemplateRuler::setTicksAtBottom(bool atBottom)
{
    m_ticksAtBottom = atBottom;
    update();
}

void CTNTemplateRuler::forgetRemainders()
{
    m_pixelRemainders.clear();
    m_timeRemainders.clear();
}

// The remainders were measured at the old scale and mean nothing at a new one. Setting the same
// scale again keeps them.
void CTNTemplateRuler::setPixelsPerMs(double scale)
{
    if (scale != m_scale) {
        m_scale = scale;
        forgetRemainders();
    }
}

void CTNTemplateRuler::setScale(std::int64_t duration, int labelMode, int tickSpacing, double scale)
{
    // The length is cut to whole frames at 30 per second: 1050 ms is 31.5 frames, so 31 count and
    // the length becomes 1033 ms. Below one frame, 20 ms for instance, it becomes 0.
    m_duration = std::int64_t(std::floor(double(duration) * kFrameRate / 1000.0) * 1000.0 / kFrameRate);
    m_labelMode = labelMode;
    m_tickSpacing = tickSpacing;
    setPixelsPerMs(scale);
    // A template shorter than a frame has nothing to mark.
    m_rulerWidth = m_duration > 0 ? width() : -1;
    rebuildTicks();
    update();
}

// Unlike setScale, which takes the widget's width as it is, this keeps the length as given and
// resizes the widget to it: 10000 ms at 0.1 pixels per millisecond gives 1000 pixels.
void CTNTemplateRuler::setDuration(std::int64_t milliseconds)
{
    m_duration = milliseconds;
    m_rulerWidth = std::int64_t(double(milliseconds) * m_scale);
    resize(int(m_rulerWidth), height());
    m_trimMarker->setDuration(m_clipHolderDuration);
    m_trimMarker->resize(int(double(m_clipHolderDuration) * m_scale), kMarkerHeight);
    m_trimMarker->show();
    placeMarker(m_trimMarker->x());
    rebuildTicks();
    update();
}

// Rounding down to whole milliseconds loses a fraction, which is kept under the resulting time so
// that timeToPosition can return to the same pixel. At scale 0.3, pixel 100 is 333.33 ms: the
// result is 333 and about 0.33 is stored. Going back, 333.33 * 0.3 gives pixel 100 again, where
// 333 alone would give 99.
std::int64_t CTNTemplateRuler::localPositionToTime(int x)
{
    // Written as a negation so that a scale that is not a number is turned away along with zero
    // and negative ones.
    if (!(m_scale > 0))
        return 0;
    const double value = (double(x) + double(m_pixelRemainders.value(x, 0.0f))) / m_scale;
    const double time = std::floor(value);
    const float fraction = float(value - time);
    if (fraction > 0)
        m_timeRemainders[int(time)] = fraction;
    return std::int64_t(time);
}

int CTNTemplateRuler::timeToPosition(std::int64_t milliseconds)
{
    const double value = (double(milliseconds) + double(m_timeRemainders.value(int(milliseconds), 0.0f))) * m_scale;
    const double pixel = std::floor(value);
    const float fraction = float(value - pixel);
    if (fraction > 0)
        m_pixelRemainders[int(pixel)] = fraction;
    // The result is a screen position, which positionToTime takes back; localPositionToTime works
    // in the ruler's own coordinates.
    return mapToGlobal(QPoint(int(pixel), 0)).x();
}

std::int64_t CTNTemplateRuler::positionToTime(int globalX)
{
    return localPositionToTime(mapFromGlobal(QPoint(globalX, 0)).x());
}

void CTNTemplateRuler::rebuildTicks()
{
    m_ticks = TNRulerTicks(m_rulerWidth, m_tickSpacing, m_labelMode, m_labelFrameStep);
}

bool CTNTemplateRuler::markerMovable() const
{
    // A marker as long as the ruler or longer has no room to move.
    return m_clipHolderDuration < m_duration;
}

void CTNTemplateRuler::emitMarkerPosition(bool released)
{
    const QRect marker = m_trimMarker->geometry();
    emit signal_posChanged(marker.topLeft(), marker.topRight(), localPositionToTime(marker.x()), released);
}

void CTNTemplateRuler::askForNeedle(const QMouseEvent& event)
{
    // During a drag the cursor can leave the ruler, so x = -20 asks for the needle at 0.
    const int x = std::clamp(event.pos().x(), 0, width());
    emit changeNeedlePos(mapToGlobal(QPoint(x, 0)).x());
}

void CTNTemplateRuler::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        askForNeedle(*event);
    CTNClipMonitorRuler::mousePressEvent(event);
}

void CTNTemplateRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        askForNeedle(*event);
    CTNClipMonitorRuler::mouseMoveEvent(event);
}

void CTNTemplateRuler::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_trimMarker->isHidden() && !m_trimMarker->geometry().contains(event->pos())) {
        if (!markerMovable()) {
            event->ignore();
            return;
        }
        const int markerWidth = m_trimMarker->width();
        // The marker is centred on the cursor, then kept within the ruler: 100 wide on a ruler of
        // 1000, a release at 980 gives 930, which is pulled back to 900.
        int x = std::max(0, event->pos().x() - markerWidth / 2);
        if (x + markerWidth > width())
            x = width() - markerWidth;
        placeMarker(x);
        emitMarkerPosition(true);
    }
    CTNClipMonitorRuler::mouseReleaseEvent(event);
}

bool CTNTemplateRuler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_trimMarker)
        return CTNClipMonitorRuler::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressMarker(*static_cast<const QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        // Moves without a press are left to the marker itself.
        if (!m_dragging)
            return false;
        dragMarker(*static_cast<const QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        // The drag may already have ended in dragMarker because the marker can't move; then no
        // position is reported.
        if (m_dragging)
            releaseMarker();
        return true;
    default:
        return CTNClipMonitorRuler::eventFilter(watched, event);
    }
}

void CTNTemplateRuler::pressMarker(const QMouseEvent& event)
{
    // The press point is kept in ruler coordinates, since the marker moves under the cursor during
    // the drag. The pins and the last position are relative to the marker.
    m_pressPoint = m_trimMarker->mapTo(this, event.pos());
    m_leftPin = m_rightPin = m_lastPosition = event.pos();
    m_markerXAtPress = m_trimMarker->x();
    m_dragging = true;
}

// Holds the cursor over one spot of the marker while the marker is at the edge of the visible
// area. The first call fixes the spot and later ones reuse it until the pin is released. The last
// position is set to the spot too, so the direction of the next move is measured from where the
// cursor was put.
void CTNTemplateRuler::pinCursor(QPoint* pin, bool* pinned, const QPoint& at)
{
    if (!*pinned)
        *pin = at;
    *pinned = true;
    QCursor::setPos(m_trimMarker->mapToGlobal(*pin));
    m_lastPosition = *pin;
}

void CTNTemplateRuler::dragMarker(const QMouseEvent& event)
{
    if (!markerMovable()) {
        m_dragging = false;
        return;
    }
    const QPoint inRuler = m_trimMarker->mapTo(this, event.pos());
    // A small shake during a click must not shift the marker.
    if ((inRuler - m_pressPoint).manhattanLength() < QApplication::startDragDistance()) {
        m_lastPosition = event.pos();
        return;
    }
    const QWidget* visibleArea = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    // The direction decides which edge matters, and moving away from an edge releases its pin.
    if (event.pos().x() < m_lastPosition.x()) {
        m_rightPinned = false;
        if (visibleArea && m_trimMarker->mapTo(visibleArea, QPoint(0, 0)).x() <= 0)
            pinCursor(&m_leftPin, &m_leftPinned, event.pos());
    } else {
        m_leftPinned = false;
        if (event.pos().x() > m_lastPosition.x()) {
            // Both sides are compared in ruler coordinates, so setVisibleRightEdge must be given
            // its right point in them.
            if (m_trimMarker->geometry().right() >= m_visibleRightEdge.x())
                pinCursor(&m_rightPin, &m_rightPinned, event.pos());
        } else {
            m_rightPinned = false;
        }
    }
    const int markerWidth = m_trimMarker->width();
    // The marker moves by the cursor's distance from the press: pressed at 80 with the marker at
    // 50, a cursor at 120 puts it at 90.
    int x = m_markerXAtPress + inRuler.x() - m_pressPoint.x();
    if (x <= 0)
        x = 0;
    if (x + markerWidth >= width())
        x = width() - markerWidth;
    placeMarker(x);
    emitMarkerPosition(false);
    // A pinned cursor has had its last position set by pinCursor, and that must stand.
    if (!m_leftPinned && !m_rightPinned)
        m_lastPosition = event.pos();
}

void CTNTemplateRuler::releaseMarker()
{
    emitMarkerPosition(true);
    m_dragging = false;
    m_leftPinned = false;
    m_rightPinned = false;
}

void CTNTemplateRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(QStringLiteral("#1B1B1C")));
    QFont font = painter.font();
    // Dividing by the display scale offsets the enlargement: 9 points at scale 1 become 6 at 1.5.
    font.setPointSizeF(kLabelPointSize / CTNTemplateWidgetManager::instance()->getDisplayScale());
    painter.setFont(font);
    const QColor labelled(QStringLiteral("#6D6D6D"));
    const QColor plain(QStringLiteral("#474747"));
    const int h = height();
    for (const STNRulerTick& tick : m_ticks) {
        const int length = tick.labelled ? kLabelledTickLength : kPlainTickLength;
        painter.setPen(QPen(tick.labelled ? labelled : plain, 0.5));
        if (m_ticksAtBottom)
            painter.drawLine(tick.x, h - length, tick.x, h);
        else
            painter.drawLine(tick.x, 0, tick.x, length);
        if (tick.labelled)
            painter.drawText(QPointF(tick.x + 1, m_ticksAtBottom ? 12 : h * 0.5 + 12), tick.label);
    }
}
