#include "CTNMediaTypeUtils.h"
#include "CTNMediaTypeTable_p.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

enum ECategory { kNone, kAudio, kVideo, kImage, kDocument };

ECategory categoryOf(const QString& path)
{
    const bool audio = CTNMediaTypeUtils::isAudioFileType(path);
    const bool video = CTNMediaTypeUtils::isVideoFileType(path);
    const bool image = CTNMediaTypeUtils::isImageFileType(path);
    const bool document = CTNMediaTypeUtils::isDocumentFileType(path);
    if (audio + video + image + document > 1)
        return ECategory(-1);
    return audio ? kAudio : video ? kVideo : image ? kImage : document ? kDocument : kNone;
}

TEST(CTNMediaTypeUtilsTest, ExtensionsGiveTypeMimeAndCategory)
{
    const struct {
        const char* path;
        qint32 type;
        const char* mime;
        ECategory category;
    } cases[] = {
        { "clip.mp4", 21, "video/mp4", kVideo },
        { "CLIP.MP4", 21, "video/mp4", kVideo },
        { "a/b.c/clip.Mp4", 21, "video/mp4", kVideo },
        { "stream.m3u8", 21, "video/M3U8", kVideo },
        { "list.m3u", 41, "audio/x-mpegurl", kNone },
        { "movie.mov", 26, "video/mov", kVideo },
        { "clip.wmv", 25, "video/x-ms-wmv", kVideo },
        { "song.mid", 11, "audio/midi", kAudio },
        { "tone.rtttl", 11, "audio/midi", kAudio },
        { "ring.imy", 13, "audio/imelody", kAudio },
        { "music.ogg", 7, "application/ogg", kAudio },
        { "photo.jpeg", 31, "image/jpeg", kImage },
        { "icon.wbmp", 35, "image/vnd.wap.wbmp", kImage },
        { "info.json", 44, "text/plain", kDocument },
        { "story.project", 45, "text/plain", kDocument },
        { "notes.txt", 45, "text/plain", kDocument },
        { "clip.mkv", -1, "", kNone },
        { "song.flac", -1, "", kNone },
        { "README", -1, "", kNone },
        { "archive.tar.gz", -1, "", kNone },
        { "folder.old/file", -1, "", kNone },
        { "clip.", -1, "", kNone },
    };
    for (const auto& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        const STNMediaFileType type = CTNMediaTypeUtils::getFileType(path);
        EXPECT_EQ(type.fileType, c.type) << c.path;
        EXPECT_EQ(type.mimeType, QString::fromLatin1(c.mime)) << c.path;
        EXPECT_EQ(categoryOf(path), c.category) << c.path;
    }
}

// Threads that make the first lookups at once must each see the whole table, never a part of it.
TEST(CTNMediaTypeUtilsTest, FirstLookupsFromManyThreadsSeeTheWholeTable)
{
    CTNMediaTypeTable table;
    std::atomic<bool> start { false };
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            while (!start.load())
                std::this_thread::yield();
            if (table.find(QStringLiteral("XML")).fileType != 45 || table.find(QStringLiteral("MP3")).fileType != 1)
                ++wrong;
        });
    }
    start.store(true);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
