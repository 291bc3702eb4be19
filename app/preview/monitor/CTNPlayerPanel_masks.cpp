/*
 * Keeps the mask item on the preview and the clip's user mask effect in step, in both directions.
 * Towards the view, maskOnView turns the stored description into a position and size, which
 * createMaskItem uses for a new item and refreshMaskItem for the current one. Back from the view,
 * emitMaskChange undoes the clip's placement, stores a new description, builds the region for the
 * engine and asks for the frame to be drawn again. The two directions must stay exact inverses,
 * signs and units included, or a mask would drift each time it is edited and shown again.
 */
#include "CTNPlayerPanel.h"

#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsMaskItem.h"
#include "CTNGraphicsScene.h"
#include "CTNMaskGeometry.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "ITNCanvasMapping.h"
#include "TNCanvasGeometry.h"
#include "TNMaskFrames.h"
#include "TNPreviewConstants_p.h"

#include <QDebug>
#include <QGraphicsView>
#include <QLineF>
#include <QTransform>

#include <cmath>
#include <optional>

namespace {

// Side of the starting square, as a part of the shorter side of the scaled picture.
constexpr double kDefaultMaskSide = 0.4;

// The clip's placement at the current keyframe time: translation, scale and rotation (degrees).
struct SPlacement {
    // The defaults are the identity placement and stand for whatever getFilterTransform leaves
    // unwritten.
    double tx = 0;
    double ty = 0;
    double s = 1;
    double r = 0;
};

SPlacement placementOf(CTNVideoClipFilter* property)
{
    SPlacement p;
    CTNEditPanelWidgetManager::getFilterTransform(property, p.tx, p.ty, p.s, p.r);
    return p;
}

bool isFinitePoint(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

CVxRefPtr<CVxMaskGeneratorRegionInfo> regionAtNeedle(CTNVideoClipFilter* mask)
{
    return CTNEngineManager::getMaskRegionInfo(
        QStringLiteral("Region Info"), mask, CTNEditPanelWidgetManager::getInstance()->getNeedleTime());
}

// The mask item, the clip it edits, and the clip's property effect and user mask; null from the
// first one missing on.
struct SMaskTarget {
    CTNGraphicsMaskItem* item = nullptr;
    CTNVideoClip* clip = nullptr;
    CTNVideoClipFilter* property = nullptr;
    CTNVideoClipFilter* mask = nullptr;
};

// Each step depends on the one before it, so a caller that finds mask set may use the other three
// without testing them. A plain clip frame fails the first cast and yields all nulls.
SMaskTarget maskTargetOf(CTNGraphicsItem* shown)
{
    SMaskTarget target;
    target.item = qobject_cast<CTNGraphicsMaskItem*>(shown);
    target.clip = target.item ? qobject_cast<CTNVideoClip*>(static_cast<QObject*>(target.item->itemData())) : nullptr;
    target.property = target.clip ? target.clip->getPropertyVideoFx() : nullptr;
    target.mask = target.property ? CTNEngineManager::getUserMaskFilter(target.clip) : nullptr;
    return target;
}

} // namespace

bool CTNPlayerPanel::isMaskClip(CTNVideoClip* clip)
{
    if (!clip || !CTNEditPanelWidgetManager::getInstance()->isMaskTabShown())
        return false;
    // The attachment is read as a number: empty text, "0" and text that is not a number all mean
    // no mask.
    const QString mask = clip->getAttachment(QStringLiteral("mask"));
    return !mask.isEmpty() && mask.toInt() != 0;
}

void CTNPlayerPanel::onClipMaskChangebyEditPanel(TNMaskType type, bool)
{
    // Clearing the type matters only while a mask item may be on show; otherwise the plain frame
    // stays untouched.
    if (type == 0 && !(m_maskMode && m_item))
        return;
    m_maskMode = type != 0;
    if (m_scene)
        m_scene->setMaskMode(m_maskMode);
    // updateGraphicsItem keeps an item that already stands for the same object, so the old one has
    // to go first for the frame and the mask item to change places.
    removeGraphicsItem();
    updateGraphicsItem(m_clipData, true);
}

void CTNPlayerPanel::onClipMaskReversebyEditPanel()
{
    emitMaskChange(true);
}

void CTNPlayerPanel::onGraphisMaskChange()
{
    CTNVideoClip* clip = maskTargetOf(m_item).clip;
    if (!clip)
        return;
    // Once the clip no longer counts as masked, the item is replaced through updateGraphicsItem
    // instead of being written back.
    if (isMaskClip(clip)) {
        emitMaskChange(false);
        return;
    }
    removeGraphicsItem();
    updateGraphicsItem(m_clipData, false);
}

void CTNPlayerPanel::onUpdateMaskArrow(bool isArrow)
{
    // While a colour is being picked the pick cursor has priority, and a signal from an item that
    // is no longer current is ignored.
    if (m_pickingColor || sender() != m_item || !m_graphicsView)
        return;
    m_graphicsView->setCursor(isArrow ? Qt::ArrowCursor : Qt::SizeFDiagCursor);
}

// The clip's view centre: the canvas origin's view position moved by the translation, x to the
// right for a positive X, up for a positive Y.
static QPointF translatedCentre(const ITNCanvasMapping& mapping, const SPlacement& p)
{
    // Lengths carry no sign, so the direction comes from the translation itself. At half a view
    // pixel per canvas unit, a translation of (100, 40) moves the centre 50 pixels right and 20
    // up, which is minus 20 in view Y.
    const QPointF origin = mapping.canvasToView(QPointF());
    const double dx = QLineF(mapping.canvasToView(QPointF(p.tx, 0)), origin).length();
    const double dy = QLineF(mapping.canvasToView(QPointF(0, p.ty)), origin).length();
    return origin + QPointF(p.tx > 0 ? dx : -dx, p.ty > 0 ? -dy : dy);
}

// Where the description puts the mask on the view: the clip's picture (uncropped) placed by the
// clip's transform, the mask's centre in half picture sizes on it, its size in picture sizes.
struct SMaskOnView {
    QPointF centre;
    // Size from the stored description, with the clip's scale already applied.
    QSizeF described;
    // Starting size for a mask whose region is still empty.
    QSizeF square;
};

// Gives nothing when the picture has no area on the view or a result is not finite, so callers
// never place an item with such values.
static std::optional<SMaskOnView> maskOnView(const ITNCanvasMapping& mapping, CTNVideoClip* clip, CTNTimeline* timeline,
    const SPlacement& p, const STNMaskInfo& desc)
{
    const std::vector<QPointF> vertices = TNCanvasGeometry::getObjectVertices(clip, timeline, false);
    const QRectF rect = TNCanvasGeometry::getViewRect(mapping, vertices);
    if (rect.isEmpty())
        return std::nullopt;
    // Corners 0 and 2 are taken as opposite ones; they are read only after the rectangle has
    // proved non-empty.
    const double pw = std::abs(vertices[2].x() - vertices[0].x());
    const double ph = std::abs(vertices[2].y() - vertices[0].y());
    const QPointF origin = mapping.canvasToView(QPointF());
    // A centre of 1 lies on the picture's edge: with pw = 1600, a centre X of 0.5 is 400 canvas
    // units right of the middle.
    const QPointF onPicture = mapping.canvasToView(QPointF(pw * desc.centre.x() / 2, ph * desc.centre.y() / 2));
    const QPointF t = translatedCentre(mapping, p);
    QTransform toView;
    // QTransform applies the last call first: the offset is scaled, then turned, then moved to the
    // clip's centre. The angle is negated because view Y points down, where a positive Qt angle
    // turns clockwise.
    toView.translate(t.x(), t.y());
    toView.rotate(-p.r);
    toView.scale(p.s, p.s);
    SMaskOnView on;
    on.centre = toView.map(onPicture - origin);
    on.described = QSizeF(desc.width * rect.width() * p.s, desc.height * rect.height() * p.s);
    // A picture shown at 800x450 with scale 1 gets a square of 0.4 * 450 = 180.
    const double side = kDefaultMaskSide * std::min(rect.width() * p.s, rect.height() * p.s);
    on.square = QSizeF(side, side);
    if (!isFinitePoint(on.centre) || !std::isfinite(on.described.width()) || !std::isfinite(on.described.height()))
        return std::nullopt;
    return on;
}

// Nothing is allocated until all checks have passed, so an early return leaves no stray item.
// Unlike refreshMaskItem, it accepts an empty region and then starts from the square.
void CTNPlayerPanel::createMaskItem(CTNVideoClip* clip, const STNGraphicsItemInfo& info, bool applyMaskType)
{
    CTNVideoClipFilter* property = clip->getPropertyVideoFx();
    CTNVideoClipFilter* mask = CTNEngineManager::getUserMaskFilter(clip);
    if (!property || !mask)
        return;
    const SPlacement p = placementOf(property);
    const STNMaskInfo desc = mask->getMaskInfo();
    const std::optional<SMaskOnView> on = maskOnView(mapping(), clip, m_timeline, p, desc);
    if (!on)
        return;
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> region = regionAtNeedle(mask);
    const QSizeF size = region && !region->isEmpty() ? on->described : on->square;
    auto* item = new CTNGraphicsMaskItem(clip, size, on->centre.x(), on->centre.y());
    // Makes the item current before the setters below: onGraphisMaskChange reads m_item, so a
    // change signal raised by a setter must find this item there and not the former one.
    showNewItem(item, info);
    // The item's angle is the one seen on the view: a mask at 30 on a clip turned by 10 is shown
    // at 20. emitMaskChange adds the clip's angle back.
    item->setMaskRotation(static_cast<float>(desc.rotation - p.r));
    item->setFeatherValue(static_cast<float>(mask->getFloatVal("Feather Width")));
    item->setCornerRadius(desc.roundRadius);
    item->setMaskType(desc.type, applyMaskType);
}

// Moves the existing item instead of making a new one. With an empty region it changes nothing, so
// a starting square keeps the size it has.
void CTNPlayerPanel::refreshMaskItem(bool applyMaskType)
{
    const auto [item, clip, property, mask] = maskTargetOf(m_item);
    if (!mask)
        return;
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> region = regionAtNeedle(mask);
    if (!region || region->isEmpty())
        return;
    const SPlacement p = placementOf(property);
    const STNMaskInfo desc = mask->getMaskInfo();
    const std::optional<SMaskOnView> on = maskOnView(mapping(), clip, m_timeline, p, desc);
    if (!on)
        return;
    // The scale passed is 1 because the described size already includes the clip's scale.
    item->setItemRect(static_cast<float>(on->centre.x()), static_cast<float>(on->centre.y()),
        static_cast<float>(on->described.width()), static_cast<float>(on->described.height()), 1.0);
    item->setMaskRotation(static_cast<float>(desc.rotation - p.r));
    item->setFeatherValue(desc.feather());
    item->setCornerRadius(desc.roundRadius);
    item->setMaskType(desc.type, applyMaskType);
}

// The outline of the whole uncropped picture in scene coordinates, used to cut a line mask to the
// picture. It is empty when the item, its clip or the clip's property effect is missing.
QPolygonF CTNPlayerPanel::getPicturePolygon(CTNGraphicsMaskItem* item) const
{
    auto* clip = item ? qobject_cast<CTNVideoClip*>(static_cast<QObject*>(item->itemData())) : nullptr;
    CTNVideoClipFilter* property = clip ? CTNEngineManager::getClipPropertyFx(clip, true) : nullptr;
    if (!property)
        return QPolygonF();
    SPlacement p = placementOf(property);
    p.tx -= clip->getCropTranslation().x();
    p.ty -= clip->getCropTranslation().y();
    const QPointF origin = mapping().canvasToView(QPointF());
    // View pixels per canvas unit, which turns the translation into pixels. With k = 0.5, a
    // translation of 100 and a crop shift of 20, the picture's centre lies 40 pixels right of the
    // origin.
    const double k = QLineF(mapping().canvasToView(QPointF(1, 0)), origin).length();
    QTransform toView;
    toView.translate(origin.x() + k * p.tx, origin.y() - k * p.ty);
    toView.rotate(-p.r);
    toView.scale(p.s, p.s);
    QPolygonF corners;
    // Vertices are taken relative to the origin, since the transform turns and scales about zero
    // and adds the position itself.
    for (const QPointF& vertex : TNCanvasGeometry::getObjectVertices(clip, m_timeline, false))
        corners << toView.map(mapping().canvasToView(vertex) - origin);
    return corners;
}

// Points of the scene in the clip's normalised picture coordinates, appended as x, y pairs.
static void appendNormalised(std::vector<float>& out, const STNClipViewFrame& frame, const QPolygonF& scenePoints)
{
    for (const QPointF& point : scenePoints) {
        const QPointF n = CTNMaskGeometry::viewToClip(frame, point);
        out.push_back(static_cast<float>(n.x()));
        out.push_back(static_cast<float>(n.y()));
    }
}

// Reads the item's geometry as shown, removes the clip's own translation, rotation and scale, and
// passes the result on twice: as the stored description and as a region for the engine. Any early
// return comes before the first write, so the mask then keeps its former state.
void CTNPlayerPanel::emitMaskChange(bool reverse)
{
    const auto [item, clip, property, mask] = maskTargetOf(m_item);
    if (!mask)
        return;
    const SPlacement p = placementOf(property);
    const QSizeF itemSize = item->maskType() == CTNGraphicsMaskItem::Ellipse ? item->size() : item->referenceSize();
    // Going through the scene includes the item's own transform, and the distances are taken along
    // the mask's sides, so a turned mask keeps its width and height.
    const auto onCanvas
        = [this, shown = item](double x, double y) { return mapping().viewToCanvas(shown->mapToScene(QPointF(x, y))); };
    const QPointF topLeft = onCanvas(-itemSize.width() / 2, -itemSize.height() / 2);
    const float maskWidth = CTNMaskGeometry::distance(topLeft, onCanvas(itemSize.width() / 2, -itemSize.height() / 2));
    const float maskHeight = CTNMaskGeometry::distance(topLeft, onCanvas(-itemSize.width() / 2, itemSize.height() / 2));
    const QSize picture = TNCanvasGeometry::getFittedMediaSize(m_engineManager, m_timeline, clip->getFilePath());
    // Both are divisors below; the negated test also refuses a NaN scale.
    if (picture.isEmpty() || !(std::abs(p.s) > 0))
        return;
    const double pw = picture.width();
    const double ph = picture.height();
    const QPointF crop = clip->getCropTranslation();

    // Inverse of the described size in maskOnView: 480 canvas units at scale 1.5 on a picture 800
    // wide give 480 / 1.5 / 800 = 0.4.
    const float widthRatio = static_cast<float>(maskWidth / p.s / pw);
    const float heightRatio = static_cast<float>(maskHeight / p.s / ph);
    // Undoes the rotation and scale of maskOnView, hence the opposite angle and the reciprocal
    // scale. Being uniform, the scale may come before or after the turn.
    QTransform undo;
    undo.rotate(p.r);
    undo.scale(1 / p.s, 1 / p.s);
    const QPointF q = mapping().viewToCanvas(
        mapping().canvasToView(QPointF()) + undo.map(item->scenePos() - translatedCentre(mapping(), p)));
    // Back to half picture sizes: 200 units on a picture 800 wide is 0.5.
    const QPointF centre(q.x() / (pw / 2), q.y() / (ph / 2));
    const float rotation = static_cast<float>(item->maskRotation() + p.r);
    if (!isFinitePoint(centre) || !std::isfinite(widthRatio) || !std::isfinite(heightRatio) || !std::isfinite(rotation))
        return;

    STNMaskInfo desc;
    desc.set = true;
    desc.type = item->maskType();
    desc.width = widthRatio;
    desc.height = heightRatio;
    desc.centre = centre;
    desc.rotation = rotation;
    desc.roundRadius = item->cornerRadius();
    desc.setFeather(item->featherValue());
    // Stored before signalChangeMask goes out, so a receiver that asks the mask for its
    // description gets the new one.
    mask->setMaskInfo(desc);

    CVxRefPtr<CVxMaskGeneratorRegionInfo> regionInfo(new CVxMaskGeneratorRegionInfo());
    SVxMaskRegion region;
    QSize mediaSize;
    QSize timelineSize;
    STNClipTransform transform;
    // Fills the sizes and the transform that clipViewFrame needs to normalise scene points;
    // timelineSize is used again for the fitted frame.
    CTNMaskGeometry::readClipTransform(m_engineManager, clip, m_timeline, mediaSize, timelineSize, transform);
    const STNClipViewFrame frame = CTNMaskGeometry::clipViewFrame(mapping(), mediaSize, timelineSize, transform);
    switch (item->maskType()) {
    case CTNGraphicsMaskItem::Line: {
        region.regionType = VxMaskRegionPolygon;
        // Only the part of the item that lies over the picture becomes the polygon; with no
        // overlap the region has no points.
        const QPolygonF kept = item->sceneQuad().intersected(getPicturePolygon(item));
        qDebug() << "intersectPolygon" << kept;
        appendNormalised(region.points, frame, kept);
        // Adding to i instead of subtracting from size() avoids unsigned wrap-around when the list
        // is empty.
        for (std::size_t i = 0; i + 1 < region.points.size(); i += 2)
            qDebug() << "intersectPolygon" << region.points[i] << region.points[i + 1];
        break;
    }
    case CTNGraphicsMaskItem::Mirror:
        region.regionType = VxMaskRegionMirror;
        region.mirror.centerX = static_cast<float>(centre.x());
        region.mirror.centerY = static_cast<float>(centre.y());
        region.mirror.distance = heightRatio;
        // The region takes the angle with the opposite sign to the description, here and for the
        // ellipse.
        region.mirror.theta = -rotation;
        region.anchorX = static_cast<float>(centre.x());
        region.anchorY = static_cast<float>(centre.y());
        // The crop shift in half picture sizes with the scale undone: a shift of 100 on a picture
        // 800 wide at scale 2 gives -100 / 400 / 2 = -0.125.
        region.tx = static_cast<float>(-crop.x() / (pw / 2) / p.s);
        region.ty = static_cast<float>(-crop.y() / (ph / 2) / p.s);
        break;
    case CTNGraphicsMaskItem::Ellipse:
        region.regionType = VxMaskRegionEllipse;
        region.ellipse.centerX = static_cast<float>(centre.x());
        region.ellipse.centerY = static_cast<float>(centre.y());
        // A full width in whole pictures equals a half width in half pictures, the unit of the
        // centre, so the ratio is passed on without halving.
        region.ellipse.a = widthRatio;
        region.ellipse.b = heightRatio;
        region.anchorX = static_cast<float>(centre.x());
        region.anchorY = static_cast<float>(centre.y());
        region.rotation = -rotation;
        break;
    case CTNGraphicsMaskItem::Rectangle:
    case CTNGraphicsMaskItem::Heart:
        region.regionType = VxMaskRegionCubicCurve;
        // The outline is taken from the item as drawn, so position, turn and size are already in
        // the points and no centre or angle is set.
        appendNormalised(region.points, frame, item->mapToScene(QPolygonF(item->points())));
        break;
    case CTNGraphicsMaskItem::Star:
        region.regionType = VxMaskRegionPolygon;
        appendNormalised(region.points, frame, item->mapToScene(QPolygonF(item->points())));
        break;
    default:
        // Other types still send a region, a polygon without points.
        region.regionType = VxMaskRegionPolygon;
        break;
    }
    regionInfo->regions().push_back(region);
    // Shaped on the picture, drawn by the engine on the picture fitted into the frame.
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> inFrame = TNMaskFrames::moved(
        *regionInfo, TNMaskFrames::pictureFrame(picture), TNMaskFrames::fittedFrame(picture, timelineSize));
    // The region is lent as a raw pointer that inFrame holds only until this method returns.
    emit CTNEditPanelWidgetManager::getInstance()->signalChangeMask(mask, inFrame.get(), item->featherValue(), reverse);
    // Seeks to the current time again so that the picture is drawn with the changed mask.
    if (m_engineManager && m_timeline)
        m_engineManager->seekTimeline(m_timeline, m_curTime, 0, TNPreview::kSeekFlags);
}
