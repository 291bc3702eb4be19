#include "../encoding/WriterTesting.h"
#include "CTemporaryFolder.h"
#include "VxCompileSegmentFiles_p.h"
#include "VxTestMedia.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

std::int64_t monotonicMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TEST(CompileSegmentFilesTest, ReservedNamesNeverMeetTheFilesOfAnEarlierRun)
{
    // An earlier run, before the clock started again, left segments under the numbers the clock
    // gives now, both unfinished and finished ones.
    CTemporaryFolder folder;
    folder.makeFolder("cache");
    const std::int64_t now = monotonicMilliseconds();
    for (std::int64_t n = now; n < now + 200; ++n) {
        folder.makeFile("cache/" + std::to_string(n) + (n % 2 ? ".ccf" : ".mp4"), "earlier");
    }
    std::set<std::string> reserved;
    for (int i = 0; i < 3; ++i) {
        const CVxString path = VxReserveSegmentFile(folder.pathOf("cache"), CVxString("mp4"));
        ASSERT_FALSE(path.isEmpty());
        const std::string bytes = path.toStdString();
        EXPECT_TRUE(reserved.insert(bytes).second) << bytes;
        EXPECT_EQ(fs::path(bytes).extension(), ".ccf");
        EXPECT_EQ(fs::file_size(bytes), 0u);
        EXPECT_FALSE(fs::exists(VxFinishedSegmentPath(path, CVxString("mp4")).toStdString()));
    }
    for (std::int64_t n = now; n < now + 200; ++n) {
        const std::string earlier = "cache/" + std::to_string(n) + (n % 2 ? ".ccf" : ".mp4");
        EXPECT_EQ(FileBytes(folder.bytesOf(earlier)), "earlier") << earlier;
    }
}

TEST(CompileSegmentFilesTest, NothingIsReservedWithoutAFolder)
{
    CTemporaryFolder folder;
    EXPECT_TRUE(VxReserveSegmentFile(CVxString(), CVxString("mp4")).isEmpty());
    EXPECT_TRUE(VxReserveSegmentFile(folder.pathOf("missing"), CVxString("mp4")).isEmpty());
}

TEST(CompileSegmentFilesTest, AFinishedSegmentKeepsItsNumberAndTakesTheOutputsSuffix)
{
    EXPECT_EQ(VxFinishedSegmentPath(CVxString("/cache/1234.ccf"), CVxString("mov")), CVxString("/cache/1234.mov"));
    EXPECT_EQ(VxFinishedSegmentPath(CVxString("/cache/1234.ccf"), CVxString()), CVxString("/cache/1234"));
}

TEST(CompileSegmentFilesTest, RenamingNeverReplacesAFile)
{
    CTemporaryFolder folder;
    const CVxString segment = folder.makeFile("7.ccf", "new");
    const CVxString taken = folder.makeFile("7.mp4", "recorded");
    EXPECT_FALSE(VxRenameSegmentFile(segment, taken));
    EXPECT_EQ(FileBytes(folder.bytesOf("7.mp4")), "recorded");
    EXPECT_EQ(FileBytes(folder.bytesOf("7.ccf")), "new");

    EXPECT_TRUE(VxRenameSegmentFile(segment, folder.pathOf("7.mov")));
    EXPECT_EQ(FileBytes(folder.bytesOf("7.mov")), "new");
    EXPECT_FALSE(folder.exists("7.ccf"));
}

TEST(CompileSegmentFilesTest, OnlyMp4FilesWrittenToTheirEndAreCompleteSegments)
{
    CTemporaryFolder folder;
    STestVideoSpec whole;
    whole.frameCount = 10;
    whole.withAudio = true;
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("whole.mp4"), whole));
    STestVideoSpec matroska = whole;
    matroska.container = "matroska";
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("other.mkv"), matroska));
    // With the index first, a cut-off file still opens.
    CWriterKit kit;
    const CVxComPtr<IVxAVFileWriter> writer
        = kit.createWriter("indexed.mp4", SettingsOf({ { "optimize-for-network-use", true } }));
    ASSERT_TRUE(writer);
    kit.writeFile(writer.get(), SWriteRun {});
    const std::string indexed = kit.pathOf("indexed.mp4");
    fs::copy_file(indexed, folder.bytesOf("indexed-cut.mp4"));
    fs::resize_file(folder.bytesOf("indexed-cut.mp4"), fs::file_size(indexed) - 2000);
    fs::copy_file(folder.bytesOf("whole.mp4"), folder.bytesOf("cut.mp4"));
    fs::resize_file(folder.bytesOf("cut.mp4"), fs::file_size(folder.bytesOf("whole.mp4")) / 2);

    const struct {
        std::string path;
        bool complete;
    } cases[] = {
        { folder.bytesOf("whole.mp4"), true },
        { indexed, true },
        { folder.bytesOf("indexed-cut.mp4"), false },
        { folder.bytesOf("cut.mp4"), false },
        { folder.bytesOf("other.mkv"), false },
        { folder.makeFile("empty.mp4").toStdString(), false },
        { folder.makeFile("text.mp4", "not a movie").toStdString(), false },
        { folder.bytesOf("missing.mp4"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(VxIsCompleteSegmentFile(CVxString::fromUtf8(c.path.c_str())), c.complete);
    }
}

} // namespace
