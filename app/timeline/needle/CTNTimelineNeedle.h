#pragma once

#include <QLine>
#include <QPixmap>
#include <QWidget>

// The play head over the ruler and the track list: a line under a head picture, 10 px wide, its line
// at x = 5, so that a needle whose left edge is at x stands for the time at x + 5. The user drags it
// between time 0 and the end of the content to seek; while every track is empty it is grey and
// ignores the mouse.
//
// Threads: GUI thread only.
class CTNTimelineNeedle : public QWidget {
    Q_OBJECT

public:
    explicit CTNTimelineNeedle(QWidget* parent);

    // The needle is 30 px shorter than the height given.
    void setNeedleHeight(int height);

    // The needle is the snap target: drawn in the snap colour.
    bool m_attract = false;

signals:
    // The needle's centre in the parent's coordinates.
    void needlePosChanged(int posx);
    void needleMoveStop();
    void signalNeedleMouseisPressed(bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_headPixmap;
    int m_height = 500;
    QLine m_line;
    int m_headHeight = 0;
};
