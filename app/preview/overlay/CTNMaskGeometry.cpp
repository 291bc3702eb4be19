/*
 * Computes where a clip's picture stands on the view and turns view points into clip coordinates.
 * The steps build on each other: readClipTransform collects sizes and transform, clipViewFrame
 * makes a frame of them, and viewToClip uses that frame. No state is kept between calls.
 */
#include "CTNMaskGeometry.h"

#include "CTNEditPanelWidgetManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNCanvasGeometry.h"

#include "ITNCanvasMapping.h"

#include <QLineF>

#include <cmath>

namespace CTNMaskGeometry {

// For a 1920x1080 box and aspect 1, inside gives 1080x1080 and covering gives 1920x1920. The box
// height and the aspect must not be zero, as both are divisors.
QSize fitAspect(QSize box, float aspect, bool inside)
{
    const float boxAspect = static_cast<float>(box.width()) / box.height();
    if (inside ? aspect >= boxAspect : aspect < boxAspect)
        return QSize(box.width(), static_cast<int>(box.width() / aspect));
    return QSize(static_cast<int>(box.height() * aspect), box.height());
}

// Outputs are filled step by step: without a property effect mediaSize is already set, but
// timelineSize and the transform keep the caller's values. Callers should therefore pass
// initialised objects.
void readClipTransform(CTNEngineManager* engine, CTNVideoClip* clip, CTNTimeline* timeline, QSize& mediaSize,
    QSize& timelineSize, STNClipTransform& t)
{
    if (!clip)
        return;
    mediaSize = TNCanvasGeometry::getFittedMediaSize(engine, timeline, clip->getFilePath());
    CTNVideoClipFilter* property = clip->getPropertyVideoFx();
    if (!property)
        return;
    double transX = 0;
    double transY = 0;
    double scale = 1;
    double rotation = 0;
    CTNEditPanelWidgetManager::getFilterTransform(property, transX, transY, scale, rotation);
    t.transX = static_cast<float>(transX);
    t.transY = static_cast<float>(transY);
    t.scale = static_cast<float>(scale);
    t.rotation = static_cast<float>(rotation);
    t.anchorX = CTNEditPanelWidgetManager::getParamValue(property, "Anchor X");
    t.anchorY = CTNEditPanelWidgetManager::getParamValue(property, "Anchor Y");
    if (timeline)
        timelineSize = QSize(timeline->getVideoResolution().width, timeline->getVideoResolution().height);
}

// Integer truncation of a non-finite float is undefined, so such frames stay zero.
STNClipViewFrame clipViewFrame(
    const ITNCanvasMapping& mapping, QSize mediaSize, QSize timelineSize, const STNClipTransform& t)
{
    STNClipViewFrame frame;
    if (mediaSize.isEmpty() || timelineSize.isEmpty())
        return frame;
    // The scale limit keeps the later casts within int: a 1000 pixel box at 1e6 gives 1e9, which
    // still fits 32 bits.
    if (!std::isfinite(t.scale) || !std::isfinite(t.transX) || !std::isfinite(t.transY) || !std::isfinite(t.rotation)
        || std::abs(t.scale) > 1e6f)
        return frame;
    // The canvas origin is the frame's centre, so this is the view point from which translations
    // count. A 1920 wide canvas shown 960 pixels wide gives k = 0.5.
    const QPointF origin = mapping.canvasToView(QPointF());
    // View pixels per canvas unit.
    const double k
        = QLineF(origin, mapping.canvasToView(QPointF(timelineSize.width(), 0))).length() / timelineSize.width();
    const QSize canvas(static_cast<int>(timelineSize.width() * k), static_cast<int>(timelineSize.height() * k));
    if (canvas.isEmpty() || !std::isfinite(k))
        return frame;
    // Crop mode asks for the covering size, hence the negation when it is passed as inside.
    const bool covers = CTNEditPanelWidgetManager::getInstance()->cropMode();
    const QSize box = fitAspect(canvas, static_cast<float>(mediaSize.width()) / mediaSize.height(), !covers);
    // The size is cut to whole pixels: 640 at scale 0.333 gives 213.
    frame.width = static_cast<float>(static_cast<int>(box.width() * t.scale));
    frame.height = static_cast<float>(static_cast<int>(box.height() * t.scale));
    // With k = 0.5, a transY of 100 moves the centre 50 pixels up; y is subtracted because the
    // view's y runs downwards.
    frame.centreX = origin.x() + t.transX * k;
    frame.centreY = origin.y() - t.transY * k;
    // Degrees become radians, and the sign flips with the y axis: 90 gives about -1.57.
    frame.angle = -t.rotation / 180 * 3.1415927f;
    return frame;
}

// Turns the point back about the centre, then divides by half the size, so width and height must
// not be zero. For a 200x100 frame at centre (100, 100) without rotation, the point (200, 50)
// gives (1, 1), the top right corner.
QPointF viewToClip(const STNClipViewFrame& f, QPointF p)
{
    const float a = -f.angle;
    const float dx = static_cast<float>(p.x() - f.centreX);
    const float dy = static_cast<float>(p.y() - f.centreY);
    const float x = (dx * std::cos(a) - dy * std::sin(a)) / (f.width / 2);
    const float y = -(dx * std::sin(a) + dy * std::cos(a)) / (f.height / 2);
    return QPointF(x, y);
}

float distance(QPointF p, QPointF q)
{
    const float dx = static_cast<float>(p.x() - q.x());
    const float dy = static_cast<float>(q.y() - p.y());
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace CTNMaskGeometry
