#include "TNCanvasGeometry.h"

#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "ITNCanvasMapping.h"
#include "SVxAVFileInfo.h"

#include <QDebug>
#include <QHash>
#include <QLineF>

namespace {

QHash<QString, QSizeF>& mediaSizes()
{
    static QHash<QString, QSizeF> sizes;
    return sizes;
}

} // namespace

namespace TNCanvasGeometry {

QSizeF getMediaSize(CTNEngineManager* engine, const QString& path)
{
    const auto cached = mediaSizes().constFind(path);
    if (cached != mediaSizes().constEnd())
        return *cached;
    SVxAVFileInfo info {};
    if (!engine || !engine->getAVFileInfo(path, &info)) {
        qWarning().noquote() << "file is not supported: " + path;
        return QSizeF();
    }
    if (info.avFileType != VxAVFileTypeAudioVideo && info.avFileType != VxAVFileTypeImage) {
        qWarning().noquote() << "file type is not supported: " + QString::number(info.avFileType);
        return QSizeF();
    }
    const SVxVideoStreamInfo& stream = info.videoStreamInfo;
    const bool quarterTurn = stream.displayRotation == 1 || stream.displayRotation == 3;
    const QSizeF size = quarterTurn ? QSizeF(stream.height, stream.width) : QSizeF(stream.width, stream.height);
    mediaSizes().insert(path, size);
    return size;
}

void clearMediaSizes()
{
    mediaSizes().clear();
}

QSize getFittedMediaSize(CTNEngineManager* engine, CTNTimeline* timeline, const QString& path)
{
    const QSizeF media = getMediaSize(engine, path);
    if (!timeline || !media.isValid() || media.isEmpty())
        return QSize();
    const double frameWidth = timeline->getVideoResolution().width;
    const double frameHeight = timeline->getVideoResolution().height;
    const double aspect = media.width() / media.height();
    if (aspect >= frameWidth / frameHeight)
        return QSize(static_cast<int>(frameWidth), static_cast<int>(frameWidth / aspect));
    return QSize(static_cast<int>(frameHeight * aspect), static_cast<int>(frameHeight));
}

std::vector<QPointF> getObjectVertices(QObject* object, CTNTimeline* timeline)
{
    const auto* clip = qobject_cast<CTNVideoClip*>(object);
    if (!clip || !timeline)
        return {};
    const QSize fitted = getFittedMediaSize(CTNEngineManager::instance(), timeline, clip->getFilePath());
    const double w = fitted.width();
    const double h = fitted.height();
    return { QPointF(-w / 2, h / 2), QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2), QPointF(w / 2, h / 2) };
}

QRectF getViewRect(const ITNCanvasMapping& mapping, const std::vector<QPointF>& vertices)
{
    if (vertices.size() != 4) {
        qDebug() << "vertices invalid";
        return QRectF();
    }
    const QPointF topLeft = mapping.canvasToView(vertices[0]);
    const QPointF bottomLeft = mapping.canvasToView(vertices[1]);
    const QPointF topRight = mapping.canvasToView(vertices[3]);
    QRectF rect;
    rect.setTopLeft(topLeft);
    rect.setBottomLeft(bottomLeft);
    rect.setBottomRight(mapping.canvasToView(vertices[2]));
    rect.setTopRight(topRight);
    rect.setWidth(static_cast<float>(QLineF(topLeft, topRight).length()));
    rect.setHeight(static_cast<float>(QLineF(topLeft, bottomLeft).length()));
    return rect;
}

QPointF vertexCentre(const std::vector<QPointF>& vertices)
{
    if (vertices.size() != 4)
        return QPointF();
    return (vertices[0] + vertices[2]) / 2;
}

QObject* findObjectAt(CTNTimeline* timeline, int track, int clipIndex, std::int64_t)
{
    CTNVideoTrack* videoTrack = timeline ? timeline->getVideoTrackByIndex(track) : nullptr;
    if (!videoTrack)
        return nullptr;
    return qobject_cast<CTNVideoClip*>(videoTrack->getClipByIndex(clipIndex));
}

std::optional<SClipFrame> getClipFrame(CTNVideoClip* clip, CTNTimeline* timeline, const ITNCanvasMapping& mapping)
{
    CTNVideoClipFilter* property = clip ? clip->getPropertyVideoFx() : nullptr;
    if (!property)
        return std::nullopt;
    double transX = 0;
    double transY = 0;
    SClipFrame frame;
    CTNEditPanelWidgetManager::getFilterTransform(property, transX, transY, frame.scale, frame.rotation);
    const std::vector<QPointF> vertices = TNCanvasGeometry::getObjectVertices(clip, timeline);
    const QRectF rect = TNCanvasGeometry::getViewRect(mapping, vertices);
    if (rect.isEmpty())
        return std::nullopt;
    frame.centre = mapping.canvasToView(TNCanvasGeometry::vertexCentre(vertices) + QPointF(transX, transY));
    frame.size = rect.size() * frame.scale;
    return frame;
}

bool isTimeInClip(std::int64_t time, const CTNClip* clip)
{
    return clip && clip->getInPoint() <= time && time < clip->getOutPoint();
}

} // namespace TNCanvasGeometry
