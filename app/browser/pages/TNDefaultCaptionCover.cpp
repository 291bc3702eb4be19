#include "TNDefaultCaptionCover.h"

#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "SVxProjTimelineSettings.h"

#include <QHash>
#include <QImage>
#include <QPainter>

namespace {

constexpr std::int64_t kShownFor = 1000000;
// Square and twice the tile's side, so that the tile shows it sharp.
constexpr int kCoverSide = 180;
const QColor kTileGround(39, 39, 42);

// The smallest rectangle holding every pixel brighter than the black the caption lies on.
QRect drawnPart(const QImage& frame)
{
    QRect drawn;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            if (qGray(line[x]) > 24)
                drawn |= QRect(x, y, 1, 1);
    }
    return drawn;
}

QPixmap drawCover(const QString& text)
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    SVxProjVideoSettings video;
    video.width = 1280;
    video.height = 720;
    SVxProjAudioSettings audio;
    QSharedPointer<CTNTimeline> timeline = bridge->createTimeline(video, SVxRational { 25, 1 }, audio, 0);
    if (!timeline)
        return QPixmap();
    // A timeline lasts as long as its clips: the black picture under the caption gives it its time.
    CTNVideoTrack* ground = timeline->appendVideoTrack();
    QImage frame;
    if (ground && ground->appendClip(CTNEngineManager::getDefaultBlackImagePath(), 0, kShownFor)
        && timeline->addModularCaption(text, 0, kShownFor))
        frame = bridge->grabImageFromTimeline(timeline.data(), kShownFor / 2, 1, 1, 0)
                    .convertToFormat(QImage::Format_RGB32);
    bridge->destroyVxsTimeline(timeline.data());
    const QRect drawn = frame.isNull() ? QRect() : drawnPart(frame);
    if (drawn.isEmpty())
        return QPixmap();
    QPixmap cover(kCoverSide, kCoverSide);
    cover.fill(kTileGround);
    QPainter painter(&cover);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect room = cover.rect().adjusted(12, 12, -12, -12);
    const QSize fitted = drawn.size().scaled(room.size(), Qt::KeepAspectRatio).boundedTo(drawn.size() * 2);
    const QRect target(room.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
    // The caption's black ground gives way to the tile's; its text and outline stay as drawn.
    painter.setCompositionMode(QPainter::CompositionMode_Lighten);
    painter.drawImage(target, frame, drawn);
    return cover;
}

} // namespace

QPixmap defaultCaptionCover(const QString& text)
{
    static QHash<QString, QPixmap> drawn;
    auto found = drawn.find(text);
    if (found == drawn.end())
        found = drawn.insert(text, drawCover(text));
    return *found;
}
