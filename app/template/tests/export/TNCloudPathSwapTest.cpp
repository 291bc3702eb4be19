// Clips on cloud playlists are exported from their sources and pointed back at their playlists
// afterwards; a web image takes its picture from beside its playlist, downloaded when missing, and
// keeps its playlist when the download fails.
#include "TNCloudPathSwap.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "ExportDialogTesting.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

// A local playlist of web media of the kind, as the cloud hands them out.
QString writePlaylist(const QString& path, const char* mediaType, int durationMs)
{
    // An empty return tells the caller that the playlist could not be written. The tests don't
    // check for it themselves; an unwritten playlist shows up when the clip is appended or its
    // path compared.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The first arg fills both places of %1, so "video" gives the media type video and the id
    // asset-video. A duration of 400 stands as 400 in the duration line and as 0.4 in the EXTINF
    // line, which counts in seconds.
    file.write(QStringLiteral("#EXTM3U\n#EXT-X-ZELVAN-MEDIA-TYPE:%1\n#EXT-X-ZELVAN-ASSETUUID:asset-%1\n"
                              "#EXT-X-ZELVAN-HOST:https://127.0.0.1:1/\n#EXT-X-ZELVAN-DURATION:%2\n"
                              "#EXT-X-ZELVAN-WIDTH:320\n#EXT-X-ZELVAN-HEIGHT:180\n#EXT-X-ZELVAN-FRAMERATE:25/1\n"
                              "#EXT-X-ZELVAN-GOPSIZE:25\n#EXTINF:%3,\nslice-0.bin\n#EXT-X-ENDLIST\n")
                   .arg(QLatin1String(mediaType))
                   .arg(durationMs)
                   .arg(durationMs / 1000.0)
                   .toUtf8());
    // The file is closed, and with that flushed, when it goes out of scope here, so the caller can
    // hand the path straight to a track.
    return path;
}

class TNCloudPathSwapTest : public ExportDialogTest { };

TEST_F(TNCloudPathSwapTest, PlaylistClipsAreCompiledFromTheirSourcesAndPointedBackAfter)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 10);
    ASSERT_TRUE(timeline);
    // The fixture's own clip plays this file, as the checks on local show. The web clip and the
    // sound clip use it as their source too.
    const QString source = folder.filePath(QStringLiteral("clip-10.mp4"));
    const QString playlist = writePlaylist(folder.filePath(QStringLiteral("web.m3u8")), "video", 400);
    CTNTrack* track = timeline->getVideoTrackByIndex(1);
    CTNClip* web = track->appendClip(playlist);
    ASSERT_NE(web, nullptr);
    // The clip now plays the playlist and carries the source as its public path, which is how a
    // web clip stands before an export.
    web->setPublicPath(source);
    CTNAudioTrack* audioTrack = timeline->appendAudioTrack();
    ASSERT_NE(audioTrack, nullptr);
    const QString audioPlaylist = writePlaylist(folder.filePath(QStringLiteral("sound.m3u8")), "audio", 400);
    CTNClip* sound = audioTrack->appendClip(source);
    ASSERT_NE(sound, nullptr);
    // Already swapped the other way round: the end swaps it, the start leaves it.
    sound->setPublicPath(audioPlaylist);
    // A local clip without a public path stays as it is.
    CTNClip* local = track->getClipByIndex(0);

    // With true the clips are turned to their sources. The web clip exchanges its two paths, while
    // the sound clip already plays its source and must not be turned back to the playlist.
    ASSERT_TRUE(resetCloudFilePath(timeline.data(), bridge(), true, 1));
    EXPECT_EQ(web->getFilePath(), source);
    EXPECT_EQ(web->getPublicPath(), playlist);
    EXPECT_EQ(sound->getFilePath(), source);
    EXPECT_EQ(local->getFilePath(), source);
    EXPECT_TRUE(local->getPublicPath().isEmpty());

    // With false the clips go back to their playlists. The sound clip is swapped here although the
    // first call left it alone, so the way back cannot depend on that call having changed the
    // clip.
    ASSERT_TRUE(resetCloudFilePath(timeline.data(), bridge(), false, 1));
    EXPECT_EQ(web->getFilePath(), playlist);
    EXPECT_EQ(web->getPublicPath(), source);
    EXPECT_EQ(sound->getPublicPath(), source);
    EXPECT_EQ(local->getFilePath(), source);
    // A missing timeline is reported as a failure instead of being read.
    EXPECT_FALSE(resetCloudFilePath(nullptr, bridge(), true, 1));
}

TEST_F(TNCloudPathSwapTest, AWebImageTakesItsPictureFromBesideItsPlaylistOrKeepsThePlaylist)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 10);
    ASSERT_TRUE(timeline);
    CTNTrack* track = timeline->getVideoTrackByIndex(1);
    struct SCase {
        const char* what;
        QString address;
        bool pictureThere;
        bool swapped;
    };
    // In each case the picture's name is the playlist's name with the suffix of the address:
    // image-0.m3u8 and an address ending in a.png look for image-0.png. The last case has a
    // picture on disk, yet its suffix holds a percent escape, so the clip keeps its playlist.
    const SCase cases[] = {
        { "picture already downloaded", QStringLiteral("https://127.0.0.1:1/pics/a.png"), true, true },
        // Nothing listens there: the same as a machine without a network.
        { "no network", QStringLiteral("https://127.0.0.1:1/pics/b.png"), false, false },
        { "suffix that is no plain extension", QStringLiteral("https://127.0.0.1:1/pics/c.p%20g"), true, false },
    };
    int index = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new base name for each case keeps the picture saved by the first from being found by
        // the second, which has to go through the download.
        const QString base = folder.filePath(QStringLiteral("image-%1").arg(index++));
        const QString playlist = writePlaylist(base + QStringLiteral(".m3u8"), "image", 1);
        const QString picture = base + QStringLiteral(".png");
        if (c.pictureThere) {
            QImage image(320, 180, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            ASSERT_TRUE(image.save(picture));
        }
        CTNClip* clip = track->appendClip(playlist);
        ASSERT_NE(clip, nullptr);
        // The playlist has to be recognised as an image first; otherwise the checks below would
        // run on another kind of clip and say nothing about pictures.
        ASSERT_EQ(bridge()->getAVFileType(playlist), 2);
        clip->setPublicPath(c.address);

        QElapsedTimer clock;
        clock.start();
        // The call succeeds in all three cases: a picture that cannot be had leaves its clip on
        // the playlist and does not stop the export.
        ASSERT_TRUE(resetCloudFilePath(timeline.data(), bridge(), true, 1));
        // Without a network the attempt has to give up by itself, within ten seconds, as the
        // export waits for this call.
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_EQ(clip->getFilePath(), c.swapped ? picture : playlist);
        // A swapped image has three paths to keep in two fields, so the public path holds the
        // playlist and the address with a bar between them. The way back splits them again, which
        // the checks after the second call prove.
        EXPECT_EQ(clip->getPublicPath(), c.swapped ? playlist + QLatin1Char('|') + c.address : c.address);
        ASSERT_TRUE(resetCloudFilePath(timeline.data(), bridge(), false, 1));
        EXPECT_EQ(clip->getFilePath(), playlist);
        EXPECT_EQ(clip->getPublicPath(), c.address);
        // The clip just appended is the last one. Removing it keeps the next case's calls from
        // working on it again, which would repeat the failed download and add to the time
        // measured.
        EXPECT_TRUE(track->removeClip(track->getClipCount() - 1, false));
    }
}

} // namespace
