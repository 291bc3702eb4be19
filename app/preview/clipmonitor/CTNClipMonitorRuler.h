#pragma once

#include <QFrame>
#include <QPoint>

#include <cstdint>

// What the clip monitor asks of template mode's time ruler, which lives above the preview: the
// scale and ticks it lays out, the material's and the footage holder's durations, and the trim
// window that the user slides along the ruler. Times are milliseconds, frames are 1/30 second.
//
// Threads: GUI thread only.
class CTNClipMonitorRuler : public QFrame {
    Q_OBJECT

public:
    using QFrame::QFrame;

    // The defaults: tick spacing 100, label frame step 15, label mode 15, scale 1.0, no durations;
    // the trim window on the bottom edge.
    virtual void reset() = 0;
    // Sizes the trim window to the holder at the current scale and shows it.
    virtual void setClipHolderDuration(std::int64_t milliseconds) = 0;
    virtual std::int64_t clipHolderDuration() const = 0;
    virtual void setTrimMarkerVisible(bool visible) = 0;
    virtual void moveTrimMarkerToTime(std::int64_t milliseconds) = 0;
    virtual QWidget* trimMarker() const = 0;
    // The visible part of the ruler, in its own coordinates.
    virtual void setVisibleRightEdge(QPoint left, QPoint right) = 0;
    // Pixels between labelled ticks.
    virtual void setTickSpacing(int pixels) = 0;
    virtual int tickSpacing() const = 0;
    // Frames per labelled tick where the labels count frames.
    virtual void setLabelFrameStep(int frames) = 0;
    virtual int labelFrameStep() const = 0;
    // Frames spanned by one labelled tick; it picks how the labels read.
    virtual void setLabelMode(int frames) = 0;
    virtual int labelMode() const = 0;
    virtual void setTicksAtBottom(bool atBottom) = 0;
    virtual void setPixelsPerMs(double scale) = 0;
    virtual double pixelsPerMs() const = 0;
    // The material's duration: widens the ruler to it at the current scale and re-places the trim
    // window.
    virtual void setDuration(std::int64_t milliseconds) = 0;

signals:
    // While the trim window is dragged, and once more on release: its corners in ruler coordinates
    // and the time at its left edge.
    void signal_posChanged(QPoint topLeftPos, QPoint topRightPos, int64_t curSeekTime, bool isMouseRelease);
};
