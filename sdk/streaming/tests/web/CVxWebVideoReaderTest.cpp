/*
 * Plays a three-slice playlist through the web video reader and checks frame numbers and times
 * against the local reader or the source's own timeline. The fixture writes the source, cuts it
 * and makes both factories around one resource manager; tests publish the slices, sometimes with
 * the middle one replaced or stalled, and open the playlist. Frames are 40000 microseconds apart,
 * so a frame's number is its time divided by 40000. Reads that wait for a slice run off the GUI
 * thread, which delivers the manager's answers.
 */
#include "../readers/VxReaderTesting.h"
#include "CCountedUnknown.h"
#include "VxCreateWebReaderFactories.h"
#include "VxGetAVFileInfoFFMpeg.h"
#include "WebTestFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Far below the 40000 between frames, so a read at a frame's time cannot be met by its neighbour.
constexpr std::int64_t kFrameTolerance = 1000;

// A three-second source cut into one-second MPEG-TS slices, served as a playlist.
class CVxWebVideoReaderTest : public WebTest {
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        makeManager();
        // Made before the factories, since both are given it.
        m_resourceManager.reset(new CCountedUnknown());
        IVxVideoFileReaderFactory* made = nullptr;
        VxCreateWebVideoReaderFactory(manager.get(), m_resourceManager->unknown(), false, &made);
        ASSERT_TRUE(made);
        // Must take over the web factory before made is used again for the local one.
        webFactory.reset(made);
        ASSERT_EQ(CreateFFmpegVideoReaderFactory(m_resourceManager->unknown(), 0, nullptr, &made), VxResultSuccess);
        localFactory.reset(made);
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("source.mp4"), sourceVideo()));
        segments = VxWriteTestSegments(folder.bytesOf("source.mp4"), folder.bytesOf("seg%d.ts"), 1000000, "mpegts");
        ASSERT_EQ(segments.size(), 3u);
    }
    // Members are destroyed in reverse order, so without these resets m_resourceManager would let
    // go of its object before the factories are released.
    void TearDown() override
    {
        webFactory.reset();
        localFactory.reset();
        WebTest::TearDown();
    }

    // The 75 frames of 40000 microseconds last three seconds, and a group of 25 lasts one, so key
    // frames fall on the cuts and each slice can be decoded from its start. B-frames make the
    // decoding order differ from the display order.
    static STestVideoSpec sourceVideo()
    {
        STestVideoSpec video;
        video.frameCount = 75;
        video.gopSize = 25;
        video.bFrames = 2;
        return video;
    }
    // Announces the source's picture size, which the reader holds the slices to: one of another
    // size fails to read.
    SPlaylist playlistOf(const std::string& asset) const
    {
        SPlaylist playlist;
        playlist.assetUuid = asset;
        playlist.width = sourceVideo().width;
        playlist.height = sourceVideo().height;
        playlist.gopSize = sourceVideo().gopSize;
        return playlist;
    }

    // A failed creation is only recorded, so callers check the pointer.
    CVxComPtr<IVxVideoFileReader> open(IVxVideoFileReaderFactory* factory, const CVxString& path)
    {
        IVxVideoFileReader* reader = nullptr;
        EXPECT_EQ(factory->createReader(path, {}, 0, nullptr, &reader), VxResultSuccess);
        return CVxComPtr<IVxVideoFileReader>(reader);
    }

    // What is left of a read once its frame is released; number and time stay -1 when no frame
    // came.
    struct SFrameRead {
        VxResult result = VxResultFailure;
        int number = -1;
        std::int64_t time = -1;
    };
    // Takes over the frame and copies out its number and time, so callers have nothing to release.
    // The result is kept beside them, because a read without a frame still has a meaning.
    static SFrameRead readOf(VxResult result, IVxVideoFrame* out)
    {
        CVxComPtr<IVxVideoFrame> frame(out);
        SFrameRead read;
        read.result = result;
        if (frame) {
            read.number = frameNumberOf(frame.get());
            read.time = frame->GetStreamTime();
        }
        return read;
    }
    // Reads at a time of its own, independent of where the last read ended; flags let a test ask
    // for a prefetch as well.
    static SFrameRead readAt(IVxVideoFileReader* reader, std::int64_t time, unsigned flags = 0)
    {
        IVxVideoFrame* out = nullptr;
        const SVxVideoReadRequest request = requestOf(flags);
        const VxResult result = reader->getVideoFrameAtTime(time, kFrameTolerance, {}, 0, &request, &out);
        return readOf(result, out);
    }
    // Goes on from the reader's position, so it needs a successful seek or read before it.
    static SFrameRead readNext(IVxVideoFileReader* reader)
    {
        IVxVideoFrame* out = nullptr;
        const VxResult result = reader->getNextVideoFrame({}, 0, nullptr, &out);
        return readOf(result, out);
    }

    CVxComPtr<IVxVideoFileReaderFactory> webFactory;
    CVxComPtr<IVxVideoFileReaderFactory> localFactory;
    std::vector<STestSegment> segments;

private:
    CVxComPtr<CCountedUnknown> m_resourceManager;
};

TEST_F(CVxWebVideoReaderTest, DecodesThePlaylistAsTheSourceDecodes)
{
    CTestWebServer server;
    const CVxString playlist = publishSegments(server, segments, playlistOf("video-1"));
    runOffGuiThread([&] {
        CVxComPtr<IVxVideoFileReader> web = open(webFactory.get(), playlist);
        CVxComPtr<IVxVideoFileReader> local = open(localFactory.get(), folder.pathOf("source.mp4"));
        ASSERT_TRUE(web);
        ASSERT_TRUE(local);
        EXPECT_EQ(web->getVideoStreamCount(), 1);
        SVxVideoStreamInfo info;
        ASSERT_EQ(web->getVideoStreamInfo(0, &info), VxResultSuccess);
        EXPECT_EQ(info.width, sourceVideo().width);

        // Sequential reading crosses the slices without a gap.
        ASSERT_EQ(web->seek(0, kFrameTolerance, 0, 0), VxResultSuccess);
        // Frames 24 to 25 and 49 to 50 cross from one slice to the next.
        for (int i = 0; i < sourceVideo().frameCount; ++i) {
            const SFrameRead read = readNext(web.get());
            ASSERT_EQ(read.result, VxResultSuccess) << "frame " << i;
            EXPECT_EQ(read.number, i);
            // Times belong to the whole playlist and do not start again in each slice: frame 50,
            // the first of the third slice, is at 2000000.
            EXPECT_EQ(read.time, VxTestFrameTime(sourceVideo(), i)) << "frame " << i;
        }
        EXPECT_EQ(readNext(web.get()).result, VxResultEndOfStream);

        // Random access, forward and back, on and across slice boundaries.
        for (std::int64_t time : { std::int64_t(1500000), std::int64_t(200000), std::int64_t(2960000),
                 std::int64_t(1000000), std::int64_t(960000), std::int64_t(1040000), std::int64_t(0) }) {
            // Around the first cut, 1000000 is frame 25, the first of its slice, 960000 is frame
            // 24, the last of the slice before, and 1040000 is frame 26. Reading them in this
            // order crosses the cut backwards and then forwards.
            const SFrameRead fromWeb = readAt(web.get(), time);
            const SFrameRead fromLocal = readAt(local.get(), time);
            ASSERT_EQ(fromWeb.result, VxResultSuccess) << time;
            EXPECT_EQ(fromWeb.number, fromLocal.number) << time;
            EXPECT_EQ(fromWeb.time, fromLocal.time) << time;
        }
    });
    // The jumps back above returned to slices already read, so a count of 1 shows that they were
    // taken from disk.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(server.requestCount("/seg" + std::to_string(i) + ".ts"), 1) << "each slice is fetched once";
}

TEST_F(CVxWebVideoReaderTest, APrefetchingReadAsksForTheNextSlice)
{
    CTestWebServer server;
    const CVxString playlist = publishSegments(server, segments, playlistOf("video-2"));
    // Declared outside the lambdas, so that one reader lives through both runs.
    CVxComPtr<IVxVideoFileReader> web;
    runOffGuiThread([&] {
        web = open(webFactory.get(), playlist);
        ASSERT_TRUE(web);
        EXPECT_EQ(readAt(web.get(), 200000).number, 5);
    });
    EXPECT_EQ(server.requestCount("/seg1.ts"), 0);
    // Time 280000 is frame 7, still in the first slice, so only the flag can bring the request for
    // the second.
    runOffGuiThread([&] { EXPECT_EQ(readAt(web.get(), 280000, SVxVideoReadRequest::Prefetch).number, 7); });
    // The read returns without waiting for the prefetch, so the request has to be pumped for.
    EXPECT_TRUE(pumpUntil([&] { return server.requestCount("/seg1.ts") == 1; }));
}

TEST_F(CVxWebVideoReaderTest, ReadsBeforeASeekHaveNoDataYet)
{
    CTestWebServer server;
    const CVxString playlist = publishSegments(server, segments, playlistOf("video-3"));
    CVxComPtr<IVxVideoFileReader> web = open(webFactory.get(), playlist);
    ASSERT_TRUE(web);
    // No slice is waited for here, so the read can run on the GUI thread.
    EXPECT_EQ(readNext(web.get()).result, VxResultNoDataYet);
    // Pins the numeric value as well as the name, so renumbering the result fails here.
    EXPECT_EQ(VxResultNoDataYet, static_cast<VxResult>(0x86666015u));
}

// A wait for a slice ends when a newer request interrupts it (reads at a time only) or the engine
// stops (every wait); the reader answers that no data is there yet.
TEST_F(CVxWebVideoReaderTest, AbandonedWaitsForASliceAnswerNoDataYet)
{
    CTestWebServer server;
    const CVxString playlist = publishSegments(server, segments, playlistOf("video-4"));
    server.stall("/seg1.ts");
    struct SCase {
        const char* name;
        bool readAtTime;
        // Both setters take a bool, true to end waits and false to allow them again, so a single
        // loop can run every case.
        void (CVxWebReaderManager::*end)(bool);
    };
    const SCase cases[] = {
        { "an interrupted read at a time", true, &CVxWebReaderManager::setInterruptWaits },
        { "a read at a time when the engine stops", true, &CVxWebReaderManager::setInterruptMode },
        { "a seek when the engine stops", false, &CVxWebReaderManager::setInterruptMode },
    };
    // One reader serves all cases, which also shows that it can be used again after an abandoned
    // wait.
    CVxComPtr<IVxVideoFileReader> web = open(webFactory.get(), playlist);
    ASSERT_TRUE(web);
    for (const SCase& c : cases) {
        VxResult result = VxResultSuccess;
        std::thread reading([&] {
            result = c.readAtTime ? readAt(web.get(), 1500000).result : web->seek(1500000, kFrameTolerance, 0, 0);
        });
        EXPECT_TRUE(pumpUntil([&] { return manager->pendingRequestCount() == 1; })) << c.name;
        (manager.get()->*c.end)(true);
        // The setter's flag stays on until the thread has joined, so a read that reaches its wait
        // only after the flag was set ends too.
        reading.join();
        (manager.get()->*c.end)(false);
        EXPECT_EQ(result, VxResultNoDataYet) << c.name;
    }
    server.releaseStalled();
}

TEST_F(CVxWebVideoReaderTest, SlicesThatCannotBeDecodedFail)
{
    STestVideoSpec larger;
    larger.width = 640;
    larger.height = 480;
    larger.container = "mpegts";
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("larger.ts"), larger));
    folder.makeFile("none.ts", "not a media file");
    struct SCase {
        const char* name;
        std::string middle; // the file served as the second slice
        std::string middleUrl; // the second slice's line in the playlist
    };
    // The first two slices can be downloaded but not used; the third holds good video, yet its
    // name is refused before any request.
    const SCase cases[] = {
        { "another picture size", folder.bytesOf("larger.ts"), "larger.ts" },
        { "no media", folder.bytesOf("none.ts"), "none.ts" },
        { "a slice name that leaves the cache", segments[1].path, "seg1./../../x" },
    };
    // The manager outlives the cases and playlists of one asset share slices, so each case needs
    // an asset name of its own to avoid getting the slices of the one before.
    int number = 0;
    for (const SCase& c : cases) {
        CTestWebServer server;
        std::vector<STestSegment> served = segments;
        served[1].path = c.middle;
        const std::string asset = "broken-" + std::to_string(number++);
        publishSegments(server, served, playlistOf(asset), asset + ".m3u8");
        SPlaylist listed = playlistOf(asset);
        for (std::size_t i = 0; i < served.size(); ++i)
            listed.segments.push_back({ i == 1 ? c.middleUrl : "seg" + std::to_string(i) + ".ts", served[i].duration });
        // Takes the file name used for publishSegments above, but lists the case's own line for
        // the second slice; this is the playlist that is opened.
        const CVxString playlist = writePlaylist(asset + ".m3u8", server.url(""), listed);
        runOffGuiThread([&] {
            CVxComPtr<IVxVideoFileReader> web = open(webFactory.get(), playlist);
            ASSERT_TRUE(web) << c.name;
            EXPECT_EQ(readAt(web.get(), 1500000).result, VxResultFailure) << c.name;
            // Time 2520000 / 40000 is frame 63, in the third slice: a bad slice fails the reads
            // inside it, not the reader.
            EXPECT_EQ(readAt(web.get(), 2520000).number, 63) << c.name << ": the next slice still plays";
        });
    }
}

// A slice without video is shown as nothing for as long as it lasts, one frame interval a call,
// and reading goes on with the next slice.
TEST_F(CVxWebVideoReaderTest, ASliceWithoutVideoIsSkippedForItsDuration)
{
    STestAudioSpec sound;
    sound.container = "mpegts";
    ASSERT_TRUE(VxWriteTestAudioFile(folder.bytesOf("sound.ts"), sound));
    std::vector<STestSegment> replaced = segments;
    // Only the file changes; the duration stays that of the video slice, and the silent calls are
    // counted from it.
    replaced[1].path = folder.bytesOf("sound.ts");
    CTestWebServer server;
    const CVxString playlist = publishSegments(server, replaced, playlistOf("video-5"));
    runOffGuiThread([&] {
        CVxComPtr<IVxVideoFileReader> web = open(webFactory.get(), playlist);
        ASSERT_TRUE(web);
        // A slice that opens but has no video gives a result of its own, unlike the plain failure
        // of one that cannot be decoded.
        EXPECT_EQ(readAt(web.get(), 1500000).result, VxResultInvalidMedia);
        const int frameInterval = 40000;
        // A slice of 1000000 gives 1000000 / 40000 = 25 calls, one for each of the missing frames
        // 25 to 49. The read at 1500000 does not shorten this, although it lies in the middle of
        // the slice.
        const int silentCalls = int(replaced[1].duration / frameInterval);
        for (int i = 0; i < silentCalls; ++i)
            ASSERT_EQ(readNext(web.get()).result, VxResultNoDataYet) << "call " << i;
        const SFrameRead next = readNext(web.get());
        EXPECT_EQ(next.result, VxResultSuccess);
        // Frame 50 opens the third slice at 2000000, so the silent calls neither swallowed a frame
        // nor moved the timeline.
        EXPECT_EQ(next.number, 50);
        EXPECT_EQ(next.time, VxTestFrameTime(sourceVideo(), 50));
    });
}

} // namespace
