#pragma once

#include "STNGraphicsItemInfo.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class CTNClip;
class CTNEngineManager;
class CTNTimeline;
class CTNVideoClip;
class ITNCanvasMapping;
class QObject;

// Where the timeline's objects stand on the canvas, shared by the overlay's hit test, the
// monitor's items and its ratio switch. Vertices are canvas points in the order top-left,
// bottom-left, bottom-right, top-right.
//
// Threads: GUI thread only (the media sizes are cached for the process).
namespace TNCanvasGeometry {

// The picture size of a video or still, width and height swapped for a quarter turn; invalid, and
// not cached, when the file cannot be probed or is audio. Cached by path until clearMediaSizes.
QSizeF getMediaSize(CTNEngineManager* engine, const QString& path);
void clearMediaSizes();
// The media size fitted inside the timeline's frame with its aspect kept (truncated); empty for
// an invalid media size.
QSize getFittedMediaSize(CTNEngineManager* engine, CTNTimeline* timeline, const QString& path);
// The four corners of a clip's picture as the frame fits it; withCrop, of the rectangle its
// default mask keeps at the play head (a region of four points) when it has one.
std::vector<QPointF> getObjectVertices(QObject* object, CTNTimeline* timeline, bool withCrop);
// The view rectangle of four vertices: its corners the mapped vertices, its width and height the
// distances of mapped vertex 0 from vertices 3 and 1; empty for any other count.
QRectF getViewRect(const ITNCanvasMapping& mapping, const std::vector<QPointF>& vertices);
// The centre of the vertices (the midpoint of vertices 0 and 2); the origin without four.
QPointF vertexCentre(const std::vector<QPointF>& vertices);
// The object a video clip carries at the time (0: its in point + 1), by its carrier kind: the clip
// itself (0), or the first of its track's stickers (1), captions (2 to 4) or compound captions (5)
// covering the time; nothing for other kinds.
QObject* findObjectAt(CTNTimeline* timeline, int track, int clipIndex, std::int64_t time);
// The kind whose geometry frames the object: a track's caption, sticker or compound caption is
// framed as one of the timeline, whatever kind its carrier clip is shown as.
ClipType getFrameKind(QObject* object, ClipType shownKind);
// Where a clip's frame stands on the view: its picture (cropped) as the frame fits it, moved,
// scaled and turned by its property effect (rotation in the effect's direction). Nothing without
// a property effect or a picture.
struct SClipFrame {
    QPointF centre;
    QSizeF size;
    double scale = 1;
    double rotation = 0;
};
std::optional<SClipFrame> getClipFrame(CTNVideoClip* clip, CTNTimeline* timeline, const ITNCanvasMapping& mapping);
// in point <= t < out point; false for no clip.
bool isTimeInClip(std::int64_t time, const CTNClip* clip);

} // namespace TNCanvasGeometry
