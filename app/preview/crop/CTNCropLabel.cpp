/*
 * Lets the user move and resize a crop rectangle over a picture and paints it with shading, guide
 * lines and handles. A press runs hitTest and starts either a move or a resize, the following
 * mouse moves change m_cropRect, and the release ends both. Crop and video rectangles are in the
 * label's own coordinates, and dragging keeps the crop inside m_videoRect. The ratio code set by
 * setRatioMode also governs later resizes.
 */
#include "CTNCropLabel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Applies to resizing by hand; setCropRect takes a rectangle of any size.
constexpr double kSmallestCropSide = 50;
// Corner zones reach one pixel deeper into the crop than edge zones.
constexpr int kCropCornerDepth = 6;
constexpr int kCropEdgeDepth = 5;
constexpr int kCropHandleSide = 12;

// The locked width / height of a ratio code as the pair (height to width, width to height)
// divisors; none for the codes that lock nothing.
struct SRatioLock {
    bool locked = false;
    double heightToWidth = 1; // width = height / heightToWidth
    double widthToHeight = 1; // height = width / widthToHeight
};

// Code 1 is 16:9, 2 is 4:3, 3 is square, 4 is 3:4 and 5 is 9:16. With code 1 a height of 900 gives
// a width of 900 / 0.5625 = 1600.
SRatioLock ratioLock(int code)
{
    switch (code) {
    case 1:
        return { true, 0.5625, 1.7777777777777777 };
    case 2:
        return { true, 0.75, 1.3333333333333333 };
    case 3:
        return { true, 1, 1 };
    case 4:
        return { true, 1.3333333333333333, 0.75 };
    case 5:
        return { true, 1.7777777777777777, 0.5625 };
    default:
        return {};
    }
}

} // namespace

CTNCropLabel::CTNCropLabel(QWidget* parent)
    : QLabel(parent)
{
    // Without tracking, Qt sends move events only while a button is down, and the cursor could not
    // change on hover.
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
}

void CTNCropLabel::setCropRect(const QRectF& rect)
{
    m_cropRect = rect;
    update();
}

// Discards the present crop and starts again from the whole video, so m_videoRect must be set
// before. A code without a lock leaves the crop equal to the video.
void CTNCropLabel::setRatioMode(int code)
{
    m_ratioMode = code;
    QRectF rect = m_videoRect;
    const SRatioLock lock = ratioLock(code);
    if (lock.locked) {
        const float b = static_cast<float>(m_videoRect.width() / m_videoRect.height());
        const double q = 1 / lock.heightToWidth;
        // A video wider than the ratio keeps its height, any other keeps its width, so the result
        // is the largest fit. For a 1000 x 500 video and a square lock the crop is 500 x 500, with
        // 250 pixels free on either side.
        if (b > q)
            rect.setWidth(rect.height() / lock.heightToWidth);
        else
            rect.setHeight(rect.width() / lock.widthToHeight);
        rect.moveCenter(m_videoRect.center());
    }
    m_cropRect = rect;
    update();
}

// Finds the part of the crop under a point. It also sets the cursor when that part is a handle;
// for Inside and Outside the caller chooses it.
CTNCropLabel::ETNCropHandle CTNCropLabel::hitTest(const QPointF& p)
{
    const int ix = static_cast<int>(p.x());
    const int iy = static_cast<int>(p.y());
    const double l = m_cropRect.left();
    const double t = m_cropRect.top();
    const double r = m_cropRect.left() + m_cropRect.width();
    const double b = m_cropRect.top() + m_cropRect.height();
    const bool leftCorner = l <= ix && ix <= l + kCropCornerDepth;
    const bool rightCorner = r - kCropCornerDepth <= ix && ix < r;
    const bool topCorner = t <= iy && iy <= t + kCropCornerDepth;
    const bool bottomCorner = b - kCropCornerDepth <= iy && iy <= b;
    const bool withinHeight = t <= iy && iy <= b;
    const bool withinWidth = l <= ix && ix <= r;
    struct Zone {
        bool hit;
        ETNCropHandle handle;
        Qt::CursorShape cursor;
    };
    // The order matters, since corner zones overlap edge zones and the first hit wins. With the
    // crop's top left at (100, 50), the point (103, 53) also lies in the Top and Left zones, but
    // must resize both sides.
    const Zone zones[] = {
        { leftCorner && topCorner, TopLeft, Qt::SizeFDiagCursor },
        { rightCorner && topCorner, TopRight, Qt::SizeBDiagCursor },
        { leftCorner && bottomCorner, BottomLeft, Qt::SizeBDiagCursor },
        { rightCorner && bottomCorner, BottomRight, Qt::SizeFDiagCursor },
        { r - kCropEdgeDepth <= ix && ix <= r && withinHeight, Right, Qt::SizeHorCursor },
        { t <= iy && iy <= t + kCropEdgeDepth && withinWidth, Top, Qt::SizeVerCursor },
        { b - kCropEdgeDepth <= iy && iy <= b && withinWidth, Bottom, Qt::SizeVerCursor },
        { l <= ix && ix <= l + kCropEdgeDepth && withinHeight, Left, Qt::SizeHorCursor },
    };
    for (const Zone& zone : zones) {
        if (zone.hit) {
            setCursor(zone.cursor);
            return zone.handle;
        }
    }
    return m_cropRect.contains(p) ? Inside : Outside;
}

void CTNCropLabel::mousePressEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const ETNCropHandle hit = hitTest(event->localPos());
    if (hit == Outside) {
        setCursor(Qt::ArrowCursor);
        return;
    }
    // The start point from which moveCropRect measures its first step.
    m_lastPos = event->localPos();
    if (hit == Inside) {
        setCursor(Qt::ClosedHandCursor);
        m_moving = true;
        return;
    }
    m_resizing = true;
    m_handle = hit;
}

// With the left button down it continues the drag begun by the press; otherwise it only updates
// the hover cursor. A drag that began outside the crop has neither flag set and changes nothing.
void CTNCropLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        if (m_moving)
            moveCropRect(event->localPos());
        else if (m_resizing)
            resizeCropRect(event->localPos());
        update();
        return;
    }
    const ETNCropHandle hit = hitTest(event->localPos());
    if (hit == Outside)
        setCursor(Qt::ArrowCursor);
    else if (hit == Inside)
        setCursor(Qt::OpenHandCursor);
}

void CTNCropLabel::moveCropRect(QPointF p)
{
    // A pointer that has left the crop is held at the video's border. Distance travelled beyond
    // the border is not counted, so the crop doesn't have to wait for it on the way back.
    if (!m_cropRect.contains(p))
        p = QPointF(std::clamp(p.x(), m_videoRect.left(), m_videoRect.right()),
            std::clamp(p.y(), m_videoRect.top(), m_videoRect.bottom()));
    setCursor(Qt::ClosedHandCursor);
    QRectF rect = m_cropRect;
    // Moves by whole pixels: a pointer step of 2.7 shifts the crop by 2.
    rect.moveTo(rect.left() + std::trunc(p.x() - m_lastPos.x()), rect.top() + std::trunc(p.y() - m_lastPos.y()));
    // Shifts the rectangle back instead of cutting it, so a move never changes the crop's size.
    if (rect.left() <= m_videoRect.left())
        rect.moveLeft(m_videoRect.left());
    if (rect.right() >= m_videoRect.right())
        rect.moveRight(m_videoRect.right());
    if (rect.top() <= m_videoRect.top())
        rect.moveTop(m_videoRect.top());
    if (rect.bottom() >= m_videoRect.bottom())
        rect.moveBottom(m_videoRect.bottom());
    m_lastPos = p;
    m_cropRect = rect;
}

// Puts the grabbed edge or corner at the pointer itself rather than adding a distance, and works
// on a copy, so a rejected step leaves m_cropRect untouched.
void CTNCropLabel::resizeCropRect(const QPointF& p)
{
    QRectF rect = m_cropRect;
    switch (m_handle) {
    case Top:
        rect.setTop(p.y());
        break;
    case Bottom:
        rect.setBottom(p.y());
        break;
    case Left:
        rect.setLeft(p.x());
        break;
    case Right:
        rect.setRight(p.x());
        break;
    case TopLeft:
        rect.setTopLeft(p);
        break;
    case BottomLeft:
        rect.setBottomLeft(p);
        break;
    case TopRight:
        rect.setTopRight(p);
        break;
    case BottomRight:
        rect.setBottomRight(p);
        break;
    default:
        return;
    }
    // Drops the whole step when a side would get shorter than 50. This also stops an edge from
    // being pulled past the opposite one, where the width or height would turn negative.
    if (rect.width() < kSmallestCropSide || rect.height() < kSmallestCropSide)
        return;
    const SRatioLock lock = ratioLock(m_ratioMode);
    if (lock.locked) {
        // Top and Bottom set the height, so the width follows; every other handle sets the width,
        // and the height follows. With code 1, a height of 90 gives a width of 160, and a width of
        // 320 gives a height of 180. setWidth moves the right edge and setHeight the bottom one.
        if (m_handle == Top || m_handle == Bottom)
            rect.setWidth(rect.height() / lock.heightToWidth);
        else
            rect.setHeight(rect.width() / lock.widthToHeight);
    }
    m_lastPos = p;
    if (rect.left() <= m_videoRect.left())
        rect.setLeft(m_videoRect.left());
    if (rect.right() > m_videoRect.right())
        rect.setRight(m_videoRect.right());
    if (rect.bottom() > m_videoRect.bottom())
        rect.setBottom(m_videoRect.bottom());
    if (rect.top() < m_videoRect.top())
        rect.setTop(m_videoRect.top());
    m_cropRect = rect;
}

void CTNCropLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // m_moving is read before it is cleared, because it tells whether the open hand or the arrow
    // comes next. Released outside the crop, the cursor stays as it is.
    if (m_cropRect.contains(event->localPos()))
        setCursor(m_moving ? Qt::OpenHandCursor : Qt::ArrowCursor);
    m_moving = false;
    m_resizing = false;
}

// The left and right parts take the full height, and the top and bottom parts only the crop's
// width. They don't overlap, as the half-transparent brush would darken a shared area twice.
QVector<QRectF> CTNCropLabel::shadeRects() const
{
    const double l = m_cropRect.left();
    const double t = m_cropRect.top();
    const double r = m_cropRect.left() + m_cropRect.width();
    const double b = m_cropRect.top() + m_cropRect.height();
    return {
        QRectF(QPointF(0, 0), QPointF(l, height())),
        QRectF(QPointF(r, 0), QPointF(width(), height())),
        QRectF(QPointF(l, 0), QPointF(r, t)),
        QRectF(QPointF(l, b), QPointF(r, height())),
    };
}

// Layers from the bottom up: the label's own content, the shade, the black side bars, then the
// frame, guides and handles. Drawn earlier, the frame and handles would be covered by the shade or
// the bars.
void CTNCropLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen white(Qt::white, 1);
    painter.setPen(white);

    painter.save();
    painter.setPen(QPen(QColor(0, 0, 0, 1), 0));
    painter.setBrush(QColor(0, 0, 0, 100));
    painter.drawRects(shadeRects());
    painter.restore();

    painter.save();
    painter.setPen(QPen(QColor(0, 0, 0, 1), 0));
    painter.setBrush(QColor(0, 0, 0, 255));
    // The free space left of the video serves as the width of both bars, which assumes a
    // horizontally centred video. In a label 400 wide with the video from 50 to 350, the bars
    // start at 0 and 350.
    const int barWidth = static_cast<int>(m_videoRect.left());
    painter.drawRect(QRect(0, 0, barWidth, height()));
    painter.drawRect(QRect(static_cast<int>(m_videoRect.right()), 0, barWidth, height()));
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_cropRect);
    const double w = m_cropRect.width();
    const double h = m_cropRect.height();
    // A crop without width or height gets no guides or handles.
    if (w != 0 && h != 0) {
        const double l = m_cropRect.left();
        const double t = m_cropRect.top();
        const double r = l + w;
        const double b = t + h;
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        // r - w / 2 equals l + w / 2, so this line is vertical through the middle; the next one is
        // its horizontal counterpart.
        painter.drawLine(QLine(
            static_cast<int>(l + w / 2), static_cast<int>(t + 1), static_cast<int>(r - w / 2), static_cast<int>(b)));
        painter.drawLine(QLine(
            static_cast<int>(l + 1), static_cast<int>(t + h / 2), static_cast<int>(r), static_cast<int>(b - h / 2)));
        painter.setPen(white);
        painter.setBrush(Qt::white);
        const QPointF centres[] = { { l, t }, { r, t }, { l, b }, { r, b }, { l + w / 2, t }, { l + w / 2, b },
            { l, t + h / 2 }, { r, t + h / 2 } };
        for (const QPointF& centre : centres)
            painter.drawRect(QRectF(
                centre - QPointF(kCropHandleSide / 2, kCropHandleSide / 2), QSizeF(kCropHandleSide, kCropHandleSide)));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
}
