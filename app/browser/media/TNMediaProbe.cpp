#include "TNMediaProbe.h"

#include "CVxString.h"
#include "SVxAVFileInfo.h"
#include "TNMediaFrameGrid.h"
#include "TNMediaSizeCheck.h"
#include "TNTimeTexts.h"
#include "VxAVFileType.h"
#include "VxGetAVFileInfo.h"
#include "VxImageReading.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTransform>

namespace {

constexpr std::int64_t kPictureDuration = 4000000;
const QString kAudioCover = QStringLiteral(":/res/images/browser/btn_audio.png");
const QString kMissingCover = QStringLiteral(":/res/images/common/default_missing.png");
// The most a picture's tile shows of it, whatever its turn, and at twice a tile's size.
const QSize kPictureBox(320, 320);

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

// Why the file's declared size keeps the SDK from reading it; empty when it reads it. A GIF is a
// picture to Qt's reader, which draws its frames on its whole canvas, even when FFmpeg plays it.
QString sizeRefusalOf(const QString& path, const SVxAVFileInfo& info)
{
    const QString name = QFileInfo(path).fileName();
    if (info.avFileType == VxAVFileTypeImage || VxIsGifSuffix(CVxString::fromQString(path))) {
        const STNMediaSize picture = pictureSizeOf(path);
        if (!picture.readable)
            return pictureTooLargeText(name, picture);
    }
    if (info.avFileType == VxAVFileTypeAudioVideo && info.videoStreamCount > 0) {
        const STNMediaSize video = videoSizeOf(info.videoStreamInfo.width, info.videoStreamInfo.height);
        if (!video.readable)
            return videoTooLargeText(name, video);
    }
    return QString();
}

QString probeText(const char* source)
{
    return QCoreApplication::translate("TNMediaProbe", source);
}

// Why a file that is there holds no media the SDK can read, in words that name it; empty when it
// may hold some.
QString unreadableFileText(const QFileInfo& file)
{
    const QString name = file.fileName();
    if (file.isDir())
        return probeText("\"%1\" is not used: it is a folder. Choose a picture, video or sound file.").arg(name);
    if (file.size() == 0) {
        return probeText("\"%1\" is not used: it is empty. Choose a picture, video or sound file that plays in a "
                         "media player.")
            .arg(name);
    }
    if (!file.isReadable()) {
        return probeText("\"%1\" is not used: there is no permission to read it. Give that permission, or choose "
                         "another file.")
            .arg(name);
    }
    return QString();
}

QString notMediaText(const QString& name)
{
    return probeText("\"%1\" is not used: it is damaged, or not a picture, video or sound. Choose a picture, "
                     "video or sound file that plays in a media player.")
        .arg(name);
}

// A tile of no kind would show as a second import tile: one that stands for a refused file is a
// missing picture's.
STNProbedMedia refusedMedia(const QString& refusal)
{
    STNProbedMedia probed;
    probed.refusal = refusal;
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
    if (const QString unreadable = unreadableFileText(file); !unreadable.isEmpty())
        return refusedMedia(unreadable);
    SVxAVFileInfo info {};
    if (!VxGetAVFileInfo(CVxString::fromQString(path), &info, 0))
        return refusedMedia(notMediaText(file.fileName()));
    if (const QString tooLarge = sizeRefusalOf(path, info); !tooLarge.isEmpty())
        return refusedMedia(tooLarge);
    switch (info.avFileType) {
    case VxAVFileTypeImage: {
        probed.type = ITEM_IMAGE;
        // A picture no larger than the box keeps its own size.
        const bool small
            = info.videoStreamInfo.width <= kPictureBox.width() && info.videoStreamInfo.height <= kPictureBox.height();
        probed.picture
            = VxReadImageFromFile(CVxString::fromQString(path), false, small ? QSize() : kPictureBox, VxImageScaleFit);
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
        return refusedMedia(notMediaText(file.fileName()));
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
    record.missing = probed.missing || !probed.refusal.isEmpty();
    if (record.missing)
        record.cover = QPixmap(kMissingCover);
    else if (probed.type == ITEM_AUDIO)
        record.cover = QPixmap(kAudioCover);
    else if (probed.type == ITEM_IMAGE)
        record.cover = QPixmap::fromImage(probed.picture);
    return record;
}
