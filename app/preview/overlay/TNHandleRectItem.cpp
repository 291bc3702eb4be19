/*
 * Draws one handle of an overlay item, choosing the image or plain square from the type given at
 * construction. The constructor loads the images and works out where the pixmaps go, so painting
 * only reads stored state. Painter changes are undone before paint returns.
 */
#include "TNHandleRectItem.h"

#include <QPainter>

namespace {

constexpr int kPixmapSide = 24;

} // namespace

// The rectangle is centred on the item's own origin: a size of 10 spans -5 to 5 on both axes, so
// setPos places the handle's middle, not its corner.
TNHandleRectItem::TNHandleRectItem(QGraphicsItem* parent, int handleType, int size)
    : QGraphicsRectItem(-size / 2.0, -size / 2.0, size, size, parent)
    , m_color(QStringLiteral("#4848D8"))
    , m_anchorImage(QStringLiteral(":/res/images/common/handle_anchor.png"))
    , m_rotatePixmap(QStringLiteral(":/res/images/common/handle_rotate.png"))
    , m_featherPixmap(QStringLiteral(":/res/images/monitor/feather.png"))
    , m_cornerRadiusPixmap(QStringLiteral(":/res/images/monitor/cornerRadius.png"))
    , m_handleType(handleType)
{
    setAcceptHoverEvents(true);
    // Scaling and turning are ignored about the origin, which is why the centred rectangle keeps
    // the handle on its point.
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    const QPointF centre = rect().center();
    m_pixmapOrigin = centre - QPointF(kPixmapSide / 2, kPixmapSide / 2);
}

void TNHandleRectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(m_color, Qt::SolidPattern));
    painter->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    // The rotation, feather and corner-radius pictures are stretched to this square, whatever size
    // the handle was given.
    const QRectF square(m_pixmapOrigin, QSizeF(kPixmapSide, kPixmapSide));
    switch (m_handleType) {
    case kAnchor:
        painter->drawImage(m_anchorPos, m_anchorImage);
        break;
    case kRotate:
        painter->setBrush(Qt::NoBrush);
        painter->drawPixmap(square, m_rotatePixmap, m_rotatePixmap.rect());
        break;
    case kFeather:
        painter->drawPixmap(square, m_featherPixmap, m_featherPixmap.rect());
        break;
    case kCornerRadius:
        painter->drawPixmap(square, m_cornerRadiusPixmap, m_cornerRadiusPixmap.rect());
        break;
    default:
        painter->drawRect(rect());
        break;
    }
    painter->restore();
}
