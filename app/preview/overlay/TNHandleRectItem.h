#pragma once

#include <QGraphicsRectItem>
#include <QImage>
#include <QPixmap>

// A handle of an overlay item: a child item that keeps its pixel size whatever the parent's
// rotation or the view's scale, drawn by its type: 9 the anchor, 10 the rotation handle, 11 the
// feather handle, 12 the corner-radius handle, any other a plain square.
//
// Threads: GUI thread only.
class TNHandleRectItem : public QGraphicsRectItem {
public:
    static constexpr int kAnchor = 9;
    static constexpr int kRotate = 10;
    static constexpr int kFeather = 11;
    static constexpr int kCornerRadius = 12;

    TNHandleRectItem(QGraphicsItem* parent, int handleType, int size);

    void setPos(double x, double y) { QGraphicsItem::setPos(x, y); }
    int handleType() const { return m_handleType; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QColor m_color;
    QImage m_anchorImage;
    QPixmap m_rotatePixmap;
    QPixmap m_featherPixmap;
    QPixmap m_cornerRadiusPixmap;
    QPointF m_anchorPos;
    QPointF m_pixmapOrigin;
    int m_handleType;
};
