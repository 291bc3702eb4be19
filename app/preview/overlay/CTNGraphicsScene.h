#pragma once

#include "STNGraphicsItemInfo.h"
#include "TNCanvasGeometry.h"

#include <QGraphicsScene>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CTNClipData;
class CTNTimeline;
class CTNVideoClip;
class ITNCanvasMapping;
class QGraphicsSceneMouseEvent;
struct STNAssetItemInfo;

// The overlay's scene over the monitor's picture. A left click selects what lies under the play
// head: a caption, compound caption or sticker, the higher layer first, else a clip on a video
// track with a property effect or the track caption its clip carries, the higher track first; the
// press then waits here while the monitor makes the new object's frame, and is replayed into it,
// so that the same press starts the frame's drag. A click on nothing deselects. Presses on the selected
// object's frame, its corners and its rotation handle go to the frame itself.
//
// Browser materials dropped on the picture are announced through signalAddItem, each resolved
// through the drag registry.
//
// Threads: GUI thread only.
class CTNGraphicsScene : public QGraphicsScene {
    Q_OBJECT

public:
    explicit CTNGraphicsScene(QObject* parent = nullptr);
    ~CTNGraphicsScene() override;

    // The canvas mapping is not owned; without one every press is swallowed.
    void setCanvasMapping(const ITNCanvasMapping* mapping) { m_mapping = mapping; }
    void setSelectedClip(CTNClipData* clip);
    CTNClipData* selectedClip() const;
    void setMaskMode(bool on) { m_maskMode = on; }
    bool maskMode() const { return m_maskMode; }

    bool hasPendingPress() const { return m_pendingPress != nullptr; }
    // Sends the waiting press back through the scene, where it reaches the item under it.
    void replayPendingPress();
    void dropPendingPress();

    // The view rectangle of four canvas vertices (empty for any other count).
    QRectF vertexRect(const std::vector<QPointF>& vertices) const;
    // Whether the point lies inside the frame an object of these vertices, scale and rotation
    // would get, margin included.
    bool hitTestVertices(const QPointF& scenePos, const std::vector<QPointF>& vertices, double scale, double rotation,
        void* object) const;

signals:
    void signalGraphisRectClick(int trackid, int64_t clipInpoint, ClipType clipType);
    void signalAddItem(const STNAssetItemInfo* info);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    // The second press of a double click selects as the first did; on the selected frame it is the
    // frame's own (a compound caption's text boxes).
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private:
    // Whether the selected frame's corners or rotation handle lie under the point, or a mask item
    // is selected: the press is the item's.
    bool pressBelongsToSelectedItem(const QPointF& scenePos) const;
    // The first caption, compound caption or sticker under the press, the higher layer first: the
    // press is the selected one's own, or selects it. False when none is hit.
    bool selectFromCaptionLayers(QGraphicsSceneMouseEvent* event, CTNTimeline* timeline, std::int64_t now);
    // The frame of what a video clip carries: the clip's own, or its track caption's, sticker's or
    // compound caption's.
    std::optional<TNCanvasGeometry::SClipFrame> carriedFrame(
        CTNVideoClip* clip, QObject* carried, CTNTimeline* timeline) const;
    // Emits the selection of a new object, keeping the press for the new frame.
    void selectNewObject(QGraphicsSceneMouseEvent* event, int track, std::int64_t inPoint, ClipType type);
    // The frame an object of this rectangle would get, as a scene polygon.
    QPolygonF framePolygon(
        const QRectF& viewRect, const QPointF& centre, double scale, double rotation, void* object) const;

    const ITNCanvasMapping* m_mapping = nullptr;
    QPointer<CTNClipData> m_selectedClip;
    bool m_maskMode = false;
    // A copy: the view's own event is gone by the time a delayed selection makes the frame.
    std::unique_ptr<QGraphicsSceneMouseEvent> m_pendingPress;
};
