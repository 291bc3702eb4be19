#pragma once

#include <QLine>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

// The play head over the ruler and the track list: a line under a head picture, 10 px wide, its line
// at x = 5, so that a needle whose left edge is at x stands for the time at x + 5. The user drags it
// between time 0 and the end of the content to seek; while every track is empty it is grey and
// ignores the mouse. A drag over it is meant for the rows under it (a transition onto the cut the
// needle stands on, a clip onto its place): its events go on to them.
//
// Threads: GUI thread only.
class CTNTimelineNeedle : public QWidget {
    Q_OBJECT

public:
    explicit CTNTimelineNeedle(QWidget* parent);

    // The needle is 30 px shorter than the height given.
    void setNeedleHeight(int height);
    // The rows under the needle: their viewport, where a dragged point lies on them, and the call
    // that hands them a drag event in the viewport's coordinates. Qt sends a drag's later events to
    // the widget that took its start, so the needle passes them on itself.
    void setDropArea(QWidget* viewport, std::function<void(QEvent*)> deliver);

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
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The drag's events passed on to the rows while it is over them: an enter when it comes onto
    // them, a leave when it goes off, the moves and the drop between, their answers taken back.
    void passDrag(QDragMoveEvent* event);
    void leaveDropArea();
    template <typename Event> void passEvent(Event& passed, QDropEvent* event);

    QPointer<QWidget> m_dropViewport;
    std::function<void(QEvent*)> m_deliverDrop;
    bool m_dragOverRows = false;
    QPixmap m_headPixmap;
    int m_height = 500;
    QLine m_line;
    int m_headHeight = 0;
};
