#pragma once

#include "CTNGraphicsItem.h"

#include <QMap>
#include <QSizeF>
#include <QVector>

class TNHandleRectItem;

// The selection frame over a clip, caption, sticker or compound caption: a white frame with four
// corner points and a rotation handle below its bottom edge. A drag inside moves it, a drag at a
// corner scales it uniformly against its size at scale 1, a drag at the handle rotates it; each
// step is reported, the item's origin staying the object's centre.
//
// Threads: GUI thread only.
class CTNGraphicsRectItem : public CTNGraphicsItem {
    Q_OBJECT

public:
    CTNGraphicsRectItem(void* data, const QSizeF& size, double x, double y);
    ~CTNGraphicsRectItem() override;

    void setItemRect(float x, float y, float width, float height, double scale) override;
    void setItemInfo(const STNGraphicsItemInfo& info) override { m_info = info; }
    STNGraphicsItemInfo itemInfo() const override { return m_info; }
    void setItemData(void* data) override { m_data = data; }
    void* itemData() const override { return m_data; }

    void setRotation(double degrees) { QGraphicsItem::setRotation(degrees); }
    // The outline of each text box of a compound caption, in item coordinates.
    void setTextRects(const QMap<int, QVector<QPointF>>& rects);
    const QMap<int, QVector<QPointF>>& textRects() const { return m_textRects; }
    QSizeF size() const { return m_size; }
    QSizeF unscaledSize() const { return m_unscaledSize; }
    // The scene position of the last press or move of a translation.
    QPointF lastScenePos() const { return m_lastScenePos; }
    // The frame's corners and the rotation handle's centre, in item coordinates.
    QRectF frameRect() const;
    QPointF rotateHandlePos() const;
    int margin() const { return m_margin; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void signalRectRotateChange(int rotate, ClipType type);
    void signalRectTranslationChange(QPointF point, ClipType type);
    void signalRectScaleChange(float scaleX, float scaleY, ClipType type);
    void signalTextRectClicked(int index);
    void signalMouseEnter(QPointF pos);
    void signalMouseMove(QPointF pos);
    void signalMouseLeave();
    void signalMousePressPos(QPointF pos);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    void scaleTo(const QPointF& pos);
    void rotateTowards(const QPointF& pos);

    void* m_data;
    STNGraphicsItemInfo m_info;
    QSizeF m_size;
    QSizeF m_unscaledSize;
    bool m_scaling = false;
    bool m_rotating = false;
    bool m_translating = false;
    QPointF m_lastScenePos;
    TNHandleRectItem* m_rotateHandle;
    int m_margin = 10;
    QMap<int, QVector<QPointF>> m_textRects;
};
