#include "VideoSourceTesting.h"

#include "VxStreamingRequestFlags.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Source flag that turns the preloader off.
constexpr std::int32_t kNoPreloader = 0x40;

class CVxStreamingVideoSourcePreloaderTest : public VideoSourceTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        makeSourceEngine();
    }

    // Two clips, one second each, of two files.
    void registerTwoFiles(const CVxString& first, const CVxString& second)
    {
        registerClips(1, { { first, 0, kSecond, 0, kSecond }, { second, kSecond, 2 * kSecond, 0, kSecond } });
    }

    // Starts the playback and lets it run until it holds every credit.
    void startHeld(std::int32_t flags)
    {
        input().holdCredits(true);
        ASSERT_TRUE(
            engine->playbackTimeline(1, 0, -1, kWindow, smallResolution, 0, nullptr, flags | VxPlaybackNoAudio));
        ASSERT_TRUE(input().waitUntil(
            [&](const CRecordedVideoInput& in) { return in.heldCredits() == engine->pipelineDepth(); }));
    }

    void releaseAndFinish(std::size_t frames)
    {
        input().holdCredits(false);
        input().releaseHeldCredits(engine->pipelineDepth());
        ASSERT_TRUE(input().waitUntil([&](const CRecordedVideoInput& in) { return in.frames().size() >= frames; }));
    }
};

TEST_F(CVxStreamingVideoSourcePreloaderTest, TheNextClipsReaderIsOpenedAheadAndHandedToItsClip)
{
    const CVxString first = ownTestVideo("first.mp4");
    const CVxString second = ownTestVideo("second.mp4", 25);
    registerTwoFiles(first, second);
    startHeld(0);
    // Still in the first clip, the second file is open already.
    ASSERT_TRUE(pumpUntil([&] { return isFileOpen(second); }));
    EXPECT_LT(input().operations().back().streamTime, kSecond);

    // Only the preloaded reader can still read it.
    ASSERT_EQ(std::remove(second.toStdString().c_str()), 0);
    releaseAndFinish(50);
    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    for (const auto& [time, number] : shown)
        EXPECT_EQ(number, time < kSecond ? int(time / kFrame) : int(time / kFrame) - 25) << "at " << time;
    EXPECT_FALSE(logged("Can not complete preload task!"));
}

TEST_F(CVxStreamingVideoSourcePreloaderTest, WithoutThePreloaderTheNextFileIsOpenedOnlyWhenItsClipStarts)
{
    const CVxString first = ownTestVideo("first.mp4");
    const CVxString second = ownTestVideo("second.mp4", 25);
    registerTwoFiles(first, second);
    startHeld(kNoPreloader);
    EXPECT_FALSE(isFileOpen(second));

    ASSERT_EQ(std::remove(second.toStdString().c_str()), 0);
    releaseAndFinish(50);
    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    EXPECT_EQ(shown.at(kSecond - kFrame), 24);
    EXPECT_EQ(shown.at(kSecond), -1);
}

TEST_F(CVxStreamingVideoSourcePreloaderTest, AClipThatGoesOnInTheSameFileKeepsItsReader)
{
    const CVxString file = ownTestVideo("same.mp4");
    // Its next second, one second of another file later.
    registerClips(1,
        { { file, 0, kSecond, 0, kSecond }, { testVideo(25), kSecond, 2 * kSecond, 0, kSecond },
            { file, 2 * kSecond, 3 * kSecond, kSecond, 2 * kSecond } });
    startHeld(0);
    ASSERT_TRUE(isFileOpen(file));

    ASSERT_EQ(std::remove(file.toStdString().c_str()), 0);
    releaseAndFinish(75);
    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    for (std::int64_t time = 2 * kSecond; time < 3 * kSecond; time += kFrame)
        EXPECT_EQ(shown.at(time), int(time / kFrame) - 25) << "at " << time;
}

TEST_F(CVxStreamingVideoSourcePreloaderTest, StopAndReclaimAreAnsweredAndReclaimClosesTheIdleReaders)
{
    const CVxString first = ownTestVideo("first.mp4");
    const CVxString second = ownTestVideo("second.mp4", 25);
    registerTwoFiles(first, second);
    startHeld(0);
    ASSERT_TRUE(pumpUntil([&] { return isFileOpen(second); }));

    engine->stop(0);
    // The playing clip's reader stays in its pool; the preloaded one went with the preloader's work.
    EXPECT_TRUE(isFileOpen(first));
    EXPECT_FALSE(isFileOpen(second));
    engine->reclaimResources(CVxStreamingEngine::VxComponentVideoSource, 0x3, false);
    EXPECT_FALSE(isFileOpen(first));
    EXPECT_FALSE(logged("Unable to stop streaming component"));
    EXPECT_FALSE(logged("Unable to reclaim resources for streaming component"));
}

} // namespace
