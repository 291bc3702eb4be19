/*
 * Maintains the transparent view over the preview and the one frame, m_item, that marks the
 * selected object. Selection and needle events lead to updateGraphicsItem, which checks the object
 * against the playback position and has createGraphicsItem build a clip frame, a caption-like
 * frame or a mask item; showNewItem then wires it and makes it current. Edits from the panels take
 * a different path and adjust the existing item through refreshGraphicsItem or a bare rotation.
 * Drags on the frame travel outwards as the panel's own signals, with moves converted to canvas
 * units. Code that wants a new frame for the same object must call removeGraphicsItem first.
 */
#include "CTNPlayerPanel.h"

#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsMaskItem.h"
#include "CTNGraphicsRectItem.h"
#include "CTNGraphicsScene.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxLiveWindowWidget.h"
#include "ITNCanvasMapping.h"
#include "TNCanvasGeometry.h"
#include "TNMirrorEffect.h"

#include <QGraphicsView>
#include <QGuiApplication>
#include <QTimer>

#include <QVector>

#include <cmath>
#include <optional>

namespace {

// Wait before the frame is built for the first selection, in milliseconds.
constexpr int kFirstSelectionDelayMs = 500;
// The bounding shape of a compound caption's text boxes.
constexpr int kTextBounds = 0;

// The compound caption of the timeline or of a track, else null.
const CTNCompoundCaptionLook* compoundCaptionOf(QObject* object)
{
    // Timeline and track captions are separate classes, so each is tried; callers then work with
    // the shared CTNCompoundCaptionLook.
    if (const auto* compound = qobject_cast<CTNTimelineCompoundCaption*>(object))
        return compound;
    return qobject_cast<CTNTrackCompoundCaption*>(object);
}

bool spanContains(QObject* object, std::int64_t time)
{
    if (const auto* clip = qobject_cast<CTNClip*>(object))
        return TNCanvasGeometry::isTimeInClip(time, clip);
    const auto* layered = qobject_cast<CTNTimelineObj*>(object);
    // The end is exclusive: an object at 100 with duration 50 contains 149 but not 150.
    return layered && layered->getInPoint() <= time && time < layered->getInPoint() + layered->getDuration();
}

} // namespace

// Safe to call repeatedly: an existing view is kept. The view is passed to the live window last,
// when its scene, event filter and connections are in place.
void CTNPlayerPanel::createGraphicsView()
{
    if (m_graphicsView)
        return;
    m_graphicsView = new QGraphicsView;
    m_graphicsView->setFocusPolicy(Qt::NoFocus);
    m_graphicsView->setAttribute(Qt::WA_DeleteOnClose);
    m_graphicsView->setMouseTracking(true);
    m_graphicsView->setDragMode(QGraphicsView::NoDrag);
    // Fully transparent: a tint would colour the picture under the overlay.
    QPalette palette = m_graphicsView->palette();
    // A palette holds separate brushes for each group, so all three are set; otherwise the
    // background could change when the window loses focus.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setBrush(group, backgroundRole(), QColor(255, 0, 0, 0));
        palette.setBrush(group, QPalette::Base, QColor(255, 0, 0, 0));
    }
    m_graphicsView->setPalette(palette);
    m_graphicsView->setStyleSheet(QStringLiteral("border:0px"));
    m_graphicsView->setCacheMode(QGraphicsView::CacheBackground);
    m_graphicsView->setOptimizationFlags(QGraphicsView::DontSavePainterState);
    m_graphicsView->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_graphicsView->setRenderHint(QPainter::Antialiasing);
    m_graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_graphicsView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_scene = new CTNGraphicsScene;
    m_scene->setCanvasMapping(m_mapping);
    // A QGraphicsView does not own its scene, so m_scene outlives a view that deletes itself on
    // close.
    m_graphicsView->setScene(m_scene);
    m_graphicsView->installEventFilter(this);
    connect(m_scene, &CTNGraphicsScene::signalGraphisRectClick, this, &CTNPlayerPanel::signalGraphisRectClick);
    connect(m_scene, &CTNGraphicsScene::signalAddItem, this, &CTNPlayerPanel::signalAddItem);
    // The view may close itself; the panel must not delete it twice.
    connect(m_graphicsView, &QObject::destroyed, this, [this] { m_graphicsView = nullptr; });
    handOverlayToLiveWindow();
}

// Deletes the current item, if there is one, and clears m_item. Pointers to the item taken earlier
// are invalid afterwards.
void CTNPlayerPanel::removeGraphicsItem()
{
    if (!m_item)
        return;
    // Leaving the scene before deletion means the scene never handles a half-destroyed item.
    if (m_scene)
        m_scene->removeItem(m_item);
    delete m_item;
    m_item = nullptr;
}

// Decides whether the selected object gets a frame at this moment. An item that already stands for
// the same object is not rebuilt, so a drag in progress survives repeated calls.
void CTNPlayerPanel::updateGraphicsItem(CTNClipData* clipData, bool applyMaskType)
{
    if (!clipData || !isEditableType(clipData->kind)) {
        removeGraphicsItem();
        return;
    }
    const std::int64_t now = m_engineManager->getTimelineCurrentPos(m_timeline);
    // The clip data's times are a thousandth of the engine's unit: an in point of 2000 is compared
    // as 2000000. Both ends count as inside, unlike in spanContains.
    const bool atNeedle = now >= clipData->inPoint * 1000 && now <= clipData->outPoint * 1000;
    if (!atNeedle || (clipData->kind != STNClipViewFields::kVideoClip && clipData->modelObjects.isEmpty())) {
        removeGraphicsItem();
        return;
    }
    QObject* object = nullptr;
    // The indexes stay -1 for anything but a video clip, which alone is looked up by track and
    // position.
    STNGraphicsItemInfo info { static_cast<ClipType>(clipData->kind), -1, -1 };
    if (clipData->kind == STNClipViewFields::kVideoClip) {
        CTNTrackWidget* row = clipData->ownerTrack;
        CTNTrack* track = row ? row->getTrack() : nullptr;
        if (!track)
            return;
        info.trackIndex = track->getTrackIndex();
        info.clipIndex = row->indexOfClipData(clipData);
        object = TNCanvasGeometry::findObjectAt(m_timeline, info.trackIndex, info.clipIndex, 0);
    } else {
        object = clipData->getFirstModelObject();
    }
    if (!object) {
        removeGraphicsItem();
        return;
    }
    // Identity is decided by the engine object and not by the clip data.
    if (!m_item || m_item->itemData() != object) {
        removeGraphicsItem();
        createGraphicsItem(object, info, spanContains(object, m_curTime), applyMaskType);
        return;
    }
    if (m_fullScreenMode)
        removeGraphicsItem();
}

// Builds the item that suits the object's kind. When the geometry cannot be determined it returns
// without making one, and the object simply has no frame.
void CTNPlayerPanel::createGraphicsItem(
    QObject* object, const STNGraphicsItemInfo& info, bool inTime, bool applyMaskType)
{
    Q_UNUSED(inTime)
    if (!m_scene)
        return;
    CTNGraphicsItem* item = nullptr;
    auto* clip = qobject_cast<CTNVideoClip*>(object);
    // A null clip is refused by isMaskClip. createMaskItem calls showNewItem itself, hence the
    // return right after it.
    if (info.clipType == ClipTypeVideo && m_maskMode && isMaskClip(clip)) {
        createMaskItem(clip, info, applyMaskType);
        return;
    }
    // What a carrier clip carries is framed by its own kind; the frame still stands for the clip.
    const ClipType kind = TNCanvasGeometry::getFrameKind(object, info.clipType);
    if (kind == ClipTypeVideo) {
        const std::optional<TNCanvasGeometry::SClipFrame> frame
            = TNCanvasGeometry::getClipFrame(qobject_cast<CTNVideoClip*>(object), m_timeline, mapping());
        if (!frame)
            return;
        // The constructor gets whole pixels, while setItemRect below receives the exact size
        // together with the scale.
        const QSizeF whole(static_cast<int>(frame->size.width()), static_cast<int>(frame->size.height()));
        auto* rect = new CTNGraphicsRectItem(object, whole, frame->centre.x(), frame->centre.y());
        // Cuts to whole degrees towards zero: a clip rotation of 30.7 gives -30. The sign changes
        // because Qt turns clockwise for positive angles.
        rect->setRotation(std::trunc(-frame->rotation));
        rect->setItemRect(static_cast<float>(frame->centre.x()), static_cast<float>(frame->centre.y()),
            static_cast<float>(frame->size.width()), static_cast<float>(frame->size.height()), frame->scale);
        item = rect;
    } else {
        std::vector<QPointF> vertices;
        double scale = 1;
        double negRotation = 0;
        if (!CTNEditPanelWidgetManager::getCaptionGeometry(kind, object, vertices, scale, negRotation))
            return;
        // For compound captions the object's own vertical scale replaces the one
        // getCaptionGeometry delivered.
        if (const CTNCompoundCaptionLook* compound = compoundCaptionOf(object))
            scale = compound->getScaleY();
        CTNGraphicsRectItem* rect = createRectItem(object, vertices, scale, negRotation);
        if (!rect)
            return;
        // Needs the finished frame, because the text boxes are converted to item coordinates using
        // its position and rotation.
        if (kind == ClipTypeCompoundCaption)
            updateCompoundCaptionTextRects(rect);
        item = rect;
    }
    showNewItem(item, info);
}

// Builds a frame around canvas vertices, or returns null when they cover no area on the view. The
// caller holds the item until showNewItem makes it current.
CTNGraphicsRectItem* CTNPlayerPanel::createRectItem(
    QObject* object, const std::vector<QPointF>& vertices, double scale, double rotation)
{
    const QRectF rect = TNCanvasGeometry::getViewRect(mapping(), vertices);
    if (rect.isEmpty())
        return nullptr;
    const QPointF centre = mapping().canvasToView(TNCanvasGeometry::vertexCentre(vertices));
    auto* item = new CTNGraphicsRectItem(
        object, QSizeF(static_cast<int>(rect.width()), static_cast<int>(rect.height())), centre.x(), centre.y());
    item->setItemRect(static_cast<float>(centre.x()), static_cast<float>(centre.y()), static_cast<float>(rect.width()),
        static_cast<float>(rect.height()), scale);
    item->setRotation(std::trunc(rotation));
    return item;
}

// Same measuring as createRectItem, applied to an existing frame. The rotation is left alone, and
// an empty rectangle leaves the frame where it was.
void CTNPlayerPanel::placeRectItem(CTNGraphicsRectItem* item, const std::vector<QPointF>& vertices, double scale)
{
    const QRectF rect = TNCanvasGeometry::getViewRect(mapping(), vertices);
    if (rect.isEmpty())
        return;
    const QPointF centre = mapping().canvasToView(TNCanvasGeometry::vertexCentre(vertices));
    item->setItemRect(static_cast<float>(centre.x()), static_cast<float>(centre.y()), static_cast<float>(rect.width()),
        static_cast<float>(rect.height()), scale);
}

// Takes each text box from canvas to view and then into the frame's own coordinates. The result
// depends on the frame's placement, so it has to be computed again after the frame is moved or
// resized.
void CTNPlayerPanel::updateCompoundCaptionTextRects(CTNGraphicsRectItem* item)
{
    const CTNCompoundCaptionLook* compound
        = item ? compoundCaptionOf(static_cast<QObject*>(item->itemData())) : nullptr;
    if (!compound)
        return;
    QMap<int, QVector<QPointF>> rects;
    for (int index = 0; index < compound->getItemCount(); ++index) {
        QVector<CVxPointF> corners;
        compound->getItemBoundingVertices(index, kTextBounds, &corners);
        // Indexing creates the entry, so a box without corners still gets an empty outline under
        // its number.
        QVector<QPointF>& outline = rects[index];
        for (const CVxPointF& corner : corners)
            outline.append(item->mapFromScene(mapping().canvasToView(QPointF(corner.x, corner.y))));
    }
    item->setTextRects(rects);
}

// The step that every new item passes through. It connects the item, deletes the former one and
// takes over the new one as m_item, so item must not be the current one already.
void CTNPlayerPanel::showNewItem(CTNGraphicsItem* item, const STNGraphicsItemInfo& info)
{
    if (auto* frame = qobject_cast<CTNGraphicsRectItem*>(item)) {
        connect(frame, &CTNGraphicsRectItem::signalRectRotateChange, this, &CTNPlayerPanel::onGraphisRectRotateChange);
        connect(frame, &CTNGraphicsRectItem::signalRectTranslationChange, this,
            &CTNPlayerPanel::onGraphisRectTranslationChange);
        connect(frame, &CTNGraphicsRectItem::signalRectScaleChange, this, &CTNPlayerPanel::onGraphisRectScaleChange);
        connect(frame, &CTNGraphicsRectItem::signalTextRectClicked, this,
            &CTNPlayerPanel::signalCompoundCaptionTextRectClicked);
        connectColourPicking(frame);
    }
    if (auto* mask = qobject_cast<CTNGraphicsMaskItem*>(item)) {
        connect(mask, &CTNGraphicsMaskItem::signalMaskRectChange, this, &CTNPlayerPanel::onGraphisMaskChange);
        connect(mask, &CTNGraphicsMaskItem::signalUpdateMaskArrow, this, &CTNPlayerPanel::onUpdateMaskArrow);
    }
    // Set before the item becomes current, because refreshGraphicsItem reads the clip type from
    // it.
    item->setItemInfo(info);
    removeGraphicsItem();
    m_item = item;
    m_item->setSelected(true);
    // The item has to be in the scene before a pending press is replayed, or the press could not
    // reach it.
    m_scene->addItem(m_item);
    m_item->setSelected(true);
    // The press that selected the object goes on as a drag of its frame, while it is held.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        m_scene->replayPendingPress();
    else
        m_scene->dropPendingPress();
}

// Adjusts the current item to changed values without replacing it. applyMaskType matters only for
// a mask item.
void CTNPlayerPanel::refreshGraphicsItem(bool applyMaskType)
{
    if (qobject_cast<CTNGraphicsMaskItem*>(m_item)) {
        refreshMaskItem(applyMaskType);
        return;
    }
    auto* item = qobject_cast<CTNGraphicsRectItem*>(m_item);
    if (!item)
        return;
    auto* object = static_cast<QObject*>(item->itemData());
    const ClipType type = TNCanvasGeometry::getFrameKind(object, item->itemInfo().clipType);
    if (type != ClipTypeVideo) {
        std::vector<QPointF> vertices;
        double scale = 1;
        // Supplies vertices and scale but no angle; rotation edits of captions and stickers arrive
        // through the slots that call setRotation.
        if (CTNEditPanelWidgetManager::getCaptionPlacement(type, object, vertices, scale))
            placeRectItem(item, vertices, scale);
        // Comes after the placement, since the text boxes are measured against the frame's new
        // position.
        if (type == ClipTypeCompoundCaption)
            updateCompoundCaptionTextRects(item);
        return;
    }
    const std::optional<TNCanvasGeometry::SClipFrame> frame
        = TNCanvasGeometry::getClipFrame(qobject_cast<CTNVideoClip*>(object), m_timeline, mapping());
    if (!frame)
        return;
    item->setRotation(-frame->rotation);
    item->setItemRect(static_cast<float>(frame->centre.x()), static_cast<float>(frame->centre.y()),
        static_cast<float>(frame->size.width()), static_cast<float>(frame->size.height()), frame->scale);
}

// Records the selection at once but may delay its frame. The flag is the caller's member, passed
// by reference: the first call clears it and waits 500 ms, later calls build the frame
// immediately.
void CTNPlayerPanel::runFirstTimeLater(bool& delayFlag, CTNClipData* clipData)
{
    m_clipData = clipData;
    if (m_scene)
        m_scene->setSelectedClip(clipData);
    if (!delayFlag) {
        removeGraphicsItem();
        updateGraphicsItem(m_clipData, false);
        return;
    }
    delayFlag = false;
    // Having the panel as context cancels the call if the panel is deleted meanwhile.
    QTimer::singleShot(kFirstSelectionDelayMs, this, [this] {
        // A frame the user already drags stays: made anew under the held mouse, it drops the drag.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
            removeGraphicsItem();
        // Reads m_clipData when the timer fires, so a selection made during the wait wins over the
        // one that started it.
        updateGraphicsItem(m_clipData, false);
    });
}

void CTNPlayerPanel::onClipClickedbyTimeline(CTNClipData* clipData)
{
    // Clicks and track refreshes have a flag each, so the first of either kind is delayed on its
    // own.
    runFirstTimeLater(m_delayFirstClipClick, clipData);
}

void CTNPlayerPanel::onTimelineTrackRefresh(CTNTimeline* timeline, CTNClipData* clipData)
{
    if (m_timeline)
        m_timeline = timeline;
    syncRatioFromTimeline();
    runFirstTimeLater(m_delayFirstTrackRefresh, clipData);
}

void CTNPlayerPanel::onNeedleMouseisPressedbyTimeline(bool pressed)
{
    // The frame is gone while the needle is held and is built anew on release, for the position
    // reached by then.
    removeGraphicsItem();
    if (!pressed && m_clipData)
        updateGraphicsItem(m_clipData, false);
}

void CTNPlayerPanel::onNeedleMouseisPressedbyTimelinePanel(bool pressed, bool preview)
{
    // Outside preview the panel first goes back to the main timeline, so that the frame is then
    // built against it. The needle time is multiplied by 1000 for the engine: 1500 becomes
    // 1500000.
    if (!preview)
        setCurrentTimeline(
            m_engineManager->getMainTimeline().data(), CTNTimelineWidgetManager::getInstance()->m_needleTime * 1000);
    onNeedleMouseisPressedbyTimeline(pressed);
}

void CTNPlayerPanel::onGraphisRectRotateChange(int rotate, ClipType type)
{
    emit signalGraphisRectRotateChange(rotate, type);
}

void CTNPlayerPanel::onGraphisRectScaleChange(float scaleX, float scaleY, ClipType type)
{
    auto* frame = qobject_cast<CTNGraphicsRectItem*>(m_item);
    // The text boxes follow the new size before listeners hear of the scaling.
    if (frame
        && TNCanvasGeometry::getFrameKind(static_cast<QObject*>(frame->itemData()), type) == ClipTypeCompoundCaption)
        updateCompoundCaptionTextRects(frame);
    emit signalGraphisRectScaleChange(scaleX, scaleY, type);
}

void CTNPlayerPanel::onGraphisRectTranslationChange(QPointF point, ClipType type)
{
    auto* frame = qobject_cast<CTNGraphicsRectItem*>(sender());
    if (!frame)
        return;
    // Subtracting two converted positions cancels the view's offset and leaves a pure distance. At
    // half a pixel per canvas unit, 10 pixels to the right is a delta of 20. The slot must run
    // directly from the frame's signal, while lastScenePos still holds the previous position.
    const QPointF delta = mapping().viewToCanvas(point) - mapping().viewToCanvas(frame->lastScenePos());
    emit signalGraphisRectTranslationChange(
        CVxPointF { static_cast<float>(delta.x()), static_cast<float>(delta.y()) }, type);
}

void CTNPlayerPanel::onCaptionBoundChangebyEditPanel(CTNTimelineCaption* caption, EDITOPERATION op)
{
    auto* item = qobject_cast<CTNGraphicsRectItem*>(m_item);
    if (!caption || !item)
        return;
    double negRotation = 0;
    // Operation 1 only turns the frame, which needs no new measuring. The values listed in the
    // other branch place it again from the caption's vertices, and the rest leave it as it is.
    if (op == 1 && CTNEditPanelWidgetManager::getCaptionRotation(ClipTypeCaption, caption, negRotation))
        item->setRotation(negRotation);
    else if (op == 2 || op == 3 || (op >= 7 && op <= 11) || op == 13)
        refreshGraphicsItem(false);
}

void CTNPlayerPanel::onStickerBoundChangebyEditPanel(CTNTimelineSticker* sticker, EDITOPERATION op)
{
    auto* item = qobject_cast<CTNGraphicsRectItem*>(m_item);
    if (!sticker || !item)
        return;
    double negRotation = 0;
    // Same division as for captions: 14 turns the frame, 15 and 16 measure it again.
    if (op == 14 && CTNEditPanelWidgetManager::getCaptionRotation(ClipTypeSticker, sticker, negRotation))
        item->setRotation(negRotation);
    else if (op == 15 || op == 16)
        refreshGraphicsItem(false);
}

void CTNPlayerPanel::onCompoundCaptionBoundChangebyEditPanel(CTNTimelineCompoundCaption* compound, EDITOPERATION op)
{
    auto* item = qobject_cast<CTNGraphicsRectItem*>(m_item);
    if (!compound || !item)
        return;
    // The angle is cut to whole degrees and negated, so 30.7 becomes -30.
    if (op == 19)
        item->setRotation(-static_cast<int>(compound->getRotationZ()));
    else if (op == 17 || op == 18 || op == 20 || op == 22)
        refreshGraphicsItem(false);
    // Runs for any operation, even one that left the frame unchanged.
    update();
}

void CTNPlayerPanel::onClipBoundChangebyEditPanel(CTNVideoClip* clip, EDITOPERATION op)
{
    // Only 23 to 28 concern a clip: 23 is a rotation, the others need the item measured again.
    if (!clip || !m_item || op < 23 || op > 28)
        return;
    // The mask page's values reach the mask item, which writes them into the mask's region and
    // feather, as much as the placement's reach the clip's frame.
    if (op != 23) {
        // Operations 25 and 26 also have the mask type applied to the item; 24, 27 and 28 pass
        // false.
        refreshGraphicsItem(op == 25 || op == 26);
        return;
    }
    auto* item = qobject_cast<CTNGraphicsRectItem*>(m_item);
    // A mask item fails this cast, so operation 23 leaves it untouched.
    if (!item)
        return;
    auto* shown = static_cast<QObject*>(item->itemData());
    const ClipType carriedKind = TNCanvasGeometry::getFrameKind(shown, ClipTypeVideo);
    double negRotation = 0;
    if (carriedKind != ClipTypeVideo) {
        // The carrier's turn is the turn of what it carries.
        if (CTNEditPanelWidgetManager::getCaptionRotation(carriedKind, shown, negRotation))
            item->setRotation(negRotation);
        return;
    }
    const double rotation = CTNEditPanelWidgetManager::getParamValue(clip->getPropertyVideoFx(), "Rotation");
    item->setRotation(-static_cast<int>(rotation));
}

// A cropped clip turns about its crop's centre: the crop moves to the canvas centre and the
// placement's anchors, the mirror's included, follow it, so that the picture stays where it was.
void CTNPlayerPanel::applyCropAnchor(CTNClipData* clipData)
{
    auto* clip = clipData ? qobject_cast<CTNVideoClip*>(clipData->getModelClip()) : nullptr;
    // The property effect is fetched only if the clip has a default mask filter; without one there
    // is no anchor to move.
    CTNVideoClipFilter* property
        = clip && CTNEngineManager::getDefaultMaskFilter(clip) ? clip->getPropertyVideoFx() : nullptr;
    if (!property)
        return;
    clip->setDisableAmbiguousCrop(true);
    const std::vector<QPointF> vertices = TNCanvasGeometry::getObjectVertices(clip, m_timeline, true);
    // The crop's centre is computed from four corners; with any other number, crop, translation
    // and anchors keep their values.
    if (vertices.size() != 4)
        return;
    const QPointF centre = TNCanvasGeometry::vertexCentre(vertices);
    clip->setCropInfo(-centre, 1.0f);
    // Read back after setCropInfo, because the translation below makes up for any difference
    // between the shift requested and the one the clip reports. With Trans X 30, centre 100 and a
    // reported shift of -100, the result is 30 - 100 + 100 = 30.
    const QPointF crop = clip->getCropTranslation();
    property->setFloatVal(
        "Trans X", CTNEditPanelWidgetManager::getParamValue(property, "Trans X") - centre.x() - crop.x());
    property->setFloatVal(
        "Trans Y", CTNEditPanelWidgetManager::getParamValue(property, "Trans Y") - centre.y() - crop.y());
    // Both effects get the same anchor, so that they turn and mirror about one point. A missing
    // mirror effect is skipped.
    for (CTNVideoClipFilter* fx : { property, TNMirrorEffect::getOrCreate(*clip) }) {
        if (!fx)
            continue;
        fx->setFloatVal("Anchor X", centre.x());
        fx->setFloatVal("Anchor Y", centre.y());
    }
    // A move by zero tells listeners that the placement changed without shifting the clip any
    // further.
    emit signalGraphisRectTranslationChange(CVxPointF { 0, 0 }, ClipTypeVideo);
}
