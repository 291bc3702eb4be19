/*
 * Draws the play head, turns mouse drags into seek positions for its parent, and relays
 * drag-and-drop events to the rows beneath it. Whether it reacts to the mouse, and its grey look,
 * come from the shared editor state, read afresh on each event. For drops it builds new events in
 * the viewport's coordinates, and m_dragOverRows records whether the rows have taken an enter that
 * still needs a leave or a drop. Nothing is relayed until setDropArea has been called.
 */
#include "CTNTimelineNeedle.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "TNTimeUnits.h"

#include <QDragMoveEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

QPixmap headPicture(const char* path, int width)
{
    return QPixmap(QLatin1String(path)).scaled(width, 12, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool tracksEmpty()
{
    return CTNTimelineWidgetManager::getInstance()->isAllTracksEmpty();
}

// The end of the content, where the needle stops on the right.
qint64 contentEndMs()
{
    // Without a bridge or a timeline the end counts as 0, which holds a dragged needle at the
    // start.
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QSharedPointer<CTNTimeline> timeline = bridge ? bridge->getMainTimeline() : nullptr;
    return timeline ? tnUsToMs(timeline->getMaxOutPointExceptBackgroundTrack()) : 0;
}

} // namespace

CTNTimelineNeedle::CTNTimelineNeedle(QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(10);
    m_headPixmap = headPicture(":/res/images/timeline/timelineNeedleHead.png", 10);
    m_headHeight = m_headPixmap.height();
    // A left edge at 95 puts the line at x = 100.
    move(95, 32);
    setAcceptDrops(true);
}

void CTNTimelineNeedle::setNeedleHeight(int height)
{
    m_height = height - 30;
    setFixedHeight(m_height);
    // The line starts below the head and stops one head height above the bottom: with a 12 px
    // head, a given height of 330 makes the widget 300 high and the line run from 12 to 288.
    m_line = QLine(5, m_headHeight, 5, m_height - m_headHeight);
    update();
}

void CTNTimelineNeedle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing);
    // The empty state comes before the snap state, so an empty timeline shows the grey needle even
    // while m_attract is set.
    const bool disabled = tracksEmpty();
    QColor colour = Qt::white;
    if (disabled) {
        colour = QColor(50, 50, 50);
        m_headPixmap = headPicture(":/res/images/timeline/timelineNeedleHead_disable.png", 9);
    } else if (m_attract) {
        colour = QColor(72, 72, 216);
        m_headPixmap = headPicture(":/res/images/timeline/sliderHand_attract.png", 10);
    } else {
        m_headPixmap = headPicture(":/res/images/timeline/timelineNeedleHead.png", 10);
    }
    painter.setPen(QPen(colour, 2.0));
    painter.drawLine(m_line);
    painter.drawPixmap(QRect(0, 0, 10, m_headHeight), m_headPixmap);
}

void CTNTimelineNeedle::mousePressEvent(QMouseEvent* event)
{
    if (!tracksEmpty() && (event->buttons() & Qt::LeftButton))
        emit signalNeedleMouseisPressed(true);
}

void CTNTimelineNeedle::mouseMoveEvent(QMouseEvent* event)
{
    if (tracksEmpty() || !(event->buttons() & Qt::LeftButton))
        return;
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    // The position is taken in the parent's coordinates because the needle moves under the pointer
    // during the drag, which shifts its own.
    int x = mapToParent(event->pos()).x();
    x = qMax(x, state->getOrigin() - 5);
    // The right limit is applied last, so it wins if the two limits cross.
    x = qMin(x, state->timeToX(contentEndMs()));
    move(x - 5, y());
    emit needlePosChanged(x);
}

void CTNTimelineNeedle::mouseReleaseEvent(QMouseEvent* event)
{
    if (tracksEmpty())
        return;
    // The stop is emitted before the release, so a listener handling it still counts the needle as
    // pressed.
    emit needleMoveStop();
    emit signalNeedleMouseisPressed(false);
    QWidget::mouseReleaseEvent(event);
}

void CTNTimelineNeedle::setDropArea(QWidget* viewport, std::function<void(QEvent*)> deliver)
{
    // Held in a QPointer, which turns null when the viewport is destroyed; the relaying methods
    // test it before calling deliver.
    m_dropViewport = viewport;
    m_deliverDrop = std::move(deliver);
}

template <typename Event> void CTNTimelineNeedle::passEvent(Event& passed, QDropEvent* event)
{
    // A newly built event has its own defaults, so the action and the accepted state are copied in
    // before delivery and the rows' answer is copied back after it. That answer is what Qt then
    // reports to the drag's source.
    passed.setDropAction(event->dropAction());
    passed.setAccepted(event->isAccepted());
    m_deliverDrop(&passed);
    event->setDropAction(passed.dropAction());
    event->setAccepted(passed.isAccepted());
}

void CTNTimelineNeedle::leaveDropArea()
{
    if (!m_dragOverRows)
        return;
    // Cleared before the delivery, so the rows get one leave for each enter they took, even if
    // handling it leads back here.
    m_dragOverRows = false;
    QDragLeaveEvent leave;
    if (m_dropViewport && m_deliverDrop)
        m_deliverDrop(&leave);
}

void CTNTimelineNeedle::passDrag(QDragMoveEvent* event)
{
    const QPoint at = m_dropViewport ? m_dropViewport->mapFromGlobal(mapToGlobal(event->pos())) : QPoint();
    const bool overRows
        = m_dropViewport && m_deliverDrop && m_dropViewport->isVisible() && m_dropViewport->rect().contains(at);
    if (!overRows) {
        leaveDropArea();
        event->ignore();
        return;
    }
    if (!m_dragOverRows) {
        QDragEnterEvent enter(
            at, event->possibleActions(), event->mimeData(), event->mouseButtons(), event->keyboardModifiers());
        // The enter is offered as refused, so the rows have to accept it explicitly. If they
        // don't, m_dragOverRows stays false and the next move offers an enter again.
        event->ignore();
        passEvent(enter, event);
        if (!event->isAccepted())
            return;
        m_dragOverRows = true;
    }
    // As the window system's moves come: taken as the one before was, unless the rows say.
    QDragMoveEvent move(
        at, event->possibleActions(), event->mimeData(), event->mouseButtons(), event->keyboardModifiers());
    passEvent(move, event);
}

// Taken whatever lies under it: Qt gives a drag's moves only to a widget that took its enter, and
// the move that always follows says whether the rows take it.
void CTNTimelineNeedle::dragEnterEvent(QDragEnterEvent* event)
{
    // Each drag starts outside the rows, so its first move over them sends them an enter before
    // any move.
    m_dragOverRows = false;
    event->acceptProposedAction();
}

void CTNTimelineNeedle::dragMoveEvent(QDragMoveEvent* event)
{
    passDrag(event);
}

void CTNTimelineNeedle::dragLeaveEvent(QDragLeaveEvent*)
{
    leaveDropArea();
}

void CTNTimelineNeedle::dropEvent(QDropEvent* event)
{
    // The drop goes on only if the rows took the enter and their viewport still exists.
    if (!m_dragOverRows || !m_dropViewport) {
        event->ignore();
        return;
    }
    m_dragOverRows = false;
    QDropEvent drop(m_dropViewport->mapFromGlobal(mapToGlobal(event->pos())), event->possibleActions(),
        event->mimeData(), event->mouseButtons(), event->keyboardModifiers());
    passEvent(drop, event);
}
