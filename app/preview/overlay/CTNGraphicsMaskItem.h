#pragma once

#include "CTNGraphicsItem.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QSizeF>
#include <QVector>

class TNHandleRectItem;

// The mask of the selected clip drawn over the picture while the clip panel edits it: a line,
// mirror band, ellipse, rounded rectangle, star or heart around the item's origin. A drag inside
// moves it, at a resize point resizes it, at the rotation handle turns it, at the feather handle
// widens the feather (up) and at the corner handle (rectangles only) rounds the corners; every step
// is reported with signalMaskRectChange and the monitor turns the geometry into a mask region.
// Values that are not finite never reach the geometry: such input is ignored.
//
// Threads: GUI thread only.
class CTNGraphicsMaskItem : public CTNGraphicsItem {
    Q_OBJECT

public:
    enum MaskType { None = 0, Line = 1, Mirror = 2, Ellipse = 3, Rectangle = 4, Star = 5, Heart = 6 };

    CTNGraphicsMaskItem(void* data, const QSizeF& referenceSize, double x, double y);
    ~CTNGraphicsMaskItem() override;

    // Derives the shape of the type from the reference size; notify reports the change.
    void setMaskType(int type, bool notify);
    // Places the centre at (x, y) and derives the shape again from a reference size (w, h); the
    // scale is not used.
    void setItemRect(float x, float y, float width, float height, double scale) override;
    void setItemInfo(const STNGraphicsItemInfo& info) override { m_info = info; }
    STNGraphicsItemInfo itemInfo() const override { return m_info; }
    void setItemData(void* data) override { m_data = data; }
    void* itemData() const override { return m_data; }

    QSizeF referenceSize() const { return m_referenceSize; }
    int maskType() const { return m_maskType; }
    QSizeF size() const { return m_size; }
    double maskRotation() const { return m_rotation; }
    float cornerRadius() const { return m_cornerRadius; }
    // Kept within 0 .. the drag bound; takes effect at the next setMaskType.
    void setCornerRadius(float radius);
    // The control points of a star (10), heart (6) or rounded rectangle (24), item coordinates.
    const QVector<QPointF>& points() const { return m_points; }
    // The feather in engine units, 0 to 1000.
    float featherValue() const;
    void setFeatherValue(float value);
    void setMaskRotation(float degrees);
    // The area the mask keeps, as a quadrilateral in the scene (top-left, bottom-left,
    // bottom-right, top-right): the half plane above a line, the band of a mirror, else the frame.
    QPolygonF sceneQuad() const;
    // Handle centres in item coordinates.
    QPointF rotateHandlePos() const { return m_rotateHandlePos; }
    QPointF featherHandlePos() const { return m_featherHandlePos; }
    QPointF cornerHandlePos() const { return m_cornerHandlePos; }
    bool cornerHandleVisible() const;
    int handleSize() const { return m_handleSize; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void signalMaskRectChange();
    // False while the pointer is over a resize point of the selected item.
    void signalUpdateMaskArrow(bool isArrow);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void buildShapePoints();
    void buildStar();
    void buildHeart();
    void buildRoundRect();
    void placeHandles();
    void paintFrame(QPainter* painter, bool edgePoints, bool frame, bool cross);
    bool hitResizeHandle(const QPointF& pos);
    void resizeTo(const QPointF& pos);
    void featherTowards(const QPointF& pos);
    void cornerTowards(const QPointF& pos);
    void rotateTowards(const QPointF& pos);
    QRectF frameRect() const;
    double drawnCornerRadius() const;

    void* m_data;
    STNGraphicsItemInfo m_info;
    QVector<QPointF> m_points;
    QPainterPath m_heartPath;
    QPainterPath m_roundRectPath;
    float m_feather = 0;
    float m_cornerRadius = 0;
    QSizeF m_size;
    QSizeF m_referenceSize;
    bool m_resizing = false;
    bool m_rotating = false;
    bool m_moving = false;
    bool m_feathering = false;
    bool m_cornering = false;
    QPointF m_lastPos;
    int m_handleIndex = 0;
    int m_handleSize = 10;
    QPointF m_rotateHandlePos;
    QPointF m_featherHandlePos;
    QPointF m_cornerHandlePos;
    TNHandleRectItem* m_rotateHandle;
    TNHandleRectItem* m_featherHandle;
    TNHandleRectItem* m_cornerHandle;
    int m_maskType = None;
    double m_rotation = 0;
    int m_featherScale = 50;
    int m_maxValue = 50;
    int m_lineHalfLength = 1920;
};
