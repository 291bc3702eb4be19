/*
 * Draws the selection frame of an object on the picture and translates drags into absolute scale,
 * rotation and position reports. The press decides between scaling, rotating and moving, the moves
 * follow that choice, and the release ends it. m_size is the frame as shown, while m_unscaledSize
 * is the same object at scale 1 and serves as the yardstick for scaling; setItemRect refreshes
 * both together. Double clicks are matched against the text outlines instead.
 */
#include "CTNGraphicsRectItem.h"

#include "CTNEditPanelWidgetManager.h"
#include "CTNPlayerWidgetManager.h"
#include "TNHandleRectItem.h"
#include "TNOverlayRotation_p.h"

#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {

constexpr int kHandleSide = 20;
constexpr float kSmallestScale = 0.01f;

} // namespace

// Until setItemRect supplies a scale, the given size counts as the size at scale 1.
CTNGraphicsRectItem::CTNGraphicsRectItem(void* data, const QSizeF& size, double x, double y)
    : m_data(data)
    , m_size(size)
    , m_unscaledSize(size)
    , m_rotateHandle(new TNHandleRectItem(this, TNHandleRectItem::kRotate, kHandleSide))
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    // Without this Qt delivers no hover events, and the enter, move and leave signals would stay
    // silent.
    setAcceptHoverEvents(true);
    setPos(x, y);
    m_rotateHandle->setPos(rotateHandlePos().x(), rotateHandlePos().y());
}

CTNGraphicsRectItem::~CTNGraphicsRectItem()
{
    m_data = nullptr;
}

void CTNGraphicsRectItem::setItemRect(float x, float y, float width, float height, double scale)
{
    prepareGeometryChange();
    setPos(x, y);
    m_size = QSizeF(width, height);
    // Dividing the scale out gives the yardstick for scaleTo: a width of 300 at scale 1.5 is 200
    // unscaled. The scale must not be 0.
    m_unscaledSize = QSizeF(width / scale, height / scale);
    m_rotateHandle->setPos(rotateHandlePos().x(), rotateHandlePos().y());
    update();
}

// Outlines are in item coordinates, as painting and the double-click test use them unmapped. Keys
// are expected to run from 0 without gaps, because the test counts through them.
void CTNGraphicsRectItem::setTextRects(const QMap<int, QVector<QPointF>>& rects)
{
    m_textRects = rects;
    update();
}

QRectF CTNGraphicsRectItem::frameRect() const
{
    return QRectF(-m_size.width() / 2, -m_size.height() / 2, m_size.width(), m_size.height());
}

// Depends on m_size, so whatever changes the size must also move the handle item to keep drawing
// and hit test together.
QPointF CTNGraphicsRectItem::rotateHandlePos() const
{
    return QPointF(0, m_margin * 0.5 + (m_size.height() * 0.5 - 5));
}

// The margin on every side keeps the corner dots and the rotation handle inside the area Qt
// repaints and tests for presses.
QRectF CTNGraphicsRectItem::boundingRect() const
{
    const double w = m_size.width();
    const double h = m_size.height();
    return QRectF(-w / 2 - m_margin, -h / 2 - m_margin, w + 2 * m_margin, h + 2 * m_margin);
}

void CTNGraphicsRectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!isSelected()) {
        m_rotateHandle->hide();
        return;
    }
    m_rotateHandle->show();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF frame = frameRect();
    painter->setPen(QPen(Qt::white, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
    painter->setPen(QPen(Qt::white, 7));
    painter->drawPoints(QPolygonF({ frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight() }));
    m_rotateHandle->setPos(rotateHandlePos().x(), rotateHandlePos().y());
    if (!m_textRects.isEmpty()) {
        painter->setPen(QPen(Qt::gray, 1, Qt::DashLine));
        for (const QVector<QPointF>& outline : m_textRects)
            painter->drawPolygon(QPolygonF(outline));
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
}

void CTNGraphicsRectItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // A press whose release went elsewhere leaves no gesture behind.
    m_scaling = false;
    m_rotating = false;
    m_translating = false;
    // Runs before the handle tests, whose early returns would otherwise skip Qt's selection of the
    // item; an unselected item ignores the moves that follow.
    CTNGraphicsItem::mousePressEvent(event);
    emit CTNPlayerWidgetManager::getInstance()->signal_graphicItemMousePress();
    emit signalMousePressPos(event->scenePos());
    if (event->button() == Qt::LeftButton) {
        const QRectF frame = frameRect();
        for (const QPointF& corner : { frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight() }) {
            if (QLineF(event->pos(), corner).length() < m_margin / 2) {
                m_scaling = true;
                return;
            }
        }
        // Corners were tested first and have half this reach, so they win where the two areas
        // overlap.
        if (QLineF(event->pos(), rotateHandlePos()).length() < m_margin) {
            m_rotating = true;
            return;
        }
    }
    m_translating = true;
    m_lastScenePos = event->scenePos();
    CTNGraphicsItem::mousePressEvent(event);
}

void CTNGraphicsRectItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isSelected())
        return;
    if (m_translating) {
        // Sent before the base class moves the item, so a directly connected slot still finds it
        // at its previous place.
        emit signalRectTranslationChange(event->scenePos(), m_info.clipType);
        m_lastScenePos = event->scenePos();
        CTNGraphicsItem::mouseMoveEvent(event);
        return;
    }
    if (m_scaling) {
        scaleTo(event->pos());
        return;
    }
    if (m_rotating) {
        rotateTowards(event->pos());
        return;
    }
    CTNGraphicsItem::mouseMoveEvent(event);
}

// The new size keeps the aspect at scale 1, and the factor is against that size, so that it is
// the object's absolute scale.
void CTNGraphicsRectItem::scaleTo(const QPointF& pos)
{
    // Only the horizontal distance from the centre counts. For an unscaled 200 by 100, x = 150
    // gives a width of 300, a height of 150 and a scale of 1.5.
    const double width = 2 * std::abs(pos.x());
    const double height = width / (m_unscaledSize.width() / m_unscaledSize.height());
    const float scaleX = static_cast<float>(width / m_unscaledSize.width());
    const float scale = static_cast<float>(height / m_unscaledSize.height());
    // Written as a negation so that NaN is refused as well. A pointer almost above the centre
    // leaves the last size standing and reports nothing.
    if (!(scaleX > kSmallestScale && scale > kSmallestScale))
        return;
    prepareGeometryChange();
    m_size = QSizeF(width, height);
    m_rotateHandle->setPos(rotateHandlePos().x(), rotateHandlePos().y());
    emit signalRectScaleChange(scale, scale, m_info.clipType);
}

// Against the rest direction of the handle, straight down.
void CTNGraphicsRectItem::rotateTowards(const QPointF& pos)
{
    const float rest = TNOverlayRotation::directionDegrees(static_cast<float>(m_size.height() / 2), 0.0f);
    const double degrees = TNOverlayRotation::turned(pos, rest, rotation());
    setRotation(degrees);
    // The report counts the opposite way to the item's rotation and drops fractions: 30.5 degrees
    // goes out as 329.
    emit signalRectRotateChange(static_cast<int>(360 - degrees), m_info.clipType);
}

void CTNGraphicsRectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    emit CTNPlayerWidgetManager::getInstance()->signal_graphicItemMouseRelease();
    // Sent on each release, even after a click that changed nothing.
    emit CTNEditPanelWidgetManager::getInstance()->signalKeyFrameChange();
    m_scaling = false;
    m_rotating = false;
    m_translating = false;
    CTNGraphicsItem::mouseReleaseEvent(event);
}

void CTNGraphicsRectItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The lowest index wins where outlines overlap. A missing key yields an empty polygon,
        // which contains no point.
        for (int index = 0; index < m_textRects.size(); ++index) {
            if (QPolygonF(m_textRects.value(index)).containsPoint(event->pos(), Qt::OddEvenFill)) {
                emit signalTextRectClicked(index);
                break;
            }
        }
    }
    CTNGraphicsItem::mouseDoubleClickEvent(event);
}

void CTNGraphicsRectItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    emit signalMouseEnter(event->scenePos());
    CTNGraphicsItem::hoverEnterEvent(event);
}

void CTNGraphicsRectItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    emit signalMouseMove(event->scenePos());
    CTNGraphicsItem::hoverMoveEvent(event);
}

void CTNGraphicsRectItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    emit signalMouseLeave();
    CTNGraphicsItem::hoverLeaveEvent(event);
}
