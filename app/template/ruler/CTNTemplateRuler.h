#pragma once

#include "CTNClipMonitorRuler.h"
#include "TNRulerTicks.h"

#include <QMap>
#include <QPoint>
#include <QVector>

#include <cstdint>

class CTNClipTrimHoverWidget;

// Template mode's time ruler as the clip monitor uses it: ticks for the material at a scale in
// pixels per millisecond, and the trim window, which the user drags along the ruler or places by
// a click beside it. At the left edge of the visible area, or at its right edge, a drag holds the
// cursor in place so that the monitor scrolls the ruler under the window instead. On the template
// timeline a press or a drag on the ruler asks for the needle there.
//
// Times and pixels convert through the scale; each conversion keeps the fraction it loses at its
// result and the conversion back adds it again, so that a time taken to a pixel and back (or the
// other way) comes back as it was. A change of scale forgets the fractions.
//
// Threads: GUI thread only.
class CTNTemplateRuler : public CTNClipMonitorRuler {
    Q_OBJECT

public:
    explicit CTNTemplateRuler(QWidget* parent = nullptr);
    ~CTNTemplateRuler() override;

    void reset() override;
    void setClipHolderDuration(std::int64_t milliseconds) override;
    std::int64_t clipHolderDuration() const override { return m_clipHolderDuration; }
    void setTrimMarkerVisible(bool visible) override;
    void moveTrimMarkerToTime(std::int64_t milliseconds) override;
    QWidget* trimMarker() const override;
    void setVisibleRightEdge(QPoint left, QPoint right) override;
    void setTickSpacing(int pixels) override;
    int tickSpacing() const override { return m_tickSpacing; }
    void setLabelFrameStep(int frames) override;
    int labelFrameStep() const override { return m_labelFrameStep; }
    void setLabelMode(int frames) override;
    int labelMode() const override { return m_labelMode; }
    void setTicksAtBottom(bool atBottom) override;
    void setPixelsPerMs(double scale) override;
    double pixelsPerMs() const override { return m_scale; }
    void setDuration(std::int64_t milliseconds) override;

    // The template timeline's layout: the duration is cut to whole frames; the ruler keeps its
    // width, and shows no ticks for a duration under one frame.
    void setScale(std::int64_t duration, int labelMode, int tickSpacing, double scale);

    std::int64_t duration() const { return m_duration; }
    const QVector<STNRulerTick>& ticks() const { return m_ticks; }
    // The time at a ruler x.
    std::int64_t localPositionToTime(int x);
    // The global x of a time.
    int timeToPosition(std::int64_t milliseconds);
    std::int64_t positionToTime(int globalX);

signals:
    // A global x where the user pressed or dragged on the ruler.
    void changeNeedlePos(int pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeMarker(int x);
    void emitMarkerPosition(bool released);
    // The window can move only while it is shorter than the material.
    bool markerMovable() const;
    void pressMarker(const QMouseEvent& event);
    void dragMarker(const QMouseEvent& event);
    void releaseMarker();
    // Holds the cursor at pin (marker coordinates) while the window sits at a visible edge.
    void pinCursor(QPoint* pin, bool* pinned, const QPoint& at);
    void rebuildTicks();
    void askForNeedle(const QMouseEvent& event);
    void forgetRemainders();

    std::int64_t m_duration = 0;
    std::int64_t m_rulerWidth = -1;
    int m_labelFrameStep = 15;
    int m_tickSpacing = 100;
    int m_labelMode = 15;
    double m_scale = 1.0;
    std::int64_t m_clipHolderDuration = 0;
    QVector<STNRulerTick> m_ticks;
    CTNClipTrimHoverWidget* m_trimMarker = nullptr;
    bool m_ticksAtBottom = false;
    QPoint m_visibleRightEdge;
    // Single precision, as the fractions are kept.
    QMap<int, float> m_pixelRemainders;
    QMap<int, float> m_timeRemainders;

    bool m_dragging = false;
    bool m_leftPinned = false;
    bool m_rightPinned = false;
    QPoint m_pressPoint;
    int m_markerXAtPress = 0;
    QPoint m_lastPosition;
    QPoint m_leftPin;
    QPoint m_rightPin;
};
