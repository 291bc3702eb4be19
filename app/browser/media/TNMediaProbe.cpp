#include "TNMediaProbe.h"

#include "CVxString.h"
#include "SVxAVFileInfo.h"
#include "TNMediaFrameGrid.h"
#include "TNTimeTexts.h"
#include "VxGetAVFileInfo.h"

#include <QFileInfo>
#include <QPixmap>
#include <QTransform>


namespace {

constexpr std::int64_t kPictureDuration = 4000000;
const QString kAudioCover = QStringLiteral(":/res/images/browser/btn_audio.png");
const QString kMissingCover = QStringLiteral(":/res/images/common/default_missing.png");

// Quarter turns of the display matrix: only the quarter turns that swap the sides are applied.
int rotationDegrees(const SVxAVFileInfo& info)
{
    if (info.videoStreamCount < 1)
        return 0;
    switch (info.videoStreamInfo.displayRotation) {
    case 1:
        return 90;
    case 3:
        return 270;
    default:
        return 0;
    }
}

} // namespace

STNProbedMedia probeMediaFile(const QString& path)
{
    STNProbedMedia probed;
    if (!QFileInfo::exists(path)) {
        probed.missing = true;
        probed.type = ITEM_IMAGE;
        return probed;
    }
    SVxAVFileInfo info {};
    if (!VxGetAVFileInfo(CVxString::fromQString(path), &info, 0)) {
        // A tile of no kind would show as a second import tile: a file that cannot be read gets none.
        probed.accepted = false;
        return probed;
    }
    switch (info.avFileType) {
    case VxAVFileTypeImage: {
        probed.type = ITEM_IMAGE;
        probed.picture = QImage(path);
        const int degrees = rotationDegrees(info);
        if (degrees != 0 && !probed.picture.isNull())
            probed.picture = probed.picture.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
        probed.duration = kPictureDuration;
        break;
    }
    case VxAVFileTypeAudio:
        probed.type = ITEM_AUDIO;
        probed.duration = mediaDurationOnFrameGrid(info.duration);
        break;
    case VxAVFileTypeAudioVideo:
        probed.type = ITEM_VIDEO;
        probed.duration = mediaDurationOnFrameGrid(info.duration);
        break;
    default:
        probed.accepted = false;
        return probed;
    }
    probed.durationText = formatSecondsHHMMSS(int(probed.duration / 1000000));
    return probed;
}

STNAssetItemInfo toRecord(const STNProbedMedia& probed, const QString& path)
{
    STNAssetItemInfo record;
    record.filePath = path;
    record.fileName = QFileInfo(path).fileName();
    record.displayName = record.fileName;
    record.type = probed.type;
    record.duration = probed.duration;
    record.durationText = probed.durationText;
    record.missing = probed.missing;
    if (probed.missing)
        record.cover = QPixmap(kMissingCover);
    else if (probed.type == ITEM_AUDIO)
        record.cover = QPixmap(kAudioCover);
    else if (probed.type == ITEM_IMAGE)
        record.cover = QPixmap::fromImage(probed.picture);
    return record;
}
