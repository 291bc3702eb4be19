#include "CTNEditPanelWidgetManager.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"

#include <QVector>

namespace {

// The compound caption's bounding shape the monitor's frame follows: its items' outlines together.
constexpr int kCompoundCaptionBounds = 2;

struct SCaptionGeometry {
    std::vector<QPointF> vertices;
    double scale = 1;
    double rotation = 0;
};

bool isCaptionKind(int kind)
{
    return kind == 4 || kind == 5 || kind == 7 || kind == 8;
}

std::vector<QPointF> toPoints(const QVector<CVxPointF>& corners)
{
    std::vector<QPointF> points;
    points.reserve(corners.size());
    for (const CVxPointF& corner : corners)
        points.emplace_back(corner.x, corner.y);
    return points;
}

// The keyframes of an object count from its own in point.
std::int64_t keyframeTimeOf(std::int64_t inPoint)
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    return bridge->getTimelineCurrentPos(bridge->getMainTimeline().data()) - inPoint;
}

// Read at the needle, and the time cleared again after: the look's setters write keyframes while it
// is set, and the monitor reads its frame whenever it shows a picture, between any two writes.
template <typename Object, typename Read> SCaptionGeometry atNeedle(Object& object, Read read)
{
    object.setCurrentKeyFrameTime(keyframeTimeOf(object.getInPoint()));
    SCaptionGeometry geometry = read();
    object.setCurrentKeyFrameTime(-1);
    return geometry;
}

template <typename Look, typename Scale> SCaptionGeometry lookGeometry(Look& look, Scale scale)
{
    return atNeedle(look, [&] {
        QVector<CVxPointF> corners;
        look.getBoundingVertices(&corners);
        return SCaptionGeometry { toPoints(corners), scale(look), -look.getRotationZ() };
    });
}

template <typename Compound> SCaptionGeometry compoundGeometry(Compound& compound)
{
    return atNeedle(compound, [&] {
        QVector<CVxPointF> corners;
        compound.getBoundingVertices(kCompoundCaptionBounds, &corners);
        return SCaptionGeometry { toPoints(corners), compound.getScaleX(), -compound.getRotationZ() };
    });
}

// The geometry of an object of the timeline or of a track, of one kind; false for any other.
template <typename TimelineObject, typename TrackObject, typename Geometry>
bool geometryOfEither(QObject* object, SCaptionGeometry& out, Geometry geometry)
{
    if (auto* onTimeline = qobject_cast<TimelineObject*>(object)) {
        out = geometry(*onTimeline);
        return true;
    }
    if (auto* onTrack = qobject_cast<TrackObject*>(object)) {
        out = geometry(*onTrack);
        return true;
    }
    return false;
}

// Objects of the timeline, or of a track for a clip that carries them.
bool geometryOf(int kind, QObject* object, SCaptionGeometry& out)
{
    if (isCaptionKind(kind))
        return geometryOfEither<CTNTimelineCaption, CTNTrackCaption>(object, out,
            [](auto& caption) { return lookGeometry(caption, [](auto& look) { return look.getScaleX(); }); });
    if (kind == 9)
        return geometryOfEither<CTNTimelineSticker, CTNTrackSticker>(object, out,
            [](auto& sticker) { return lookGeometry(sticker, [](auto& look) { return look.getScale(); }); });
    if (kind == 6)
        return geometryOfEither<CTNTimelineCompoundCaption, CTNTrackCompoundCaption>(
            object, out, [](auto& compound) { return compoundGeometry(compound); });
    return false;
}

} // namespace

bool CTNEditPanelWidgetManager::getCaptionGeometry(
    int kind, QObject* object, std::vector<QPointF>& vertices, double& scale, double& negRotation)
{
    SCaptionGeometry geometry;
    if (!geometryOf(kind, object, geometry))
        return false;
    vertices = geometry.vertices;
    scale = geometry.scale;
    negRotation = geometry.rotation;
    return true;
}

bool CTNEditPanelWidgetManager::getCaptionPlacement(
    int kind, QObject* object, std::vector<QPointF>& vertices, double& scale)
{
    double negRotation = 0;
    return getCaptionGeometry(kind, object, vertices, scale, negRotation);
}

bool CTNEditPanelWidgetManager::getCaptionRotation(int kind, QObject* object, double& negRotation)
{
    std::vector<QPointF> vertices;
    double scale = 1;
    return getCaptionGeometry(kind, object, vertices, scale, negRotation);
}
