/*
 * Supplies the sizes, corner points and frames from which the overlay places and hit-tests
 * objects. Media sizes are read from the engine once per path and kept in a shared cache, then
 * fitted to the timeline's resolution. Corner points are canvas coordinates around the frame's
 * centre, ordered top left, bottom left, bottom right, top right, and the functions that take
 * vertices rely on that order. getClipFrame joins these steps with the clip's transform and maps
 * the result to the view.
 */
#include "TNCanvasGeometry.h"

#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "ITNCanvasMapping.h"
#include "SVxAVFileInfo.h"

#include <QDebug>
#include <QHash>
#include <QLineF>

namespace {

// One cache for the whole program, created at first use and shared by getMediaSize and
// clearMediaSizes.
QHash<QString, QSizeF>& mediaSizes()
{
    static QHash<QString, QSizeF> sizes;
    return sizes;
}

// The first of the track's objects over the time, or null.
template <typename Object> Object* firstOf(const QList<Object*>& objects)
{
    return objects.isEmpty() ? nullptr : objects.first();
}

// Each kind has its own list on the track, so the clip's kind picks the query. If several objects
// cover the time, the first listed is taken.
QObject* carriedObjectAt(CTNVideoTrack* track, int kind, std::int64_t at)
{
    if (kind == CTNVideoTrack::kCarriedSticker) {
        QList<CTNTrackSticker*> stickers;
        track->getAnimatedStickersByPosition(at, stickers);
        return firstOf(stickers);
    }
    if (kind == CTNVideoTrack::kCarriedCompoundCaption) {
        QList<CTNTrackCompoundCaption*> compounds;
        track->getCompoundCaptionsByPosition(at, compounds);
        return firstOf(compounds);
    }
    // Kinds from 2 up to kCarriedCaption are all looked up as captions; other values carry
    // nothing.
    if (kind < 2 || kind > CTNVideoTrack::kCarriedCaption)
        return nullptr;
    QList<CTNTrackCaption*> captions;
    track->getCaptionsByPosition(at, captions);
    return firstOf(captions);
}

// The rectangle the clip's default mask keeps, when its region at the play head is one of four
// points (picture-normalised, y up): in the media's fit of the frame.
std::vector<QPointF> cropVertices(CTNVideoClip* clip, CTNTimeline* timeline)
{
    CTNVideoClipFilter* mask = CTNEngineManager::getDefaultMaskFilter(clip);
    if (!mask)
        return {};
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> region = CTNEngineManager::getMaskRegionInfo(
        QStringLiteral("Region Info"), mask, CTNEditPanelWidgetManager::getInstance()->getNeedleTime());
    // Eight floats are four x, y pairs. Any other shape yields no vertices, and the caller falls
    // back to the full picture.
    if (!region || region->isEmpty() || region->regions().front().points.size() != 8)
        return {};
    const std::vector<float>& p = region->regions().front().points;
    const QSizeF media = TNCanvasGeometry::getMediaSize(CTNEngineManager::instance(), clip->getFilePath());
    if (!media.isValid() || media.isEmpty())
        return {};
    const double frameWidth = timeline->getVideoResolution().width;
    const double frameHeight = timeline->getVideoResolution().height;
    const double aspect = media.width() / media.height();
    // A frame wider than the media limits it by height. In a 1920x1080 frame, 4:3 media is
    // 1440x1080, so the half sizes are w = 720 and h = 540.
    const bool wider = frameWidth / frameHeight >= aspect;
    const double w = (wider ? aspect * frameHeight : frameWidth) / 2;
    const double h = (wider ? frameHeight : frameWidth / aspect) / 2;
    // Two x and two y values are enough, as the region is taken as an upright rectangle: left and
    // top from the first point, right from the second, bottom from the third. With w = 720, h =
    // 540, a left of -0.5 and a top of 0.8 give the corner (-360, 432).
    return { QPointF(w * p[0], h * p[1]), QPointF(w * p[0], h * p[5]), QPointF(w * p[2], h * p[5]),
        QPointF(w * p[2], h * p[1]) };
}

} // namespace

namespace TNCanvasGeometry {

// Failures return an invalid size and are not cached, so a file that could not be read is tried
// again on the next call.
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
    // An odd number of quarter turns swaps the sides: a 1920x1080 stream is shown as 1080x1920.
    const bool quarterTurn = stream.displayRotation == 1 || stream.displayRotation == 3;
    const QSizeF size = quarterTurn ? QSizeF(stream.height, stream.width) : QSizeF(stream.width, stream.height);
    mediaSizes().insert(path, size);
    return size;
}

// Entries are keyed by path alone, so a file replaced under the same path keeps its old size until
// this is called.
void clearMediaSizes()
{
    mediaSizes().clear();
}

// The picture is fitted inside the frame and cut to whole pixels: 1080x1920 media in a 1920x1080
// frame gives 607x1080. Without a timeline or a readable size the result is an invalid QSize.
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

// Handles video clips; another kind of object gives an empty list. The clip's scale, rotation and
// translation are not applied here, getClipFrame adds them.
std::vector<QPointF> getObjectVertices(QObject* object, CTNTimeline* timeline, bool withCrop)
{
    auto* clip = qobject_cast<CTNVideoClip*>(object);
    if (!clip || !timeline)
        return {};
    if (withCrop) {
        std::vector<QPointF> cropped = cropVertices(clip, timeline);
        if (!cropped.empty())
            return cropped;
    }
    const QSize fitted = getFittedMediaSize(CTNEngineManager::instance(), timeline, clip->getFilePath());
    const double w = fitted.width();
    const double h = fitted.height();
    return { QPointF(-w / 2, h / 2), QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2), QPointF(w / 2, h / 2) };
}

// Width and height are measured along the edges, so they hold for turned vertices too. The
// position does not: the setters leave the left side from the bottom left corner and the top from
// the top right one, so take the centre from vertexCentre.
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

// The midpoint of a diagonal is the centre of a rotated rectangle as well.
QPointF vertexCentre(const std::vector<QPointF>& vertices)
{
    if (vertices.size() != 4)
        return QPointF();
    return (vertices[0] + vertices[2]) / 2;
}

QObject* findObjectAt(CTNTimeline* timeline, int track, int clipIndex, std::int64_t time)
{
    CTNVideoTrack* videoTrack = timeline ? timeline->getVideoTrackByIndex(track) : nullptr;
    auto* clip = videoTrack ? qobject_cast<CTNVideoClip*>(videoTrack->getClipByIndex(clipIndex)) : nullptr;
    if (!clip)
        return nullptr;
    // Type 0 is a clip that stands for itself; the others stand for an object the track holds at
    // that time.
    if (clip->getClipType() == 0)
        return clip;
    // A time of 0 stands for the clip's start, moved one unit in so that the lookup falls inside
    // the clip.
    return carriedObjectAt(videoTrack, clip->getClipType(), time == 0 ? clip->getInPoint() + 1 : time);
}

ClipType getFrameKind(QObject* object, ClipType shownKind)
{
    if (qobject_cast<CTNTrackCaption*>(object))
        return ClipTypeCaption;
    if (qobject_cast<CTNTrackSticker*>(object))
        return ClipTypeSticker;
    if (qobject_cast<CTNTrackCompoundCaption*>(object))
        return ClipTypeCompoundCaption;
    return shownKind;
}

// Gives no frame without a property effect, or when the vertices have no area on the view, which
// includes a missing timeline.
std::optional<SClipFrame> getClipFrame(CTNVideoClip* clip, CTNTimeline* timeline, const ITNCanvasMapping& mapping)
{
    CTNVideoClipFilter* property = clip ? clip->getPropertyVideoFx() : nullptr;
    if (!property)
        return std::nullopt;
    double transX = 0;
    double transY = 0;
    SClipFrame frame;
    CTNEditPanelWidgetManager::getFilterTransform(property, transX, transY, frame.scale, frame.rotation);
    const std::vector<QPointF> vertices = TNCanvasGeometry::getObjectVertices(clip, timeline, true);
    const QRectF rect = TNCanvasGeometry::getViewRect(mapping, vertices);
    if (rect.isEmpty())
        return std::nullopt;
    // The translation is added before mapping, while y still runs upwards, so the mapping handles
    // both scale and flip. Adding it afterwards would move the frame by canvas units instead of
    // pixels.
    frame.centre = mapping.canvasToView(TNCanvasGeometry::vertexCentre(vertices) + QPointF(transX, transY));
    // The vertices are at scale 1, so the scale enters here, and the size handed out is the final
    // one on the view.
    frame.size = rect.size() * frame.scale;
    return frame;
}

// The out point is exclusive, so at the cut between two adjoining clips only the later one
// matches. A null clip contains no time.
bool isTimeInClip(std::int64_t time, const CTNClip* clip)
{
    return clip && clip->getInPoint() <= time && time < clip->getOutPoint();
}

} // namespace TNCanvasGeometry
