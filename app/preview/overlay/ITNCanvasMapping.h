#pragma once

#include <QPointF>

// Maps between the timeline canvas (timeline pixels, origin at the frame centre, y up) and the
// view under the overlay (widget pixels, y down, the overlay scene's coordinates). The program maps
// through the live window; tests map through a plain fit, so that geometry runs without OpenGL.
class ITNCanvasMapping {
public:
    virtual ~ITNCanvasMapping() = default;
    virtual QPointF canvasToView(const QPointF& canvas) const = 0;
    virtual QPointF viewToCanvas(const QPointF& view) const = 0;
};
