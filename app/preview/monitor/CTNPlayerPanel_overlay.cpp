#include "CTNPlayerPanel.h"

#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsRectItem.h"
#include "CTNGraphicsScene.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrack.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CVxLiveWindowWidget.h"
#include "ITNCanvasMapping.h"
#include "TNCanvasGeometry.h"

#include <QGraphicsView>
#include <QGuiApplication>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

constexpr int kFirstSelectionDelayMs = 500;

bool spanContains(QObject* object, std::int64_t time)
{
    const auto* clip = qobject_cast<CTNClip*>(object);
    return TNCanvasGeometry::isTimeInClip(time, clip);
}

} // namespace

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
    m_graphicsView->setScene(m_scene);
    m_graphicsView->installEventFilter(this);
    connect(m_scene, &CTNGraphicsScene::signalGraphisRectClick, this, &CTNPlayerPanel::signalGraphisRectClick);
    connect(m_scene, &CTNGraphicsScene::signalAddItem, this, &CTNPlayerPanel::signalAddItem);
    // The view may close itself; the panel must not delete it twice.
    connect(m_graphicsView, &QObject::destroyed, this, [this] { m_graphicsView = nullptr; });
    handOverlayToLiveWindow();
}

void CTNPlayerPanel::removeGraphicsItem()
{
    if (!m_item)
        return;
    if (m_scene)
        m_scene->removeItem(m_item);
    delete m_item;
    m_item = nullptr;
}

void CTNPlayerPanel::updateGraphicsItem(CTNClipData* clipData, bool applyMaskType)
{
    Q_UNUSED(applyMaskType)
    if (!clipData || !isEditableType(clipData->kind)) {
        removeGraphicsItem();
        return;
    }
    const std::int64_t now = m_engineManager->getTimelineCurrentPos(m_timeline);
    const bool atNeedle = now >= clipData->inPoint * 1000 && now <= clipData->outPoint * 1000;
    if (!atNeedle || (clipData->kind != STNClipViewFields::kVideoClip && clipData->modelObjects.isEmpty())) {
        removeGraphicsItem();
        return;
    }
    QObject* object = nullptr;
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
    if (!m_item || m_item->itemData() != object) {
        removeGraphicsItem();
        createGraphicsItem(object, info, spanContains(object, m_curTime));
        return;
    }
    if (m_fullScreenMode)
        removeGraphicsItem();
}

// So far the clips of video tracks: the timeline model holds no captions or stickers yet.
void CTNPlayerPanel::createGraphicsItem(QObject* object, const STNGraphicsItemInfo& info, bool inTime)
{
    Q_UNUSED(inTime)
    const std::optional<TNCanvasGeometry::SClipFrame> frame = info.clipType == ClipTypeVideo
        ? TNCanvasGeometry::getClipFrame(qobject_cast<CTNVideoClip*>(object), m_timeline, mapping())
        : std::nullopt;
    if (!m_scene || !frame)
        return;
    const QSizeF whole(static_cast<int>(frame->size.width()), static_cast<int>(frame->size.height()));
    auto* item = new CTNGraphicsRectItem(object, whole, frame->centre.x(), frame->centre.y());
    item->setRotation(std::trunc(-frame->rotation));
    item->setItemRect(static_cast<float>(frame->centre.x()), static_cast<float>(frame->centre.y()),
        static_cast<float>(frame->size.width()), static_cast<float>(frame->size.height()), frame->scale);
    showNewItem(item, info);
}

void CTNPlayerPanel::showNewItem(CTNGraphicsItem* item, const STNGraphicsItemInfo& info)
{
    if (auto* frame = qobject_cast<CTNGraphicsRectItem*>(item)) {
        connect(frame, &CTNGraphicsRectItem::signalRectRotateChange, this, &CTNPlayerPanel::onGraphisRectRotateChange);
        connect(frame, &CTNGraphicsRectItem::signalRectTranslationChange, this,
            &CTNPlayerPanel::onGraphisRectTranslationChange);
        connect(frame, &CTNGraphicsRectItem::signalRectScaleChange, this, &CTNPlayerPanel::onGraphisRectScaleChange);
        connect(frame, &CTNGraphicsRectItem::signalTextRectClicked, this,
            &CTNPlayerPanel::signalCompoundCaptionTextRectClicked);
    }
    item->setItemInfo(info);
    removeGraphicsItem();
    m_item = item;
    m_item->setSelected(true);
    m_scene->addItem(m_item);
    m_item->setSelected(true);
    // The press that selected the object goes on as a drag of its frame, while it is held.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        m_scene->replayPendingPress();
    else
        m_scene->dropPendingPress();
}

void CTNPlayerPanel::refreshGraphicsItem(bool applyMaskType)
{
    Q_UNUSED(applyMaskType)
    auto* item = qobject_cast<CTNGraphicsRectItem*>(m_item);
    if (!item || item->itemInfo().clipType != ClipTypeVideo)
        return;
    const std::optional<TNCanvasGeometry::SClipFrame> frame = TNCanvasGeometry::getClipFrame(
        qobject_cast<CTNVideoClip*>(static_cast<QObject*>(item->itemData())), m_timeline, mapping());
    if (!frame)
        return;
    item->setRotation(-frame->rotation);
    item->setItemRect(static_cast<float>(frame->centre.x()), static_cast<float>(frame->centre.y()),
        static_cast<float>(frame->size.width()), static_cast<float>(frame->size.height()), frame->scale);
}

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
    QTimer::singleShot(kFirstSelectionDelayMs, this, [this] {
        removeGraphicsItem();
        updateGraphicsItem(m_clipData, false);
    });
}

void CTNPlayerPanel::onClipClickedbyTimeline(CTNClipData* clipData)
{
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
    removeGraphicsItem();
    if (!pressed && m_clipData)
        updateGraphicsItem(m_clipData, false);
}

void CTNPlayerPanel::onNeedleMouseisPressedbyTimelinePanel(bool pressed, bool preview)
{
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
    emit signalGraphisRectScaleChange(scaleX, scaleY, type);
}

void CTNPlayerPanel::onGraphisRectTranslationChange(QPointF point, ClipType type)
{
    auto* frame = qobject_cast<CTNGraphicsRectItem*>(sender());
    if (!frame)
        return;
    const QPointF delta = mapping().viewToCanvas(point) - mapping().viewToCanvas(frame->lastScenePos());
    emit signalGraphisRectTranslationChange(
        CVxPointF { static_cast<float>(delta.x()), static_cast<float>(delta.y()) }, type);
}
