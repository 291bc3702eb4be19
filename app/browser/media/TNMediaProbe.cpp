#include "TNMediaProbe.h"

#include "CVxString.h"
#include "SVxAVFileInfo.h"
#include "TNMediaFrameGrid.h"
#include "TNTimeTexts.h"
#include "VxGetAVFileInfo.h"

#include <QCoreApplication>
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

// A tile of no kind would show as a second import tile: one that stands for a file that cannot
// be read is a missing picture's.
STNProbedMedia unreadableMedia(ETNUnreadableMedia why)
{
    STNProbedMedia probed;
    probed.accepted = false;
    probed.unreadable = why;
    probed.type = ITEM_IMAGE;
    return probed;
}

} // namespace

STNProbedMedia probeMediaFile(const QString& path)
{
    STNProbedMedia probed;
    const QFileInfo file(path);
    if (!file.exists()) {
        probed.missing = true;
        probed.type = ITEM_IMAGE;
        return probed;
    }
    if (file.isDir())
        return unreadableMedia(ETNUnreadableMedia::Folder);
    if (file.size() == 0)
        return unreadableMedia(ETNUnreadableMedia::Empty);
    if (!file.isReadable())
        return unreadableMedia(ETNUnreadableMedia::NoAccess);
    SVxAVFileInfo info {};
    if (!VxGetAVFileInfo(CVxString::fromQString(path), &info, 0))
        return unreadableMedia(ETNUnreadableMedia::NotMedia);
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
        return unreadableMedia(ETNUnreadableMedia::NotMedia);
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
    record.missing = probed.missing || probed.unreadable != ETNUnreadableMedia::None;
    if (record.missing)
        record.cover = QPixmap(kMissingCover);
    else if (probed.type == ITEM_AUDIO)
        record.cover = QPixmap(kAudioCover);
    else if (probed.type == ITEM_IMAGE)
        record.cover = QPixmap::fromImage(probed.picture);
    return record;
}

QString unreadableMediaText(ETNUnreadableMedia why)
{
    switch (why) {
    case ETNUnreadableMedia::None:
        break;
    case ETNUnreadableMedia::Folder:
        return QCoreApplication::translate("TNMediaProbe", "is a folder");
    case ETNUnreadableMedia::Empty:
        return QCoreApplication::translate("TNMediaProbe", "is empty");
    case ETNUnreadableMedia::NoAccess:
        return QCoreApplication::translate("TNMediaProbe", "may not be read: no permission");
    case ETNUnreadableMedia::NotMedia:
        return QCoreApplication::translate("TNMediaProbe", "is damaged, or not a picture, video or sound");
    }
    return QString();
}
