#pragma once

#include <QPointF>
#include <QSize>

class CTNEngineManager;
class CTNTimeline;
class CTNVideoClip;
class ITNCanvasMapping;

// A clip's transform as its property effect holds it at the play head.
struct STNClipTransform {
    double anchorX = 0;
    double anchorY = 0;
    float scale = 1;
    float rotation = 0; // degrees
    float transX = 0;
    float transY = 0;
};

// Where a clip's picture stands on the view: its centre, size and angle (radians, y down).
struct STNClipViewFrame {
    double centreX = 0;
    double centreY = 0;
    float width = 0;
    float height = 0;
    float angle = 0;
};

// The geometry with which the monitor maps a clip's frame on the view into the clip's own
// normalised coordinates, for the regions of its masks.
//
// Threads: GUI thread only.
namespace CTNMaskGeometry {

// Inside: the largest size of the aspect within the box; else the smallest that covers it.
QSize fitAspect(QSize box, float aspect, bool inside);
// Nothing without a clip; the transform only when the clip has a property effect.
void readClipTransform(CTNEngineManager* engine, CTNVideoClip* clip, CTNTimeline* timeline, QSize& mediaSize,
    QSize& timelineSize, STNClipTransform& t);
// The clip's frame on the view, the canvas placed by the mapping; the clip covers the canvas while
// the shown clip is in crop mode and fits inside it otherwise. A zero frame for empty or
// non-finite sizes.
STNClipViewFrame clipViewFrame(
    const ITNCanvasMapping& mapping, QSize mediaSize, QSize timelineSize, const STNClipTransform& t);
// A view point in the clip's coordinates: -1 to 1 across the clip, y upwards.
QPointF viewToClip(const STNClipViewFrame& f, QPointF p);
float distance(QPointF p, QPointF q);

} // namespace CTNMaskGeometry
