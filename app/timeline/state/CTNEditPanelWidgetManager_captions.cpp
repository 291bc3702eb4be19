#include "CTNEditPanelWidgetManager.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackCaption.h"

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

template <typename Look> SCaptionGeometry lookGeometry(Look& look, float scale)
{
    look.setCurrentKeyFrameTime(keyframeTimeOf(look.getInPoint()));
    QVector<CVxPointF> corners;
    look.getBoundingVertices(&corners);
    return { toPoints(corners), scale, -look.getRotationZ() };
}

bool geometryOf(int kind, QObject* object, SCaptionGeometry& out)
{
    if (isCaptionKind(kind)) {
        if (auto* caption = qobject_cast<CTNTimelineCaption*>(object)) {
            out = lookGeometry(*caption, caption->getScaleX());
            return true;
        }
        if (auto* caption = qobject_cast<CTNTrackCaption*>(object)) {
            out = lookGeometry(*caption, caption->getScaleX());
            return true;
        }
        return false;
    }
    if (kind == 9) {
        auto* sticker = qobject_cast<CTNTimelineSticker*>(object);
        if (!sticker)
            return false;
        out = lookGeometry(*sticker, sticker->getScale());
        return true;
    }
    if (kind == 6) {
        auto* compound = qobject_cast<CTNTimelineCompoundCaption*>(object);
        if (!compound)
            return false;
        compound->setCurrentKeyFrameTime(keyframeTimeOf(compound->getInPoint()));
        QVector<CVxPointF> corners;
        compound->getBoundingVertices(kCompoundCaptionBounds, &corners);
        out = { toPoints(corners), compound->getScaleX(), -compound->getRotationZ() };
        return true;
    }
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
