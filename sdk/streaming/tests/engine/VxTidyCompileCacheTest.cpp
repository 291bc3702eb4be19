#include "VxTidyCompileCache_p.h"

#include "CTemporaryFolder.h"
#include "SVxCompileBreakpointInfo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAreArray;

// A cache folder as resumable compiles leave it: three exports, "current" the one that starts now
// although its record changed longest ago; a segment that was being written when its run ended and
// one whose record was replaced; and files that are not the compiles' own, one of them listed by a
// record.
struct CCacheFolder {
    CTemporaryFolder folder;
    std::int64_t recordsAndSegments = 0;

    CCacheFolder()
    {
        folder.makeFolder("cache");
        folder.makeFile("elsewhere.mp4", std::string(1000, 'e'));
        const auto now = fs::file_time_type::clock::now();
        addExport("current", { "300.mp4" }, now - std::chrono::hours(4));
        addExport("old", { "100.mp4", "101.mp4" }, now - std::chrono::hours(3));
        addExport("recent", { "200.mp4" }, now - std::chrono::hours(2), { "elsewhere.mp4", "cache/notes.txt" });
        folder.makeFile("cache/400.ccf", std::string(500, 'w'));
        folder.makeFile("cache/401.mp4", std::string(500, 'r'));
        folder.makeFile("cache/notes.txt", "mine");
        folder.makeFile("cache/402.mp4.part", "mine");
        folder.makeFile("cache/clip.mp4", "mine");
    }
    void addExport(const std::string& name, const std::vector<std::string>& segments, fs::file_time_type changed,
        const std::vector<std::string>& otherFiles = {})
    {
        SVxCompileBreakpointInfo record;
        record.outputFilePath = folder.pathOf(name + ".mp4");
        for (const std::string& segment : segments) {
            record.cacheFileArray.push_back(folder.makeFile("cache/" + segment, std::string(1000, 's')));
            recordsAndSegments += 1000;
        }
        for (const std::string& other : otherFiles)
            record.cacheFileArray.push_back(folder.pathOf(other));
        const std::string side = folder.bytesOf("cache/" + name + ".json");
        ASSERT_TRUE(VxWriteCompileBreakpointInfo(CVxString::fromUtf8(side.c_str()), record));
        fs::last_write_time(side, changed);
        recordsAndSegments += std::int64_t(fs::file_size(side));
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.bytesOf("cache")))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }
    std::int64_t sizeOf(const std::string& name) const
    {
        return std::int64_t(fs::file_size(folder.bytesOf("cache/" + name)));
    }
};

TEST(TidyCompileCacheTest, LeftoversGoAndOverTheBoundTheOldestOtherExportsGo)
{
    const std::vector<std::string> theirs = { "402.mp4.part", "clip.mp4", "notes.txt" };
    const std::vector<std::string> current = { "300.mp4", "current.json" };
    const std::vector<std::string> recent = { "200.mp4", "recent.json" };
    const std::vector<std::string> old = { "100.mp4", "101.mp4", "old.json" };
    const struct {
        const char* name;
        std::function<std::int64_t(const CCacheFolder&)> limit;
        std::vector<std::vector<std::string>> kept;
    } cases[] = {
        { "within the bound", [](const CCacheFolder& f) { return f.recordsAndSegments; }, { current, recent, old } },
        { "a byte over it", [](const CCacheFolder& f) { return f.recordsAndSegments - 1; }, { current, recent } },
        { "with room for the current export alone",
            [](const CCacheFolder& f) { return 1000 + f.sizeOf("current.json"); }, { current } },
        { "with no room at all", [](const CCacheFolder&) { return std::int64_t(0); }, { current } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCacheFolder cache;
        VxTidyCompileCacheFolder(
            cache.folder.pathOf("cache"), cache.folder.pathOf("cache/current.json"), c.limit(cache));
        std::vector<std::string> expected = theirs;
        for (const auto& names : c.kept)
            expected.insert(expected.end(), names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_THAT(cache.names(), ElementsAreArray(expected));
        // What a record lists beside its own segments is never deleted with them.
        EXPECT_TRUE(fs::exists(cache.folder.bytesOf("elsewhere.mp4")));
    }
}

TEST(TidyCompileCacheTest, AFinishedExportTakesItsSegmentsAndRecordAlong)
{
    CCacheFolder cache;
    SVxCompileBreakpointInfo record;
    ASSERT_TRUE(VxReadCompileBreakpointInfo(cache.folder.pathOf("cache/recent.json"), &record));
    VxRemoveCompileSegments(record, cache.folder.pathOf("cache"), cache.folder.pathOf("cache/recent.json"));
    EXPECT_THAT(cache.names(),
        ElementsAreArray(std::vector<std::string> { "100.mp4", "101.mp4", "300.mp4", "400.ccf", "401.mp4",
            "402.mp4.part", "clip.mp4", "current.json", "notes.txt", "old.json" }));
    EXPECT_TRUE(fs::exists(cache.folder.bytesOf("elsewhere.mp4")));
}

} // namespace
