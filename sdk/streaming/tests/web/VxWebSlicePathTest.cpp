#include "VxWebSlicePath.h"

#include "CVxDir.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VxWebSlicePathTest = LoggerTest;

const CVxString kFootage = CVxString::fromUtf8("/cache/webasset/footage");

CVxString slicePath(const std::string& uuid, int index, const std::string& url)
{
    return VxWebSlicePath(kFootage, CVxString::fromUtf8(uuid.c_str()), index, CVxString::fromUtf8(url.c_str()));
}

TEST_F(VxWebSlicePathTest, SafeNamesMakeTheSlicePath)
{
    const struct {
        std::string uuid;
        int index;
        std::string url;
        const char* path;
    } cases[] = {
        { "U", 1, "https://h/a/seg.ts?t=1", "/cache/webasset/footage/U/slice-1.ts" },
        { "0f3c_9A-b", 12, "https://h/a/seg.MP4", "/cache/webasset/footage/0f3c_9A-b/slice-12.MP4" },
        { std::string(64, 'a'), 0, "seg",
            "/cache/webasset/footage/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/slice-0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(slicePath(c.uuid, c.index, c.url), CVxString::fromUtf8(c.path)) << c.url;
}

TEST_F(VxWebSlicePathTest, NamesFromThePlaylistCannotLeaveTheFootageFolder)
{
    const struct {
        std::string uuid;
        std::string url;
    } cases[] = {
        { "..", "h/seg.ts" },
        { "../../etc", "h/seg.ts" },
        { "a/b", "h/seg.ts" },
        { "", "h/seg.ts" },
        { std::string(65, 'a'), "h/seg.ts" },
        { "caf\xc3\xa9", "h/seg.ts" },
        { "U", "https://h.example/seg" },
        { "U", "h/seg.ts/../../../../x" },
        { "U", "h/seg.toolongext" },
        { "U", "h/seg." },
        { "U", "h/seg.t s" },
    };
    for (const auto& c : cases) {
        const std::string log
            = debugOutputOf([&] { EXPECT_TRUE(slicePath(c.uuid, 1, c.url).isNull()) << c.uuid << " " << c.url; });
        EXPECT_NE(log.find("Refused slice file name of web asset"), std::string::npos) << log;
    }
    EXPECT_TRUE(VxWebSlicePath(CVxString(), CVxString::fromUtf8("U"), 0, CVxString::fromUtf8("h/s.ts")).isNull());
}

} // namespace
