#pragma once

#include <QLabel>
#include <QRectF>
#include <QVector>

// The crop rectangle drawn over the picture of the crop dialog's live window: everything outside it
// shaded, black bars beside the video, its frame, centre lines and eight handles. A drag inside
// moves it, a drag at an edge or corner resizes it (not below 50 pixels), always within the video
// rectangle and, for the ratio codes 1 to 5 of the ratio box, at that ratio. View pixels only: the
// dialog turns the rectangle into the clip's crop.
//
// Threads: GUI thread only.
class CTNCropLabel : public QLabel {
    Q_OBJECT

public:
    // What a point of the label meets: an edge, a corner, the inside or nothing.
    enum ETNCropHandle {
        Top = 0,
        Bottom = 1,
        Left = 2,
        Right = 3,
        TopLeft = 4,
        BottomLeft = 5,
        TopRight = 6,
        BottomRight = 7,
        Inside = 8,
        Outside = 9,
    };

    explicit CTNCropLabel(QWidget* parent = nullptr);

    void setCropRect(const QRectF& rect);
    QRectF cropRect() const { return m_cropRect; }
    void setVideoRect(const QRectF& rect) { m_videoRect = rect; }
    QRectF videoRect() const { return m_videoRect; }
    // Replaces the crop rectangle by the largest of the code's ratio centred in the video rectangle.
    void setRatioMode(int code);
    int ratioMode() const { return m_ratioMode; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ETNCropHandle hitTest(const QPointF& p);
    void moveCropRect(QPointF p);
    void resizeCropRect(const QPointF& p);
    QVector<QRectF> shadeRects() const;

    QRectF m_cropRect;
    QRectF m_videoRect;
    int m_ratioMode = 0;
    ETNCropHandle m_handle = Outside;
    QPointF m_lastPos;
    bool m_moving = false;
    bool m_resizing = false;
};
