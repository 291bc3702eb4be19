/*
 * Moves clips between a playlist and its source by exchanging their two paths, file and public.
 * The way back needs no separate store: after the first pass the public path holds what is needed
 * to undo it. Plain clips trade the two values, while a web image gets a local picture as its file
 * and keeps both old values joined by "|". Each pass recognises its clips by the playlist suffix
 * or that joined form, so clips with neither stay as they are.
 */
#include "TNCloudPathSwap.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxMessageLogger.h"
#include "TNTemplateFootageFiles.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int kImageFileType = 2;

bool hasPlaylistSuffix(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("m3u8"), Qt::CaseInsensitive) == 0;
}

bool isWebAddress(const QString& path)
{
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

void changePath(CTNClip& clip, const QString& path)
{
    // The second argument tells whether the clip has a reversed path, so that its reversed state
    // carries over to the new file.
    clip.changeFilePath(path, !clip.getReversePath().isEmpty(), true);
}

void swapPaths(CTNClip& clip)
{
    // Kept before the change, which overwrites the file path.
    const QString filePath = clip.getFilePath();
    changePath(clip, clip.getPublicPath());
    clip.setPublicPath(filePath);
}

// The picture of a web image, beside its playlist. The address's suffix names the file, so only a
// plain extension is taken: anything else could lead the file out of the playlist's folder.
bool pointImageAtPicture(CTNClip& clip)
{
    const QString playlist = clip.getFilePath();
    const QString address = clip.getPublicPath();
    const QString suffix = plainAddressSuffix(address);
    if (suffix.isEmpty()) {
        CVxMessageLogger().error("syncDownLoadImageFile failed:%s", qPrintable(address));
        return false;
    }
    const QFileInfo playlistInfo(playlist);
    QString name = playlistInfo.fileName();
    // Expects a name that ends in the playlist suffix, which resetVideoClip checks first: "p.M3U8"
    // with suffix "png" gives "p.png". Any other name would stay unchanged and point back at the
    // clip's own file.
    name.replace(QRegularExpression(QStringLiteral("\\.m3u8$"), QRegularExpression::CaseInsensitiveOption),
        QLatin1Char('.') + suffix);
    const QString local = playlistInfo.absolutePath() + QLatin1Char('/') + name;
    // A picture already beside the playlist is used again. The clip is touched only after this
    // step, so a failure leaves both its paths intact.
    if (!QFileInfo::exists(local) && !CTNHttpGetEffectManager::getInstance()->syncDownLoadFile(name, local, address)) {
        CVxMessageLogger().error("syncDownLoadImageFile failed:%s", qPrintable(address));
        return false;
    }
    changePath(clip, local);
    // Both old values are kept for the way back: "p.m3u8" and the picture's address become
    // "p.m3u8|address", which resetVideoClip splits again.
    clip.setPublicPath(playlist + QLatin1Char('|') + address);
    return true;
}

void resetVideoClip(CTNClip& clip, CTNEngineManager& engine, bool begin)
{
    const bool image = engine.getAVFileType(clip.getFilePath()) == kImageFileType;
    if (begin && image && hasPlaylistSuffix(clip.getFilePath())) {
        pointImageAtPicture(clip);
        return;
    }
    // The joined form ends in the picture's suffix, not the playlist's, so the test at the end
    // would miss it. An image whose download failed has no "|" part added, and normally passes
    // through here unchanged.
    if (!begin && image && !isWebAddress(clip.getFilePath())) {
        const QStringList parts = clip.getPublicPath().split(QLatin1Char('|'));
        if (parts.size() == 2) {
            changePath(clip, parts[0]);
            clip.setPublicPath(parts[1]);
            return;
        }
    }
    // The playlist is in the file path before the export and in the public path after it, so the
    // side to test depends on the direction.
    if (hasPlaylistSuffix(begin ? clip.getFilePath() : clip.getPublicPath()))
        swapPaths(clip);
}

// With one path empty, a swap would leave the clip without a file.
bool hasBothPaths(const CTNClip& clip)
{
    return !clip.getFilePath().isEmpty() && !clip.getPublicPath().isEmpty();
}

} // namespace

bool resetCloudFilePath(CTNTimeline* timeline, CTNEngineManager* engine, bool begin, int firstVideoTrack)
{
    if (!timeline || !engine)
        return false;
    for (int trackIndex = firstVideoTrack; trackIndex < timeline->getVideoTrackCount(); ++trackIndex) {
        CTNVideoTrack* track = timeline->getVideoTrackByIndex(trackIndex);
        for (int index = 0; track && index < track->getClipCount(); ++index) {
            auto* clip = qobject_cast<CTNVideoClip*>(track->getClipByIndex(index));
            if (!clip)
                continue;
            // Captions and stickers come last on their track and carry no media.
            if (clip->getClipType() != 0)
                break;
            if (hasBothPaths(*clip))
                resetVideoClip(*clip, *engine, begin);
        }
    }
    // Audio has no background track to spare and no pictures, so it starts at track 0 and needs
    // only the plain swap.
    for (int trackIndex = 0; trackIndex < timeline->getAudioTrackCount(); ++trackIndex) {
        CTNAudioTrack* track = timeline->getAudioTrackByIndex(trackIndex);
        for (int index = 0; track && index < track->getClipCount(); ++index) {
            CTNClip* clip = track->getClipByIndex(index);
            if (clip && hasBothPaths(*clip) && hasPlaylistSuffix(begin ? clip->getFilePath() : clip->getPublicPath()))
                swapPaths(*clip);
        }
    }
    return true;
}
