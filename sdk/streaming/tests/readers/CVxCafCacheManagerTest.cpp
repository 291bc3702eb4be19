// The synchronous CAF frame cache: loading by time under the loop modes, lookups that never load,
// preloading, least-recently-used trimming to the frame limit, files kept open until Clear, and
// results that never carry a frame of an earlier lookup.
#include "CVxCafCacheManager.h"
#include "CafTesting.h"
#include "LoggerTest.h"
#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// A result record that still holds what an earlier lookup gave.
SVxCafFrames staleResult()
{
    SVxCafFrames stale;
    stale.color.reset(nullptr);
    // The ratio is the mark: an empty result has 1:1, so a lookup that leaves the record untouched
    // is found by the 7:3 still in it.
    stale.pixelAspectRatio = { 7, 3 };
    return stale;
}

class CVxCafCacheManagerTest : public LoggerTest { };

} // namespace

TEST_F(CVxCafCacheManagerTest, TheLeastRecentlyTouchedFramesGoBeyondTheLimit)
{
    // 103 files of 10 frames make 1030, six more than the limit, so frames 0 to 5 of the first
    // file have to go.
    CVxCafCacheManager cache(1024);
    const STestCafFile file = VxTestCafPictureAnimation(10);
    std::vector<CVxString> paths;
    for (int i = 0; i < 103; ++i) {
        // The files have the same content, but their frames are cached by path, so they count
        // separately.
        paths.push_back(VxWriteTestCafFile("lru-" + std::to_string(i) + ".caf", file));
        ASSERT_TRUE(cache.preloadFrames(paths.back(), 10)) << i;
    }
    SVxCafFrames frames;
    for (std::uint32_t index = 0; index < 10; ++index) {
        cache.GetFrame(paths[0], index, &frames);
        EXPECT_EQ(bool(frames.color), index >= 6) << index;
    }
    // Frame 0 of the second file comes right after the first file's frames in age. That it is
    // still there shows that trimming stopped at the limit.
    cache.GetFrame(paths[1], 0, &frames);
    EXPECT_TRUE(frames.color);
    cache.GetFrame(paths[102], 9, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(9));
}

TEST_F(CVxCafCacheManagerTest, AFileEntryGoesWithItsLastFrameWhileItsFileStaysOpen)
{
    // With two frames in each file, preloading a, b and c leaves room for frame 1 of b and both
    // frames of c. Both frames of a are gone, and with them its entry.
    CVxCafCacheManager cache(3);
    const CVxString a = VxWriteTestCafFile("kept-open-a.caf", VxTestCafPictureAnimation(2));
    const CVxString b = VxWriteTestCafFile("kept-open-b.caf", VxTestCafPictureAnimation(2));
    const CVxString c = VxWriteTestCafFile("kept-open-c.caf", VxTestCafPictureAnimation(2));
    // A count of -1 stands for the whole file.
    ASSERT_TRUE(cache.preloadFrames(a, -1));
    ASSERT_TRUE(cache.preloadFrames(b, -1));
    ASSERT_TRUE(cache.preloadFrames(c, -1));
    SVxCafFrames frames;
    cache.GetFrame(a, 1, &frames);
    EXPECT_FALSE(frames.color);
    cache.FindFrameAtTime(a, 40000, VxCafPlayOnce, &frames);
    EXPECT_FALSE(frames.color) << "the entry of a is gone";
    cache.GetFrame(b, 1, &frames);
    EXPECT_TRUE(frames.color);
    // The file of a is still open: it reads after its name is gone from the disk.
    ASSERT_EQ(std::remove(utf8Of(a).c_str()), 0);
    cache.LoadFrameAtTime(a, 40000, -1, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(1));
    // Clear closes it for good.
    cache.Clear();
    // The cache has to open the file by its name now, and that name was removed above, so the load
    // comes back empty.
    debugOutputOf([&] { cache.LoadFrameAtTime(a, 40000, -1, &frames); });
    EXPECT_FALSE(frames.color);
    cache.GetFrame(b, 1, &frames);
    EXPECT_FALSE(frames.color);
}

TEST_F(CVxCafCacheManagerTest, LoadingByTimeTakesTheFilesLoopModeAndLookupsTakeTheModeAsGiven)
{
    CVxCafCacheManager cache(16);
    STestCafFile file = VxTestCafPictureAnimation(10, VxCafPlayLoop);
    file.pixelAspectNum = 4;
    file.pixelAspectDen = 3;
    const CVxString path = VxWriteTestCafFile("modes.caf", file);
    SVxCafFrames frames;
    // 440000 is frame 11. A mode of -1 stands for the file's own, which loops: 11 % 10 = 1.
    cache.LoadFrameAtTime(path, 440000, -1, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(1));
    EXPECT_EQ(frames.pixelAspectRatio.num, 4);
    EXPECT_EQ(frames.pixelAspectRatio.den, 3);
    // -1 is taken as it is: past the end no frame shows.
    cache.FindFrameAtTime(path, 440000, -1, &frames);
    EXPECT_FALSE(frames.color);
    // The record held 4:3 from the load before; an empty result puts the ratio back to 1:1.
    EXPECT_EQ(frames.pixelAspectRatio.num, 1);
    cache.FindFrameAtTime(path, 440000, VxCafPlayLoop, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(1));
    cache.FindFrameAtTime(path, 80000, VxCafPlayOnce, &frames);
    EXPECT_FALSE(frames.color) << "frame 2 was never loaded";
    // The mode given here replaces the file's looping for this call, so a time past the end has no
    // frame to load.
    cache.LoadFrameAtTime(path, 440000, VxCafPlayOnce, &frames);
    EXPECT_FALSE(frames.color);
    cache.LoadFrameAtTime(path, 440000, VxCafPlayHoldLast, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(9));
}

TEST_F(CVxCafCacheManagerTest, ACompanionPatternWithoutACountRepeatsItsSectionForEver)
{
    CVxCafCacheManager cache(16);
    const CVxString path = VxWriteTestCafFile("cache-forever.caf", VxTestCafPictureAnimation(10, VxCafPlayLoop),
        std::string(R"({"repeatPattern":"80;200;0"})"));
    SVxCafFrames frames;
    // 520 ms folds into the section 80-200 ms: 160 ms, frame 4.
    cache.LoadFrameAtTime(path, 520000, -1, &frames);
    // (520 - 80) % 120 = 80, and 80 ms into the section is 160 ms. The animation reader ignores
    // such a pattern and shows frame 3 for the same time.
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(4));
    cache.LoadFrameAtTime(path, 52000000, -1, &frames);
    // The section from 80 to 200 ms shows frames 2 to 4, and the bounds hold however many passes
    // went before. An empty result would give -1 and fail the lower one.
    EXPECT_GE(VxRedOfCafFrames(frames), VxTestCafRed(2));
    EXPECT_LE(VxRedOfCafFrames(frames), VxTestCafRed(5));
}

TEST_F(CVxCafCacheManagerTest, LookupsOfUnknownFilesGiveAnEmptyResult)
{
    CVxCafCacheManager cache(16);
    SVxCafFrames frames = staleResult();
    cache.GetFrame(VxCafTestFolder().pathOf("never.caf"), 0, &frames);
    EXPECT_FALSE(frames.color);
    EXPECT_EQ(frames.pixelAspectRatio.num, 1);
    EXPECT_EQ(frames.pixelAspectRatio.den, 1);
    // The record is made stale again, as the lookup above has already reset it.
    frames = staleResult();
    cache.FindFrameAtTime(VxCafTestFolder().pathOf("never.caf"), 0, 0, &frames);
    EXPECT_EQ(frames.pixelAspectRatio.num, 1);
    // An empty path gives no log line, unlike the path of a missing file, which is reported on
    // each request.
    const std::string output = debugOutputOf([&] { cache.LoadFrameAtTime(CVxString(), 0, 0, &frames); });
    EXPECT_TRUE(output.empty()) << output;
    EXPECT_FALSE(cache.preloadFrames(CVxString(), 1));
}

TEST_F(CVxCafCacheManagerTest, AFileThatDoesNotOpenIsLoggedAndTriedAgainOnEveryRequest)
{
    CVxCafCacheManager cache(16);
    // Just the path for now; the file is written further down, after two requests have failed.
    const CVxString path = VxCafTestFolder().pathOf("late.caf");
    SVxCafFrames frames;
    std::string output = debugOutputOf([&] {
        cache.LoadFrameAtTime(path, 0, -1, &frames);
        EXPECT_FALSE(cache.preloadFrames(path, 1));
    });
    const std::string line = "Failed to get CAF reader for " + utf8Of(path);
    const std::size_t first = output.find(line);
    ASSERT_NE(first, std::string::npos) << output;
    // The search goes on behind the first match, so the two requests must have logged a line each.
    EXPECT_NE(output.find(line, first + line.size()), std::string::npos) << output;
    // Nothing about the failure is kept: once the file exists, the same cache opens it.
    VxWriteTestCafFile("late.caf", VxTestCafPictureAnimation(3));
    cache.LoadFrameAtTime(path, 0, -1, &frames);
    EXPECT_EQ(VxRedOfCafFrames(frames), VxTestCafRed(0));
}

TEST_F(CVxCafCacheManagerTest, PreloadingStopsAtAFrameThatDoesNotDecode)
{
    CVxCafCacheManager cache(16);
    STestCafFile file = VxTestCafPictureAnimation(5);
    file.payloads[3] = "broken";
    const CVxString path = VxWriteTestCafFile("preload-broken.caf", file);
    EXPECT_TRUE(cache.preloadFrames(path, 2));
    // Frames 0 to 2 are enough for a count of 3, so the broken frame 3 is not reached. With -1 it
    // is, and the call fails.
    EXPECT_TRUE(cache.preloadFrames(path, 3));
    EXPECT_FALSE(cache.preloadFrames(path, -1));
    SVxCafFrames frames;
    for (std::uint32_t index = 0; index < 5; ++index) {
        cache.GetFrame(path, index, &frames);
        // The frames before the broken one stay cached. Frame 4 is intact but was not reached, so
        // it is empty like frame 3, and the red of an empty record is -1.
        EXPECT_EQ(VxRedOfCafFrames(frames), index < 3 ? VxTestCafRed(int(index)) : -1) << index;
    }
    STestCafFile empty = VxTestCafPictureAnimation(0);
    // Asking for more frames than the file has is no failure, even when it has none.
    EXPECT_TRUE(cache.preloadFrames(VxWriteTestCafFile("preload-empty.caf", empty), 4));
}

TEST_F(CVxCafCacheManagerTest, PreloadedStreamFramesKeepTheirAlphaApartAndLoadingGivesTheColourAlone)
{
    const std::string stream = VxTestCafStreamBytes();
    const STestCafFile file = VxTestCafStreamsFile({ stream, stream });
    const CVxString path = VxWriteTestCafFile("cache-streams.caf", file);
    CVxCafCacheManager cache(16);
    ASSERT_TRUE(cache.preloadFrames(path, 3));
    SVxCafFrames frames;
    cache.GetFrame(path, 1, &frames);
    ASSERT_TRUE(frames.color && frames.alpha);
    EXPECT_EQ(frames.alpha->GetPixelFormat(), VxPixelFormatGRAY8);
    EXPECT_EQ(VxTestFrameNumberOfPlane(frames.color.get(), 0), 1);
    // Kept to show by pointer that the load below hands out the cached colour frame and does not
    // decode a new one.
    const CVxComPtr<IVxVideoFrame> preloaded = frames.color;
    // The record still holds the alpha frame of the lookup before; loading must not pass it on.
    cache.LoadFrameAtTime(path, 40000, -1, &frames);
    EXPECT_EQ(frames.color.get(), preloaded.get());
    EXPECT_FALSE(frames.alpha);
    // A frame loaded by time is the composed image.
    cache.LoadFrameAtTime(path, 160000, -1, &frames);
    // 160000 is frame 4, outside the three preloaded ones, so this load decodes it.
    ASSERT_TRUE(frames.color);
    // The alpha is part of the RGBA picture here, which is why the separate alpha frame stays
    // empty. The same file thus has cached frames in two forms, depending on how they came in.
    EXPECT_EQ(frames.color->GetPixelFormat(), VxPixelFormatRGBA);
    EXPECT_FALSE(frames.alpha);
}
