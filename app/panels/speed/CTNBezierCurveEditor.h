#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QMetaType>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QVector>
#include <QWidget>

// What lies under the editor's time line.
enum IntersectStatus {
    KeyPointEnd = 0, // the first or the last key point, which stay
    KeyPointInner = 1, // an inner key point, which can be deleted
    KeyPointNone = 2,
};
Q_DECLARE_METATYPE(IntersectStatus)

// The 150-pixel-high editor of a clip's speed curve: key points joined by smooth segments over
// guide lines for 10x, 1x and 0.1x, a time line that follows the playback position, key points
// dragged, added, deleted and reset. Pixel rows stand for speeds: 75 is 1x, 0 is 10x, 150 is
// 0.2x. Every new curve is announced as its curve text (signalCurveSpeedChange); the editor never
// writes to a clip.
//
// Threads: GUI thread only; every emission is synchronous.
class CTNBezierCurveEditor : public QWidget {
    Q_OBJECT

public:
    explicit CTNBezierCurveEditor(QWidget* parent = nullptr);
    ~CTNBezierCurveEditor() override;

    // Loads a curve (the flat curve for an empty or unreadable text) as the current and the reset
    // points, and announces it.
    void setCurveString(const QString& text);
    // A key point on the curve under the time line; nothing where the time line is at or past the
    // last key point.
    void addKeyPoint();
    // The selected inner key point; the curve is announced in any case.
    void deleteKeyPoint();
    void resetCurve();
    // The time line at the fraction of the editor's width; a fraction that is not finite puts it
    // at the start.
    void setTimeLinePos(double fraction);

    const QVector<QPointF>& keyPoints() const { return m_keyPoints; }
    double timeLineX() const { return m_timeLineX; }
    // The curve text of the points, x scaled to the text's units and rows read as speeds.
    QString pointsToCurveString(const QVector<QPointF>& points) const;

    // Between pixel rows and speeds.
    static double speedOfRow(double y);
    static double rowOfSpeed(double speed);

signals:
    void keyPointIntersectStatus(IntersectStatus flag);
    void signalCurveSpeedChange(QString);
    void signalCurtimeLinePos(double dcurtime);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A still part of the picture and where it goes.
    struct Piece {
        QPointF at;
        QImage picture;
    };

    // The bands of rows of a premultiplied picture that hold anything, each cut to its inked
    // columns.
    static QVector<Piece> inkedPieces(const QImage& picture);
    QVector<QPointF> curveStringToPoints(const QString& text);
    // One stroke for the whole curve, its segments meeting end to start.
    void updateCurvePath();
    void rebuildCurve();
    void updateIntersectStatus();
    void drawGuideLines(QPainter& painter);
    void drawCurve(QPainter& painter);
    void drawSpeedLabels(QPainter& painter);
    // What stays while a point is dragged is drawn once per size: the ground with its guide lines,
    // the speed labels, and the key points' two looks.
    void prepareStillParts();
    QImage keyPointImage(const QColor& fill) const;

    double m_keyPointRadius = 5;
    QPen m_curvePen;
    QColor m_guideColors[5];
    Qt::PenStyle m_guideStyles[5];
    bool m_dragging = false;
    int m_selectedIndex = 0;
    bool m_hasSelection = false;
    double m_resizeRatio = 0;
    double m_timeLineX = 0;
    QPoint m_pressPos;
    QPoint m_dragPos;
    QVector<QPointF> m_resetPoints;
    QVector<QPointF> m_keyPoints;
    QPainterPath m_curve;
    QVector<QLineF> m_guideLines;
    double m_xScale = 1.0 / 500;
    double m_curveWidth = 500;
    // The pressed key point, apart from the one the time line selects: two can lie under it.
    int m_dragIndex = 0;
    QImage m_ground;
    QVector<Piece> m_labels;
    QImage m_endPoint;
    QImage m_innerPoint;
};
