/*
 * Turns pointer drags on a mask outline into new geometry and announces each accepted step,
 * leaving the region itself to whoever listens. A press picks one gesture flag, each move is
 * routed by that flag, and the release reports the end and clears it. Two sizes are kept: m_size
 * is what is drawn and hit, m_referenceSize is what setMaskType derives a shape from, so a resize
 * has to keep both consistent. Whatever changes size, radius or feather announces the geometry
 * change to Qt first, then rebuilds the control points where needed and moves the handles.
 */
#include "CTNGraphicsMaskItem.h"

#include "CTNEditPanelWidgetManager.h"
#include "CTNPlayerWidgetManager.h"
#include "TNHandleRectItem.h"
#include "TNOverlayRotation_p.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaskHandleSide = 20;
// A fifth of a full turn in radians, 72 degrees between neighbouring outer tips.
constexpr float kStarStep = 1.2566371f;
// Works out to about 0.628 radians, 36 degrees, which puts each inner point halfway between two
// tips.
constexpr float kStarInnerOffset = 1.5707963265f - 0.9424777959f;

// Every mask item of the program stacks above the one pressed before it.
double s_zCounter = 0;

// Zero is allowed, so a shape may collapse to nothing; NaN, infinite and negative sides are
// refused.
bool isUsableMaskSize(const QSizeF& size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() >= 0 && size.height() >= 0;
}

} // namespace

// m_referenceSize copies m_size, which works because m_size is declared first and members are
// initialised in declaration order.
CTNGraphicsMaskItem::CTNGraphicsMaskItem(void* data, const QSizeF& referenceSize, double x, double y)
    : m_data(data)
    , m_size(isUsableMaskSize(referenceSize) ? referenceSize : QSizeF())
    , m_referenceSize(m_size)
    , m_rotateHandle(new TNHandleRectItem(this, TNHandleRectItem::kRotate, kMaskHandleSide))
    , m_featherHandle(new TNHandleRectItem(this, TNHandleRectItem::kFeather, kMaskHandleSide))
    , m_cornerHandle(new TNHandleRectItem(this, TNHandleRectItem::kCornerRadius, kMaskHandleSide))
{
    // The flags have to come before setSelected below, since Qt refuses to select an item that is
    // not selectable.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setPos(std::isfinite(x) ? x : 0, std::isfinite(y) ? y : 0);
    setSelected(true);
    m_cornerHandle->hide();
    placeHandles();
}

CTNGraphicsMaskItem::~CTNGraphicsMaskItem()
{
    m_data = nullptr;
}

// The old size and type still define the bounding rectangle when prepareGeometryChange runs, so it
// must stay ahead of the assignments. A reference of 400 by 200 gives an ellipse of 400 by 200, a
// star of 200 by 200 and a mirror band of 1920 by 200. None and unknown types keep the previous
// size but lose their control points.
void CTNGraphicsMaskItem::setMaskType(int type, bool notify)
{
    prepareGeometryChange();
    m_maskType = type;
    m_points.clear();
    m_heartPath = QPainterPath();
    m_roundRectPath = QPainterPath();
    const float shorter = static_cast<float>(std::min(m_referenceSize.width(), m_referenceSize.height()));
    switch (type) {
    case Line:
        m_size = QSizeF(m_lineHalfLength, 2);
        break;
    case Mirror:
        m_size = QSizeF(1920, m_referenceSize.height());
        break;
    case Ellipse:
    case Rectangle:
        m_size = m_referenceSize;
        break;
    case Star:
    case Heart:
        m_size = QSizeF(shorter, shorter);
        break;
    default:
        break;
    }
    // Needs the new m_size, and for a rectangle reads m_cornerRadius, which is why a radius set
    // earlier shows up here.
    buildShapePoints();
    m_cornerHandle->setVisible(type == Rectangle && isSelected());
    placeHandles();
    update();
    if (notify)
        emit signalMaskRectChange();
}

// One bad value rejects the whole call, so position and size never come from different requests.
// The shape is rebuilt without notifying, because this placement comes from the caller and is not
// a user's drag.
void CTNGraphicsMaskItem::setItemRect(float x, float y, float width, float height, double)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !isUsableMaskSize(QSizeF(width, height)))
        return;
    setPos(x, y);
    m_referenceSize = QSizeF(width, height);
    setMaskType(m_maskType, false);
}

// Finiteness is tested first because std::clamp would hand a NaN straight through; such input
// becomes 0.
void CTNGraphicsMaskItem::setCornerRadius(float radius)
{
    m_cornerRadius = std::isfinite(radius) ? std::clamp(radius, 0.0f, static_cast<float>(m_maxValue)) : 0.0f;
}

// m_feather is the handle's travel in item units, 0 to 50. A travel of 25 reads as 25 / 50 * 1000
// = 500.
float CTNGraphicsMaskItem::featherValue() const
{
    return m_feather / m_featherScale * 1000;
}

// The inverse of featherValue: 500 becomes a travel of 25, and 1200 is clamped to 50. The bounding
// rectangle grows with the feather, hence the geometry change.
void CTNGraphicsMaskItem::setFeatherValue(float value)
{
    prepareGeometryChange();
    const float feather = m_featherScale * (value / 1000);
    m_feather = std::isfinite(feather) ? std::clamp(feather, 0.0f, static_cast<float>(m_maxValue)) : 0.0f;
    placeHandles();
}

// fmod keeps the sign, so 725 becomes 5 and -450 becomes -90.
void CTNGraphicsMaskItem::setMaskRotation(float degrees)
{
    m_rotation = std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0.0;
    QGraphicsItem::setRotation(m_rotation);
}

// A line and a mirror have no sideways end, so wide fixed rectangles stand in for their frame:
// 3840 wide and 1920 high above the line, 2000 wide for the band.
QPolygonF CTNGraphicsMaskItem::sceneQuad() const
{
    QRectF rect = frameRect();
    if (m_maskType == Line)
        rect = QRectF(QPointF(-1920, -1920), QPointF(1920, 0));
    else if (m_maskType == Mirror)
        rect = QRectF(QPointF(-1000, -m_size.height() / 2), QPointF(1000, m_size.height() / 2));
    // mapToScene applies position and rotation. The corner order is that of the unrotated shape,
    // so on a turned mask the first point need not be the top left one on screen.
    return mapToScene(QPolygonF({ rect.topLeft(), rect.bottomLeft(), rect.bottomRight(), rect.topRight() }));
}

bool CTNGraphicsMaskItem::cornerHandleVisible() const
{
    return m_cornerHandle->isVisible();
}

QRectF CTNGraphicsMaskItem::frameRect() const
{
    return QRectF(-m_size.width() / 2, -m_size.height() / 2, m_size.width(), m_size.height());
}

// Converts the stored radius, 0 to 50, into a share of half the shorter side. On a 400 by 200
// rectangle 25 gives 50, and the maximum of 50 gives 100, which rounds the short sides completely.
double CTNGraphicsMaskItem::drawnCornerRadius() const
{
    return m_cornerRadius / m_maxValue * std::min(m_size.width(), m_size.height()) * 0.5;
}

// As far right of the shape as left of it: the resize points on the right edge are drawn and
// pressed half outside the shape. A line is drawn across the whole picture, so its rectangle
// covers the drawn line too.
QRectF CTNGraphicsMaskItem::boundingRect() const
{
    // The feather extends the rectangle only upwards, where its handle travels; the bottom stays
    // 30 below the frame, enough for the rotation handle's centre at 20. shape() is not
    // overridden, so presses outside this rectangle do not reach the item, and a handle moved
    // further out needs a larger one.
    const double w = m_size.width();
    const double h = m_size.height();
    const double s = m_handleSize;
    const double c = m_cornerRadius;
    const double f = std::max(m_feather, m_cornerRadius);
    const QRectF rect(-w / 2 - c - 3 * s, -h / 2 - f - 3 * s, w + 2 * (c + 3 * s), h + f + 6 * s);
    if (m_maskType == Line)
        return rect.united(QRectF(QPointF(-m_lineHalfLength, -1), QPointF(m_lineHalfLength, 1)));
    return rect;
}

// Lines, mirrors and ellipses have no control points; setMaskType has already emptied the list for
// them.
void CTNGraphicsMaskItem::buildShapePoints()
{
    if (m_maskType == Star)
        buildStar();
    else if (m_maskType == Heart)
        buildHeart();
    else if (m_maskType == Rectangle)
        buildRoundRect();
}

// Ten points, outer and inner by turns, the first at the top, counter-clockwise on screen.
void CTNGraphicsMaskItem::buildStar()
{
    // With a side of 200 the radius is 100: the first tip is (0, -100) and the inner point after
    // it, at half the radius, about (-29, -40).
    m_points.clear();
    const float radius = static_cast<float>(std::min(m_size.width(), m_size.height())) / 2;
    for (int i = 0; i < 5; ++i) {
        const float outer = i * kStarStep;
        const float inner = outer + kStarInnerOffset;
        m_points.append(QPointF(-std::sin(outer) * radius, -std::cos(outer) * radius));
        m_points.append(QPointF(-std::sin(inner) * radius / 2, -std::cos(inner) * radius / 2));
    }
}

// Two mirrored curves join the notch and the tip; a side of 200 puts these at (0, -75) and (0,
// 100). Some control points lie outside the square, up to 1.45 times its half side, but the curves
// themselves stay inside it.
void CTNGraphicsMaskItem::buildHeart()
{
    const double s = std::min(m_size.width(), m_size.height()) / 2;
    const QPointF notch(0, -0.75 * s);
    const QPointF tip(0, s);
    m_heartPath = QPainterPath(notch);
    m_heartPath.cubicTo(QPointF(1.15 * s, -1.5 * s), QPointF(1.45 * s, 0.2 * s), tip);
    m_heartPath.moveTo(tip);
    m_heartPath.cubicTo(QPointF(-1.45 * s, 0.2 * s), QPointF(-1.15 * s, -1.5 * s), notch);
    // This order differs from the drawing order: after the notch come the two upper control
    // points, left then right, then the tip, then the lower two, right then left. Readers of
    // points() depend on the position in the list.
    m_points = { notch, QPointF(-1.15 * s, -1.5 * s), QPointF(1.15 * s, -1.5 * s), tip, QPointF(1.45 * s, 0.2 * s),
        QPointF(-1.45 * s, 0.2 * s) };
}

// Eight cubic segments, two per side, each kept as its three points in the order the region reads
// them.
void CTNGraphicsMaskItem::buildRoundRect()
{
    // Each triple holds a point where a straight side ends, then the control point towards the
    // previous point, then the one towards the next, running counter-clockwise on screen from the
    // upper left. For 400 by 200 with a stored radius of 25, r is 50 and k is 22.5, so the first
    // triple is (-200, -50), (-200, -77.5), (-200, 50). A radius of 0 still yields 24 points.
    m_points.clear();
    const double r = drawnCornerRadius();
    const double k = 0.45 * r;
    const double x0 = -m_size.width() / 2;
    const double x1 = m_size.width() / 2;
    const double y0 = -m_size.height() / 2;
    const double y1 = m_size.height() / 2;
    const QPointF triples[8][3] = {
        { { x0, y0 + r }, { x0, y0 + k }, { x0, y1 - r } },
        { { x0, y1 - r }, { x0, y0 + r }, { x0, y1 - k } },
        { { x0 + r, y1 }, { x0 + k, y1 }, { x1 - r, y1 } },
        { { x1 - r, y1 }, { x0 + r, y1 }, { x1 - k, y1 } },
        { { x1, y1 - r }, { x1, y1 - k }, { x1, y0 + r } },
        { { x1, y0 + r }, { x1, y1 - r }, { x1, y0 + k } },
        { { x1 - r, y0 }, { x1 - k, y0 }, { x0 + r, y0 } },
        { { x0 + r, y0 }, { x1 - r, y0 }, { x0 + k, y0 } },
    };
    m_roundRectPath = QPainterPath(QPointF(x0, 0));
    for (int i = 0; i < 8; ++i) {
        const QPointF& p = triples[i][0];
        const QPointF& q = triples[i][1];
        const QPointF& s = triples[i][2];
        m_points << p << q << s;
        m_roundRectPath.cubicTo(s, q, p);
        if (i < 7)
            m_roundRectPath.moveTo(p);
    }
}

// Kept current on every change as well as on painting, so that presses find the handles where
// they are drawn.
void CTNGraphicsMaskItem::placeHandles()
{
    // For a height of 200 and a feather of 25 the rotation handle sits at (0, 120) and the feather
    // handle at (0, -145).
    const QRectF frame = frameRect();
    m_rotateHandlePos = QPointF(0, frame.bottom() + m_handleSize + 10);
    m_featherHandlePos = QPointF(0, frame.top() - 2 * m_handleSize - m_feather);
    m_rotateHandle->setPos(m_rotateHandlePos.x(), m_rotateHandlePos.y());
    m_featherHandle->setPos(m_featherHandlePos.x(), m_featherHandlePos.y());
    // For other types the corner position keeps its last value, so it may be used only while the
    // handle is visible.
    if (m_maskType == Rectangle) {
        m_cornerHandlePos = QPointF(
            frame.left() - 2 * m_handleSize - m_cornerRadius, frame.top() - 2 * m_handleSize - m_cornerRadius);
        m_cornerHandle->setPos(m_cornerHandlePos.x(), m_cornerHandlePos.y());
    }
}

void CTNGraphicsMaskItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Selection is what makes the mask visible at all. Hiding the corner handle also takes it out
    // of the press test.
    if (!isSelected()) {
        m_rotateHandle->hide();
        m_featherHandle->hide();
        m_cornerHandle->hide();
        return;
    }
    if (m_maskType == None)
        return;
    m_rotateHandle->show();
    m_featherHandle->show();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::white));
    painter->setBrush(Qt::NoBrush);
    switch (m_maskType) {
    case Line:
        painter->drawLine(QPointF(-m_lineHalfLength, 0), QPointF(m_lineHalfLength, 0));
        // With all three switches off this call draws nothing and only places the handles.
        paintFrame(painter, false, false, false);
        break;
    case Mirror:
        paintFrame(painter, true, true, false);
        break;
    case Ellipse:
        paintFrame(painter, true, true, true);
        // paintFrame leaves its 7 wide point pen behind, so the thin pen must be set again before
        // the outline.
        painter->setPen(QPen(Qt::white));
        painter->drawEllipse(frameRect());
        break;
    case Rectangle:
        paintFrame(painter, true, true, true);
        painter->setPen(QPen(Qt::white));
        painter->drawRoundedRect(frameRect(), drawnCornerRadius(), drawnCornerRadius());
        m_cornerHandle->show();
        break;
    case Star:
        // Drawn ahead of paintFrame while the thin pen is still set. Edge points are left out for
        // stars and hearts, as they cannot be dragged there.
        painter->drawPolygon(QPolygonF(m_points), Qt::OddEvenFill);
        paintFrame(painter, false, true, true);
        break;
    case Heart:
        painter->drawPath(m_heartPath);
        paintFrame(painter, false, true, true);
        break;
    default:
        break;
    }
    painter->setRenderHint(QPainter::Antialiasing, false);
}

void CTNGraphicsMaskItem::paintFrame(QPainter* painter, bool edgePoints, bool frame, bool cross)
{
    placeHandles();
    const QRectF rect = frameRect();
    const bool solid = m_maskType == Line || m_maskType == Mirror;
    const QPen framePen(Qt::white, 1, solid ? Qt::SolidLine : Qt::DashLine);
    painter->setPen(framePen);
    if (frame)
        painter->drawRect(rect);
    if (cross) {
        const QRect whole = rect.toRect();
        painter->drawLine(QPoint(0, whole.top()), QPoint(0, whole.bottom()));
        painter->drawLine(QPoint(whole.left(), 0), QPoint(whole.right(), 0));
    }
    painter->setPen(QPen(Qt::white, 7));
    if (edgePoints)
        painter->drawPoints(QPolygonF(
            { QPointF(0, rect.top()), QPointF(0, rect.bottom()), QPointF(rect.left(), 0), QPointF(rect.right(), 0) }));
    if (frame)
        painter->drawPoints(QPolygonF({ rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight() }));
}

// Besides answering, this stores the point's number and m_resizing, and hovering calls it too, so
// a press has to clear the flag before testing. Numbers run clockwise from 1 at the top left to 8
// at the left edge. Corners are tested first and win on a tiny shape. An edge point of a star or
// heart answers false, so the press goes on to the other handles or a move.
bool CTNGraphicsMaskItem::hitResizeHandle(const QPointF& pos)
{
    if (m_maskType == Line)
        return false;
    const QRectF rect = frameRect();
    struct Point {
        QPointF at;
        int index;
        bool corner;
    };
    const Point points[] = {
        { rect.topLeft(), 1, true },
        { rect.bottomLeft(), 7, true },
        { rect.bottomRight(), 5, true },
        { rect.topRight(), 3, true },
        { QPointF(0, rect.top()), 2, false },
        { QPointF(0, rect.bottom()), 6, false },
        { QPointF(rect.left(), 0), 8, false },
        { QPointF(rect.right(), 0), 4, false },
    };
    for (const Point& point : points) {
        if (QLineF(pos, point.at).length() < m_handleSize / 2) {
            m_handleIndex = point.index;
            m_resizing = point.corner || (m_maskType != Star && m_maskType != Heart);
            return m_resizing;
        }
    }
    m_handleIndex = 0;
    m_resizing = false;
    return false;
}

void CTNGraphicsMaskItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    m_resizing = m_rotating = m_moving = m_feathering = m_cornering = false;
    emit CTNPlayerWidgetManager::getInstance()->signal_maskItemMousePress();
    s_zCounter += 1;
    setZValue(s_zCounter);
    // The starting point from which the first feather or corner step is measured.
    m_lastPos = event->pos();
    if (event->button() == Qt::LeftButton) {
        const QPointF pos = event->pos();
        if (hitResizeHandle(pos))
            return;
        if (QLineF(pos, m_rotateHandlePos).length() <= m_handleSize) {
            m_rotating = true;
            return;
        }
        if (QLineF(pos, m_featherHandlePos).length() < m_handleSize) {
            m_feathering = true;
            return;
        }
        if (m_cornerHandle->isVisible() && QLineF(pos, m_cornerHandlePos).length() < m_handleSize) {
            m_cornering = true;
            return;
        }
    }
    // The base class is called only for a move: it prepares Qt's own dragging, which would
    // otherwise shift the mask while a handle is pulled.
    m_moving = true;
    CTNGraphicsItem::mousePressEvent(event);
}

void CTNGraphicsMaskItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF pos = event->pos();
    if (m_moving) {
        CTNGraphicsItem::mouseMoveEvent(event);
        emit signalMaskRectChange();
    } else if (m_resizing) {
        resizeTo(pos);
    } else if (m_feathering) {
        featherTowards(pos);
    } else if (m_cornering) {
        cornerTowards(pos);
    } else if (m_rotating) {
        rotateTowards(pos);
    } else {
        CTNGraphicsItem::mouseMoveEvent(event);
    }
}

// Corners keep the reference aspect (stars and hearts stay square); edge points change one side.
void CTNGraphicsMaskItem::resizeTo(const QPointF& pos)
{
    // The origin is the centre, so a side is twice the pointer's distance from it: (150, 60) asks
    // for 300 by 120.
    const double nx = 2 * std::abs(pos.x());
    const double ny = 2 * std::abs(pos.y());
    const double q = m_referenceSize.width() / m_referenceSize.height();
    QSizeF size = m_size;
    QSizeF reference = m_referenceSize;
    switch (m_handleIndex) {
    case 1:
    case 3:
    case 5:
    case 7:
        if (m_maskType == Star || m_maskType == Heart) {
            const float side = static_cast<float>(std::max(nx, ny));
            size = QSizeF(side, side);
            // The shorter reference side must equal the star's side, or the next setMaskType would
            // change its size. With q = 2 and a side of 300 the reference becomes 600 by 300.
            reference = q > 1 ? QSizeF(side * q, side) : QSizeF(side, side / q);
        } else {
            // Only the horizontal distance counts. With a 400 by 200 reference, nx = 300 gives 300
            // by 150; the reference stays as it is until the release.
            size = QSizeF(nx, nx / q);
        }
        break;
    case 2:
    case 6:
        size.setHeight(ny);
        reference.setHeight(ny);
        break;
    case 4:
    case 8:
        size.setWidth(nx);
        reference.setWidth(nx);
        break;
    default:
        return;
    }
    // A reference of 0 by 0 makes q NaN, and this check drops the corner drag before it reaches
    // the geometry.
    if (!isUsableMaskSize(size) || !isUsableMaskSize(reference))
        return;
    prepareGeometryChange();
    m_size = size;
    m_referenceSize = reference;
    buildShapePoints();
    placeHandles();
    emit signalMaskRectChange();
}

void CTNGraphicsMaskItem::featherTowards(const QPointF& pos)
{
    prepareGeometryChange();
    // Upward movement is positive. The last position advances even when the step is then refused,
    // so later steps are measured from the pointer.
    const float dy = static_cast<float>(m_lastPos.y() - pos.y());
    const float value = m_feather + dy;
    m_lastPos = pos;
    if (!(value <= m_maxValue))
        return;
    m_feather = value + dy <= 0 ? 0.0f : value;
    placeHandles();
    emit signalMaskRectChange();
}

void CTNGraphicsMaskItem::cornerTowards(const QPointF& pos)
{
    prepareGeometryChange();
    const float dy = static_cast<float>(m_lastPos.y() - pos.y());
    const float dx = static_cast<float>(m_lastPos.x() - pos.x());
    m_lastPos = pos;
    // The larger movement decides, with up and left counting as growth because the handle lies to
    // the upper left: 2 up and 5 left adds 5. A step past either bound is dropped, not clamped, so
    // 48 plus 5 stays 48.
    const float step = std::abs(dy) < std::abs(dx) ? dx : dy;
    const float value = m_cornerRadius + step;
    if (!(value <= m_maxValue && value >= 0))
        return;
    m_cornerRadius = value;
    buildRoundRect();
    placeHandles();
    emit signalMaskRectChange();
}

// Against the rest direction of the handle, straight down; the feather and corner handles turn
// with the mask.
void CTNGraphicsMaskItem::rotateTowards(const QPointF& pos)
{
    const double degrees = TNOverlayRotation::turned(pos, 90.0f, rotation());
    QGraphicsItem::setRotation(degrees);
    m_featherHandle->setRotation(degrees);
    m_cornerHandle->setRotation(degrees);
    m_rotation = degrees;
    emit signalMaskRectChange();
}

void CTNGraphicsMaskItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_resizing || m_rotating || m_moving || m_feathering || m_cornering) {
        // Must precede the clearing of the flags, since it tells listeners whether the feather was
        // dragged.
        emit CTNEditPanelWidgetManager::getInstance()->signalMaskChangeEnd(m_feathering);
        // A corner drag changed only m_size for these types; taking it over here makes the next
        // setMaskType and the next drag start from the size on screen, before the final change
        // signal goes out.
        if (m_resizing && (m_maskType == Ellipse || m_maskType == Rectangle))
            m_referenceSize = m_size;
    }
    m_resizing = m_rotating = m_moving = m_feathering = m_cornering = false;
    emit signalMaskRectChange();
    emit CTNPlayerWidgetManager::getInstance()->signal_maskItemMouseRelease();
    CTNGraphicsItem::mouseReleaseEvent(event);
}

void CTNGraphicsMaskItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const bool overHandle = isSelected() && hitResizeHandle(event->pos());
    emit signalUpdateMaskArrow(!overHandle);
    CTNGraphicsItem::hoverMoveEvent(event);
}

void CTNGraphicsMaskItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    emit signalUpdateMaskArrow(true);
    CTNGraphicsItem::hoverLeaveEvent(event);
}
