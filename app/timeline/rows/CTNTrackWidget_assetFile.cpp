// A media file dropped from the file system, probed into the browser's record of a material.
#include "CTNTrackWidget.h"

#include "CTNEngineManager.h"
#include "STNAssetItemInfo.h"
#include "SVxAVFileInfo.h"
#include "TNTimeTexts.h"

#include <QFileInfo>

namespace {

// Microseconds: a still has no running length to take from the probe, so it gets four seconds.
constexpr std::int64_t kStillDuration = 4000000;
// Media lengths go down to whole frames of 30 frames per second.
constexpr std::int64_t kFrameGrid = 30000;
constexpr int kCoverHeight = 80;
constexpr int kMusicCoverWidth = 50;

QPixmap coverOfHeight(const QString& picture)
{
    return QPixmap(picture).scaledToHeight(kCoverHeight, Qt::SmoothTransformation);
}

} // namespace

bool CTNTrackWidget::fillAssetItemFromFile(const QString& path, STNAssetItemInfo* item)
{
    if (!item)
        return false;
    // Path and name are written before the probe, so a false return can leave the item partly
    // filled; the result decides whether it may be used.
    item->filePath = path;
    item->fileName = QFileInfo(path).fileName();
    SVxAVFileInfo info {};
    if (!CTNEngineManager::instance()->getAVFileInfo(path, &info))
        return false;
    switch (info.avFileType) {
    case VxAVFileTypeImage:
        item->type = ITEM_IMAGE;
        item->cover = coverOfHeight(path);
        item->duration = kStillDuration;
        break;
    case VxAVFileTypeAudio:
        item->type = ITEM_AUDIO;
        item->cover = QPixmap(QStringLiteral(":/res/images/common/item_music.png"))
                          .scaledToWidth(kMusicCoverWidth, Qt::SmoothTransformation);
        // Rounds down to whole 30000 microsecond steps: 1000000 leaves a remainder of 10000 and
        // becomes 990000.
        item->duration = info.duration - info.duration % kFrameGrid;
        break;
    case VxAVFileTypeAudioVideo:
        // Unlike the other two kinds, a video sets no cover here.
        item->type = ITEM_VIDEO;
        item->duration = info.duration - info.duration % kFrameGrid;
        break;
    default:
        return false;
    }
    item->durationText = formatTimeHHMMSS(item->duration);
    // Comes after the switch so that the placeholder replaces a cover set there; the item still
    // counts as filled.
    if (!QFileInfo::exists(path)) {
        item->missing = true;
        item->cover = coverOfHeight(QStringLiteral(":/res/images/common/default_missing.png"));
    }
    return true;
}
