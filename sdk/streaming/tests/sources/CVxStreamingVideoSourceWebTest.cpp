#include "VideoSourceTesting.h"

#include "../web/WebPlaylistTesting.h"
#include "CVxStreamingVideoSource_p.h"
#include "CVxWebReaderManager.h"
#include "VxStreamingRequestFlags.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Clips whose media come from the test's web server. The web reader manager answers on the GUI
// thread, so every wait here runs the GUI thread's events.
class CVxStreamingVideoSourceWebTest : public VideoSourceTest {
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        ASSERT_TRUE(server.isListening());
        // What the server serves lies apart from the playlists, so that nothing reads it from disk.
        folder.makeFolder("served");
        makeSourceEngine();
    }

    // Two seconds of numbered frames with a key frame every second, cut into one-second MPEG-TS
    // slices and served as the asset's playlist.
    CVxString publishVideoPlaylist(const std::string& asset)
    {
        STestVideoSpec video;
        video.frameCount = 50;
        video.gopSize = 25;
        EXPECT_TRUE(VxWriteTestVideo(folder.bytesOf("served/source.mp4"), video));
        const std::vector<STestSegment> segments = VxWriteTestSegments(
            folder.bytesOf("served/source.mp4"), folder.bytesOf("served/seg%d.ts"), kSecond, "mpegts");
        EXPECT_EQ(segments.size(), 2u);
        STestWebPlaylist playlist;
        playlist.assetUuid = asset;
        return folder.makeFile(asset + ".m3u8", VxPublishTestSegments(server, segments, playlist));
    }

    // A 96 x 64 still served as the single slice of an image playlist.
    CVxString publishImagePlaylist(const std::string& asset)
    {
        EXPECT_TRUE(VxWriteTestStill(folder.bytesOf("served/still.png"), 96, 64));
        server.serve("/still.png", folder.contentsOf("served/still.png"));
        return folder.makeFile(
            asset + ".m3u8", VxTestPlaylistText(server.url(""), VxTestImagePlaylist(asset, "still.png", 96, 64)));
    }

    // Holds the credits of a playback, which stops in its first frames.
    void startHeld(std::int32_t id)
    {
        input().holdCredits(true);
        ASSERT_TRUE(engine->playbackTimeline(id, 0, -1, kWindow, smallResolution, 0, nullptr, VxPlaybackNoAudio));
        ASSERT_TRUE(pumpUntil([&] { return input().heldCredits() == engine->pipelineDepth(); }));
    }

    void playAndPump(std::int32_t id, std::size_t frames)
    {
        ASSERT_TRUE(engine->playbackTimeline(id, 0, -1, kWindow, smallResolution, 0, nullptr, VxPlaybackNoAudio));
        ASSERT_TRUE(pumpUntil([&] { return input().frames().size() >= frames; }))
            << input().frames().size() << " of " << frames << " frames";
    }

    bool hasOperationOf(std::int32_t timelineId) const
    {
        const std::vector<SRecordedOperation> operations = journal->videoInput().operations();
        return std::any_of(operations.begin(), operations.end(),
            [&](const SRecordedOperation& operation) { return operation.timelineId == timelineId; });
    }

    // The readers a pool holds, idle or in use; read only while the source is stopped.
    int readersIn(EVxVideoReaderPoolKind kind) const
    {
        auto* source = static_cast<CVxStreamingVideoSource*>(engine->videoSource());
        return source->readerPools().pool(kind).readerCount();
    }

    CTemporaryFolder folder;
    CTestWebServer server;
};

TEST_F(CVxStreamingVideoSourceWebTest, AWebPlaylistClipIsReadSliceBySliceByAReaderOfTheWebPool)
{
    const CVxString playlist = publishVideoPlaylist("asset-play");
    registerClips(1, { { playlist, 0, 2 * kSecond, 0, 2 * kSecond } });
    playAndPump(1, 50);

    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    ASSERT_EQ(shown.size(), 50u);
    for (const auto& [time, number] : shown)
        EXPECT_EQ(number, int(time / kFrame)) << "at " << time;
    EXPECT_GE(server.requestCount("/seg0.ts"), 1);
    EXPECT_GE(server.requestCount("/seg1.ts"), 1);
    engine->stop(0);
    EXPECT_EQ(readersIn(VxWebReaderPool), 1);
    EXPECT_EQ(readersIn(VxSoftwareReaderPool), 0);
}

TEST_F(CVxStreamingVideoSourceWebTest, AComingWebClipIsOpenedAheadByThePreloader)
{
    const CVxString playlist = publishVideoPlaylist("asset-preload");
    registerClips(1, { { testVideo(), 0, kSecond, 0, kSecond }, { playlist, kSecond, 2 * kSecond, 0, kSecond } });
    startHeld(1);
    // Still in the first clip, the web clip's first slice is on its way.
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount("/seg0.ts") > 0; }));
    EXPECT_LT(input().operations().back().streamTime, kSecond);

    input().holdCredits(false);
    input().releaseHeldCredits(engine->pipelineDepth());
    ASSERT_TRUE(pumpUntil([&] { return input().frames().size() >= 50; }));
    for (const auto& [time, number] : frameNumbersByTime())
        EXPECT_EQ(number, time < kSecond ? int(time / kFrame) : int(time / kFrame) - 25) << "at " << time;
    EXPECT_FALSE(logged("Can not complete preload task!"));
    engine->stop(0);
    EXPECT_EQ(readersIn(VxWebReaderPool), 1);
}

TEST_F(CVxStreamingVideoSourceWebTest, AnImagePlaylistClipShowsTheImageItsSliceHolds)
{
    const CVxString image = publishImagePlaylist("asset-image");
    CVxEngineTimelineBuilder builder = builderOf();
    ASSERT_TRUE(builder.addImageClip(builder.addVideoTrack(nullptr), image, 0, kSecond, callbackFor(image)));
    registerBuilt(1, builder);

    ASSERT_TRUE(engine->seekTimeline(1, kSecond / 2, kWindow, smallResolution, 0));
    ASSERT_TRUE(pumpUntil([&] { return !input().frames().empty(); }));
    const SRecordedSourceFrame frame = input().frames().back();
    EXPECT_TRUE(frame.image);
    EXPECT_TRUE(frame.hasFrame);
    EXPECT_EQ(server.requestCount("/still.png"), 1);
}

TEST_F(CVxStreamingVideoSourceWebTest, AComingImagePlaylistIsFetchedAheadByThePreloader)
{
    const CVxString image = publishImagePlaylist("asset-image-ahead");
    CVxEngineTimelineBuilder builder = builderOf();
    const std::uint32_t track = builder.addVideoTrack(nullptr);
    const CVxString video = testVideo();
    ASSERT_TRUE(builder.addVideoClip(track, video, 0, kSecond, 0, kSecond, false, callbackFor(video), 0));
    ASSERT_TRUE(builder.addImageClip(track, image, kSecond, 2 * kSecond, callbackFor(image)));
    registerBuilt(1, builder);
    startHeld(1);
    EXPECT_TRUE(pumpUntil([&] { return server.requestCount("/still.png") > 0; }));
    EXPECT_LT(input().operations().back().streamTime, kSecond);
}

TEST_F(CVxStreamingVideoSourceWebTest, APlainWebAddressIsReadBySoftwareInTheManagersRanges)
{
    STestVideoSpec video;
    video.frameCount = 25;
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("served/plain.mp4"), video));
    const std::string bytes = folder.contentsOf("served/plain.mp4");
    ASSERT_LT(bytes.size(), 1048576u);
    server.serve("/plain.mp4", bytes);
    registerClips(1, { { CVxString::fromStdString(server.url("/plain.mp4")), 0, kSecond, 0, kSecond } });
    playAndPump(1, 25);

    const std::map<std::int64_t, int> shown = frameNumbersByTime();
    ASSERT_EQ(shown.size(), 25u);
    for (const auto& [time, number] : shown)
        EXPECT_EQ(number, int(time / kFrame)) << "at " << time;
    // The manager asks for its one slice whole; FFmpeg's own requests run to the end.
    const std::string wholeSlice = "bytes=0-" + std::to_string(bytes.size() - 1);
    const std::vector<STestHttpRequest> requests = server.requestsOf("/plain.mp4");
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
        [&](const STestHttpRequest& request) { return request.range == wholeSlice; }));
    engine->stop(0);
    EXPECT_EQ(readersIn(VxSoftwareReaderPool), 1);
    EXPECT_EQ(readersIn(VxWebReaderPool), 0);
}

TEST_F(CVxStreamingVideoSourceWebTest, ANewerSeekEndsTheWaitForAnOlderSeeksWebData)
{
    const CVxString playlist = publishVideoPlaylist("asset-stalled");
    server.stall("/seg0.ts");
    registerClips(1, { { playlist, 0, 2 * kSecond, 0, 2 * kSecond } });
    registerClips(2, { { testVideo(), 0, kSecond, 0, kSecond } });
    ASSERT_TRUE(engine->seekTimeline(1, 0, kWindow, smallResolution, 0));
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount("/seg0.ts") > 0; }));

    ASSERT_TRUE(engine->seekTimeline(2, 0, kWindow, smallResolution, 0));
    // Only the local file can show frame 0: the web clip's first slice never comes.
    EXPECT_TRUE(pumpUntil([&] {
        const std::map<std::int64_t, int> shown = frameNumbersByTime();
        return shown.count(0) && shown.at(0) == 0;
    }));
    EXPECT_TRUE(hasOperationOf(2));
}

TEST_F(CVxStreamingVideoSourceWebTest, ASeekThatIsNotServedLeavesLaterWebWaitsAlone)
{
    registerClips(1, { { testVideo(), 0, kSecond, 0, kSecond } });
    seekAndWait(1, 0);
    // Straight to the source: the engine refuses unknown timelines itself.
    engine->videoSource()->queueSeekRequest(77, 0, kWindow, smallResolution, 0);
    ASSERT_TRUE(pumpUntil([&] { return logged("Invalid timeline id=77"); }));
    CVxWebReaderManager* web = engine->webReaderManager();
    // Progress has passed the value noted: only an interruption could end this wait with false.
    EXPECT_TRUE(web->waitForProgress(web->progress() - 1, true));
}

} // namespace
