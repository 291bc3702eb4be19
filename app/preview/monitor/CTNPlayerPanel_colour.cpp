/*
 * Lets the user pick a colour from the displayed picture by hovering over and pressing on the
 * clip's frame. onPickClipColor switches the mode on or off, and the slots wired by
 * connectColourPicking do nothing while it is off. Hover and press both go through pickColorAt,
 * which reads m_grabImage, a still grabbed on first need and kept until the pointer leaves the
 * frame. A press publishes the colour through CTNPlayerWidgetManager.
 */
#include "CTNPlayerPanel.h"

#include "CTNEngineManager.h"
#include "CTNGraphicsRectItem.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNTimeline.h"
#include "ITNCanvasMapping.h"

#include <QGraphicsView>
#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr int kCursorSide = 120;

} // namespace

// Queued: a pick grabs the frame in a nested event loop, which must not run inside the frame's
// own hover or press handler, where the frame may be deleted under it.
void CTNPlayerPanel::connectColourPicking(CTNGraphicsRectItem* frame)
{
    const QPointer<CTNGraphicsRectItem> guard(frame);
    // A queued call can arrive after the frame was deleted or replaced, so it runs only if its
    // frame is still m_item.
    const auto ifCurrent = [this, guard](auto slot) {
        return [this, guard, slot](QPointF pos) {
            if (guard && guard == m_item)
                (this->*slot)(pos);
        };
    };
    connect(frame, &CTNGraphicsRectItem::signalMouseEnter, this, ifCurrent(&CTNPlayerPanel::onMouseEnterRectItem),
        Qt::QueuedConnection);
    // Moves share the enter slot, so the cursor's colour follows the pointer.
    connect(frame, &CTNGraphicsRectItem::signalMouseMove, this, ifCurrent(&CTNPlayerPanel::onMouseEnterRectItem),
        Qt::QueuedConnection);
    connect(frame, &CTNGraphicsRectItem::signalMousePressPos, this, ifCurrent(&CTNPlayerPanel::onMousePressed),
        Qt::QueuedConnection);
    connect(
        frame, &CTNGraphicsRectItem::signalMouseLeave, this,
        [this, guard] {
            if (guard && guard == m_item)
                onMouseLeaveRectItem();
        },
        Qt::QueuedConnection);
}

void CTNPlayerPanel::onPickClipColor(bool isPicking, QString colorStr)
{
    m_pickingColor = isPicking;
    m_pickColor = QColor(colorStr);
    if (!isPicking)
        setCursor(Qt::ArrowCursor);
}

void CTNPlayerPanel::onMouseEnterRectItem(QPointF pos)
{
    if (!m_pickingColor || !pickColorAt(pos))
        return;
    if (m_graphicsView)
        m_graphicsView->setCursor(QCursor(makePickCursor(m_pickColor), kCursorSide / 2, kCursorSide / 2));
}

void CTNPlayerPanel::onMouseLeaveRectItem()
{
    if (!m_pickingColor)
        return;
    if (m_graphicsView)
        m_graphicsView->setCursor(Qt::ArrowCursor);
    // Dropping the still makes the next hover grab a new one.
    m_grabImage = QImage();
}

void CTNPlayerPanel::onMousePressed(QPointF pos)
{
    if (!m_pickingColor || !m_item || !m_item->sceneBoundingRect().contains(pos))
        return;
    if (!pickColorAt(pos))
        return;
    if (m_graphicsView)
        m_graphicsView->setCursor(Qt::ArrowCursor);
    // HexArgb keeps the alpha, which the plain name would lose.
    emit CTNPlayerWidgetManager::getInstance()->signal_finishPickColor(m_pickColor.name(QColor::HexArgb));
}

// Returns false only if the panel or the frame went away during the grab; callers must then touch
// no member. With no picture, or a position outside it, the result is true and m_pickColor keeps
// its former value.
bool CTNPlayerPanel::pickColorAt(QPointF pos)
{
    if (m_grabImage.isNull() && m_engineManager && m_timeline) {
        const QPointer<CTNPlayerPanel> self(this);
        const QPointer<CTNGraphicsItem> item(m_item);
        const QImage grabbed = m_engineManager->grabImageFromTimeline(m_timeline, m_curTime, 1, 1, 0);
        if (!self || !item || item != m_item)
            return false;
        m_grabImage = grabbed;
    }
    if (m_grabImage.isNull() || !m_timeline)
        return true;
    const QPointF canvas = mapping().viewToCanvas(pos);
    // Canvas coordinates start at the centre with Y up, image rows at the top. On a 1920x1080
    // timeline, canvas (480, 270) gives nx = ny = 0.5, so x is 0.75 of the image width and y 0.25
    // of its height.
    const double nx = canvas.x() / (m_timeline->getVideoResolution().width / 2.0);
    const double ny = canvas.y() / (m_timeline->getVideoResolution().height / 2.0);
    const double x = m_grabImage.width() * (nx + 1) / 2;
    const double y = (1 - (ny + 1) / 2) * m_grabImage.height();
    // Written as a negated range test so that NaN, as from a zero resolution, is refused too.
    if (!(x >= 0 && x < m_grabImage.width() && y >= 0 && y < m_grabImage.height()))
        return true;
    m_pickColor = m_grabImage.copy(static_cast<int>(x), static_cast<int>(y), 1, 1).pixelColor(0, 0);
    return true;
}

// The ring of a transparent colour is drawn white and faint; the colour itself stays as picked.
QPixmap CTNPlayerPanel::makePickCursor(const QColor& colour)
{
    QPixmap pixmap(kCursorSide, kCursorSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(QPen(Qt::white, 1.4));
    const QColor ring = colour.alpha() == 0 ? QColor(255, 255, 255, 100) : colour;
    // The outer circle is 116 wide, radius 58, and the gradient turns opaque at 0.86 of that,
    // about 50, where the inner white circle is drawn.
    const QRectF outer = QRectF(pixmap.rect()).adjusted(2, 2, -2, -2);
    QRadialGradient gradient(outer.center(), outer.width() / 2);
    gradient.setColorAt(0, Qt::transparent);
    gradient.setColorAt(0.85, Qt::transparent);
    gradient.setColorAt(0.86, ring);
    gradient.setColorAt(1, ring);
    painter.setBrush(gradient);
    painter.drawEllipse(outer);
    painter.setBrush(Qt::transparent);
    painter.drawEllipse(QRectF(pixmap.rect()).adjusted(10, 10, -10, -10));
    painter.setBrush(ring);
    painter.drawRect(QRectF(pixmap.rect()).adjusted(56, 56, -56, -56));
    return pixmap;
}
