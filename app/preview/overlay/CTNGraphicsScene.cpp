/*
 * Decides which object a press on the overlay belongs to and passes the choice on as a signal. A
 * press runs through a fixed order of tests: a waiting press, template editing, the selected
 * item's handles, the caption layers, then the clips on the video tracks. Each geometric test
 * builds the frame the object would get and checks the point against that polygon, so hit areas
 * agree with drawn frames. A press on a new object is copied into m_pendingPress before the signal
 * goes out, and replayPendingPress later sends it through mousePressEvent again, which then hands
 * it to the items. The canvas mapping has to be set before hit tests can find anything.
 */
#include "CTNGraphicsScene.h"
#include "TNPreviewConstants_p.h"

#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsRectItem.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "ITNCanvasMapping.h"
#include "TNCanvasGeometry.h"
#include "TNMaterialDrops_p.h"

#include <QCoreApplication>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QMimeData>

namespace {

// Distance in scene units from the handle's centre within which a press still counts as being on
// it.
constexpr double kRotateHandleReach = 12;

// Rebuilds a press field by field, as the copy has to outlive the event it came from. The last and
// button-down positions are set to the press position itself, so a drag started by the copy
// measures its first step from there.
std::unique_ptr<QGraphicsSceneMouseEvent> copyPress(const QGraphicsSceneMouseEvent& event)
{
    auto copy = std::make_unique<QGraphicsSceneMouseEvent>(QEvent::GraphicsSceneMousePress);
    copy->setWidget(event.widget());
    copy->setScenePos(event.scenePos());
    copy->setScreenPos(event.screenPos());
    copy->setLastScenePos(event.scenePos());
    copy->setLastScreenPos(event.screenPos());
    copy->setButtonDownScenePos(event.button(), event.scenePos());
    copy->setButtonDownScreenPos(event.button(), event.screenPos());
    copy->setButtons(event.buttons());
    copy->setButton(event.button());
    copy->setModifiers(event.modifiers());
    copy->setSource(event.source());
    copy->setFlags(event.flags());
    return copy;
}

// The overlay kind of a timeline caption, compound caption or sticker.
ClipType layerObjectType(QObject* object)
{
    if (qobject_cast<CTNTimelineCompoundCaption*>(object))
        return ClipTypeCompoundCaption;
    if (qobject_cast<CTNTimelineSticker*>(object))
        return ClipTypeSticker;
    return ClipTypeCaption;
}

} // namespace

CTNGraphicsScene::CTNGraphicsScene(QObject* parent)
    : QGraphicsScene(parent)
{
    clearFocus();
    // Without an index the scene walks its items directly, which spares index upkeep while frames
    // are dragged about.
    setItemIndexMethod(QGraphicsScene::NoIndex);
}

CTNGraphicsScene::~CTNGraphicsScene() = default;

void CTNGraphicsScene::setSelectedClip(CTNClipData* clip)
{
    m_selectedClip = clip;
}

CTNClipData* CTNGraphicsScene::selectedClip() const
{
    return m_selectedClip.data();
}

// Works with the first branch of mousePressEvent: sendEvent delivers synchronously, and because
// m_pendingPress is still set at that point, the press goes to the items instead of starting
// another selection.
void CTNGraphicsScene::replayPendingPress()
{
    if (!m_pendingPress)
        return;
    // Through a copy of its own: the handling clears the waiting one.
    std::unique_ptr<QGraphicsSceneMouseEvent> press = copyPress(*m_pendingPress);
    QCoreApplication::sendEvent(this, press.get());
}

void CTNGraphicsScene::dropPendingPress()
{
    m_pendingPress.reset();
}

QRectF CTNGraphicsScene::vertexRect(const std::vector<QPointF>& vertices) const
{
    if (!m_mapping)
        return QRectF();
    return TNCanvasGeometry::getViewRect(*m_mapping, vertices);
}

// The centre is mapped from the vertices rather than taken from the rectangle, since for turned
// vertices only the rectangle's size is dependable.
bool CTNGraphicsScene::hitTestVertices(
    const QPointF& scenePos, const std::vector<QPointF>& vertices, double scale, double rotation, void* object) const
{
    if (!m_mapping)
        return false;
    const QRectF rect = vertexRect(vertices);
    const QPointF centre = m_mapping->canvasToView(TNCanvasGeometry::vertexCentre(vertices));
    return framePolygon(rect, centre, scale, rotation, object).containsPoint(scenePos, Qt::OddEvenFill);
}

QPolygonF CTNGraphicsScene::framePolygon(
    const QRectF& viewRect, const QPointF& centre, double scale, double rotation, void* object) const
{
    // An empty polygon contains no point, so an object without a visible area is never hit.
    if (viewRect.isEmpty())
        return QPolygonF();
    // A temporary frame item, never added to the scene, supplies the outline. Going through the
    // real item's boundingRect keeps this test in step with any change to the frame's margin or
    // handle. Only the size of viewRect is used; the position comes from centre.
    CTNGraphicsRectItem probe(object, viewRect.size(), centre.x(), centre.y());
    probe.setItemRect(static_cast<float>(centre.x()), static_cast<float>(centre.y()),
        static_cast<float>(viewRect.width()), static_cast<float>(viewRect.height()), scale);
    // The angle is cut to whole degrees, so 12.7 is tested as 12.
    probe.setRotation(static_cast<int>(rotation));
    return probe.mapToScene(probe.boundingRect());
}

void CTNGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // This has to come before all selection logic: a replayed press that reached the hit tests
    // could select anew and be stored again. The copy is cleared first, so the following press is
    // treated normally.
    if (m_pendingPress) {
        m_pendingPress.reset();
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    // In template edit mode the items get the press directly and no selection signal is sent from
    // here.
    if (CTNTimelineWidgetManager::getInstance()->m_templateEditMode) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }
    CTNEngineManager* bridge = CTNEngineManager::instance();
    CTNTimeline* timeline = bridge->getMainTimeline().data();
    if (!timeline || !m_mapping)
        return;
    const QPointF p = event->scenePos();
    const std::int64_t now = bridge->getTimelineCurrentPos(timeline);

    // The play head is divided by 1000 to match the view clip's points: 5000999 becomes 5000. The
    // in point is inclusive and the out point exclusive, so a clip ending at 5000 is dropped here.
    if (m_selectedClip && (now / 1000 < m_selectedClip->inPoint || now / 1000 >= m_selectedClip->outPoint))
        m_selectedClip.clear();
    // The values stay -1 unless a video clip with a row is selected, and -1 matches no track or
    // index in the loop below.
    int selectedTrack = -1;
    int selectedIndex = -1;
    if (m_selectedClip && m_selectedClip->kind == STNClipViewFields::kVideoClip && m_selectedClip->ownerTrack) {
        CTNTrackWidget* row = m_selectedClip->ownerTrack;
        selectedTrack = row->getTrack() ? row->getTrack()->getTrackIndex() : -1;
        selectedIndex = row->indexOfClipData(m_selectedClip);
    }
    // Tested before any object, because corners and handle reach beyond the object's own area and
    // a press there could otherwise select something lying behind the frame.
    if (pressBelongsToSelectedItem(p)) {
        QGraphicsScene::mousePressEvent(event);
        return;
    }

    if (selectFromCaptionLayers(event, timeline, now))
        return;

    // Runs from the highest track down to the main one, so the first hit is the topmost picture.
    for (int track = timeline->getVideoTrackCount() - 1; track >= TNPreview::kMainTrack; --track) {
        CTNVideoTrack* videoTrack = timeline->getVideoTrackByIndex(track);
        for (int i = 0; videoTrack && i < videoTrack->getClipCount(); ++i) {
            auto* clip = qobject_cast<CTNVideoClip*>(videoTrack->getClipByIndex(i));
            // Clips away from the play head are skipped before any geometry is computed; a clip
            // carrying nothing at this time gives null and is skipped too.
            QObject* carried = TNCanvasGeometry::isTimeInClip(now, clip)
                ? TNCanvasGeometry::findObjectAt(timeline, track, i, now)
                : nullptr;
            const std::optional<TNCanvasGeometry::SClipFrame> frame
                = carried ? carriedFrame(clip, carried, timeline) : std::nullopt;
            if (!frame)
                continue;
            // Only the size matters here, hence the origin at zero. The rotation is negated
            // because the frame stores it in the canvas sense, with y up, while the item turns in
            // view coordinates, with y down.
            const QRectF scaled(QPointF(), frame->size);
            if (!framePolygon(scaled, frame->centre, frame->scale, -frame->rotation, carried)
                     .containsPoint(p, Qt::OddEvenFill))
                continue;
            // The clip is already selected, so the press starts a drag on its frame instead of a
            // new selection.
            if (track == selectedTrack && i == selectedIndex) {
                QGraphicsScene::mousePressEvent(event);
                return;
            }
            // A clip is reported by its own in point, 2000000 becoming 2000; for a carried object
            // the in point is given as 0.
            const std::int64_t inPoint = carried == clip ? clip->getInPoint() / 1000 : 0;
            selectNewObject(event, track, inPoint, ClipTypeVideo);
            return;
        }
    }
    // Track -1 tells the receiver that nothing was hit.
    emit signalGraphisRectClick(-1, -1, ClipTypeVideo);
}

bool CTNGraphicsScene::selectFromCaptionLayers(QGraphicsSceneMouseEvent* event, CTNTimeline* timeline, std::int64_t now)
{
    for (int layer = timeline->getMaxZValue(); layer >= 0; --layer) {
        for (CTNTimelineObj* object : timeline->getObjectsByZValue(layer)) {
            // The end is exclusive: of two objects that meet at one time, only the later one can
            // be hit there.
            if (now < object->getInPoint() || now >= object->getInPoint() + object->getDuration())
                continue;
            const ClipType type = layerObjectType(object);
            std::vector<QPointF> vertices;
            double scale = 1;
            double negRotation = 0;
            // The angle arrives already negated for the view, so it goes into the hit test
            // unchanged.
            if (!CTNEditPanelWidgetManager::getCaptionGeometry(type, object, vertices, scale, negRotation)
                || !hitTestVertices(event->scenePos(), vertices, scale, negRotation, object))
                continue;
            if (m_selectedClip && m_selectedClip->getFirstModelObject() == object)
                QGraphicsScene::mousePressEvent(event);
            else
                selectNewObject(event, layer, object->getInPoint() / 1000, type);
            return true;
        }
    }
    return false;
}

// Brings both sources to one form, so the caller can treat clips and carried objects alike. Gives
// no frame for an object of an unrecognised kind or one whose geometry can't be read.
std::optional<TNCanvasGeometry::SClipFrame> CTNGraphicsScene::carriedFrame(
    CTNVideoClip* clip, QObject* carried, CTNTimeline* timeline) const
{
    if (carried == clip)
        return TNCanvasGeometry::getClipFrame(clip, timeline, *m_mapping);
    std::vector<QPointF> vertices;
    TNCanvasGeometry::SClipFrame frame;
    double negRotation = 0;
    // ClipTypeVideo is passed as the fallback, so getting it back means the object is none of the
    // known caption or sticker types.
    const ClipType kind = TNCanvasGeometry::getFrameKind(carried, ClipTypeVideo);
    if (kind == ClipTypeVideo
        || !CTNEditPanelWidgetManager::getCaptionGeometry(kind, carried, vertices, frame.scale, negRotation))
        return std::nullopt;
    const QRectF rect = vertexRect(vertices);
    if (rect.isEmpty())
        return std::nullopt;
    frame.centre = m_mapping->canvasToView(TNCanvasGeometry::vertexCentre(vertices));
    frame.size = rect.size();
    // Undoes the negation, because the caller negates every frame's rotation; without this,
    // captions would be tested mirrored in angle.
    frame.rotation = -negRotation;
    return frame;
}

// Qt delivers the second press of a double click as this event, so outside the selected frame it
// has to be forwarded to the press handling by hand.
void CTNGraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    const QList<QGraphicsItem*> selected = selectedItems();
    const bool onSelected = !selected.isEmpty() && selected.first()->sceneBoundingRect().contains(event->scenePos())
        && selected.first()->type() == CTNGraphicsItem::kType;
    if (onSelected)
        QGraphicsScene::mouseDoubleClickEvent(event);
    else
        mousePressEvent(event);
}

// A press inside the frame's body is not claimed here. It goes on to the hit tests, so an object
// lying higher can still be selected through the selected frame.
bool CTNGraphicsScene::pressBelongsToSelectedItem(const QPointF& scenePos) const
{
    const QList<QGraphicsItem*> selected = selectedItems();
    if (selected.isEmpty() || selected.first()->type() != CTNGraphicsItem::kType)
        return false;
    // An item of the overlay's type that is not a rectangle frame takes every press while it is
    // selected.
    auto* frame = dynamic_cast<CTNGraphicsRectItem*>(selected.first());
    if (!frame)
        return true;
    if (!isEditableType(frame->itemInfo().clipType))
        return false;
    // The handle is mapped to the scene first, so the distance holds for a rotated frame as well.
    if (QLineF(scenePos, frame->mapToScene(frame->rotateHandlePos())).length() <= kRotateHandleReach)
        return true;
    const QRectF corners = frame->frameRect();
    // The reach is half the margin in integer division: a margin of 10 gives 5 scene units around
    // each corner.
    for (const QPointF& corner : { corners.topLeft(), corners.topRight(), corners.bottomLeft(), corners.bottomRight() })
        if (QLineF(scenePos, frame->mapToScene(corner)).length() <= frame->margin() / 2)
            return true;
    return false;
}

void CTNGraphicsScene::selectNewObject(QGraphicsSceneMouseEvent* event, int track, std::int64_t inPoint, ClipType type)
{
    // The copy must be stored before the signal: a directly connected receiver may make the frame
    // and replay the press before emit returns.
    m_pendingPress = copyPress(*event);
    emit signalGraphisRectClick(track, inPoint, type);
}

void CTNGraphicsScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    TNMaterialDrops::enter(event);
}

void CTNGraphicsScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    TNMaterialDrops::move(event);
}

void CTNGraphicsScene::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    // A drop that yields no record is not announced.
    if (const STNAssetItemInfo* record = TNMaterialDrops::take(event))
        emit signalAddItem(record);
}
