#include "TNFiftyClipProject.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "TNDraftTesting.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

bool writeFiftyClipMedia(const QString& folder, STNFiftyClipMedia* media)
{
    for (int index = 0; index < 2; ++index) {
        STestVideoSpec video;
        video.frameCount = 30 + 10 * index;
        video.withAudio = index == 1;
        const QString path = folder + QStringLiteral("/clip%1.mp4").arg(index);
        if (!VxWriteTestVideo(QFile::encodeName(path).toStdString(), video))
            return false;
        media->videos.append(path);
        const QString tone = folder + QStringLiteral("/tone%1.m4a").arg(index);
        if (!VxWriteTestAudio(QFile::encodeName(tone).toStdString(), 48000, 2, 1500 + 500 * index))
            return false;
        media->tones.append(tone);
    }
    media->still = folder + QStringLiteral("/still.png");
    return VxWriteTestStill(QFile::encodeName(media->still).toStdString(), 320, 180);
}

bool fillFiftyClips(CTNTimeline& timeline, const STNFiftyClipMedia& media)
{
    for (int row = 0; row < 2; ++row) {
        CTNVideoTrack* track = timeline.appendVideoTrack();
        if (!track)
            return false;
        track->setUiIndex(row + 1);
        for (int index = 0; index < kVideoClipsPerTrack; ++index) {
            const bool picture = index % 4 == 3;
            const QString& path = picture ? media.still : media.videos.value((index + row) % 2);
            const std::int64_t trimIn = picture ? 0 : 40000 * (index % 5);
            const std::int64_t trimOut = picture ? 500000 + 40000 * index : 800000 + 40000 * (index % 3);
            if (!track->appendClip(path, trimIn, trimOut))
                return false;
        }
        for (int index = row; index + 1 < kVideoClipsPerTrack; index += 2) {
            if (!track->setBuiltinTransition(index, QStringLiteral("Fade")))
                return false;
        }
    }
    for (int row = 0; row < 2; ++row) {
        CTNAudioTrack* track = timeline.appendAudioTrack();
        if (!track)
            return false;
        track->setUiIndex(row + 3);
        for (int index = 0; index < kAudioClipsPerTrack; ++index) {
            const std::int64_t trimIn = 20000 * index;
            if (!track->appendClip(media.tones.value(index % 2), trimIn, trimIn + 700000 + 10000 * row))
                return false;
        }
        for (int index = 0; index + 1 < kAudioClipsPerTrack; index += 3) {
            if (!track->setBuiltinAudioTransition(index, QStringLiteral("Audio Fading")))
                return false;
        }
    }
    return true;
}

QStringList clipsOf(const CTNTimeline& timeline)
{
    QStringList lines;
    const auto describe = [&](const QString& kind, int row, const CTNTrack& track) {
        for (int index = 0; index < track.getClipCount(); ++index) {
            const CTNClip* clip = track.getClipByIndex(index);
            lines.append(QStringLiteral("%1%2 %3 %4-%5 trim %6-%7%8")
                             .arg(kind)
                             .arg(row)
                             .arg(QFileInfo(clip->getFilePath()).fileName())
                             .arg(clip->getInPoint())
                             .arg(clip->getOutPoint())
                             .arg(clip->getTrimIn())
                             .arg(clip->getTrimOut())
                             .arg(track.getTransitionBySourceClipIndex(index) ? QStringLiteral(" +") : QString()));
        }
    };
    for (int row = 0; row < timeline.getVideoTrackCount(); ++row)
        describe(QStringLiteral("v"), row, *timeline.getVideoTrackByIndex(row));
    for (int row = 0; row < timeline.getAudioTrackCount(); ++row)
        describe(QStringLiteral("a"), row, *timeline.getAudioTrackByIndex(row));
    return lines;
}

QStringList fiftyClipFootages(const STNFiftyClipMedia& media, bool audio)
{
    const QStringList paths = audio ? media.tones : media.videos + QStringList { media.still };
    QList<STNFootageResInfo> footages;
    for (const QString& path : paths) {
        STNFootageResInfo footage;
        footage.path = path;
        footage.displayName = QFileInfo(path).fileName();
        footages.append(footage);
    }
    return CTNEngineManager::getJsonStrByFootageInfo(footages, audio);
}

QMap<QString, QByteArray> draftFiles()
{
    QMap<QString, QByteArray> files;
    const QDir root(CTNSDKCommonInterface::getProjectsDir());
    const std::function<void(const QString&)> walk = [&](const QString& folder) {
        for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry.isDir())
                walk(entry.filePath());
            else
                files.insert(root.relativeFilePath(entry.filePath()), fileContent(entry.filePath()));
        }
    };
    walk(root.path());
    return files;
}
