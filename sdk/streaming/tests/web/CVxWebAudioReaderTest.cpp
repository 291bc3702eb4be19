/*
 * Reads a tone through the web audio reader, fed by a local test server, and compares it with the
 * reader that opens the source file directly. The fixture writes the source, cuts it into three
 * slices and makes both factories; a test publishes the slices under an asset name of its own and
 * opens the playlist. Seeks that have to wait for a slice run on another thread, because the
 * manager's answers come in while the GUI thread runs.
 */
#include "../audio/AudioReaderTesting.h"
#include "CVxFFmpegAudioReaderFactory.h"
#include "CVxSliceFilesWebReader.h"
#include "VxCreateWebReaderFactories.h"
#include "WebTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

// Three seconds of a 32 kHz tone cut into Matroska slices of about a second; 32 kHz makes every
// packet of 1024 samples exactly 32 ms long, so that the times of both readers are exact.
class CVxWebAudioReaderTest : public WebTest {
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        makeManager();
        // One raw pointer serves both factories in turn, so webFactory has to take over the first
        // result before the second call overwrites it.
        IVxAudioFileReaderFactory* made = nullptr;
        VxCreateWebAudioReaderFactory(manager.get(), &made);
        ASSERT_TRUE(made);
        webFactory.reset(made);
        ASSERT_EQ(CreateFFmpegAudioReaderFactory(nullptr, &made), VxResultSuccess);
        localFactory.reset(made);
        ASSERT_TRUE(VxWriteTestAudioFile(folder.bytesOf("source.wav"), media()));
        segments = VxWriteTestSegments(folder.bytesOf("source.wav"), folder.bytesOf("seg%d.mka"), 1000000, "matroska");
        ASSERT_EQ(segments.size(), 3u);
    }
    // The factories go before the base class tears down, because the web factory was made with the
    // fixture's manager.
    void TearDown() override
    {
        webFactory.reset();
        localFactory.reset();
        WebTest::TearDown();
    }

    static STestAudioSpec media() { return audioSpecOf(ETestAudioCodec::PcmS16, "wav", kRate, 2, 3000); }
    // The rate is a parameter so that a test can announce one that the slices do not have. The
    // segments stay out, as publishSegments gets them separately.
    static SPlaylist playlistOf(const std::string& asset, int sampleRate = kRate)
    {
        SPlaylist playlist;
        playlist.mediaType = "audio";
        playlist.assetUuid = asset;
        playlist.width = 0;
        playlist.sampleRate = sampleRate;
        playlist.channels = 2;
        return playlist;
    }
    // A failed creation is only recorded here and does not end the test, so callers check the
    // pointer before they use it.
    CVxComPtr<IVxAudioFileReader> open(IVxAudioFileReaderFactory* factory, const CVxString& path)
    {
        IVxAudioFileReader* reader = nullptr;
        EXPECT_EQ(factory->createReader(path, nullptr, -1, &reader), VxResultSuccess);
        return CVxComPtr<IVxAudioFileReader>(reader);
    }

    // Channel 0 of the buffers from a seek to time on, and the time of the first.
    struct SSamples {
        VxResult sought = VxResultFailure;
        std::int64_t firstTime = -1;
        std::vector<double> values;
    };
    // Seeks, then reads until the first result that is not success. After a failed seek firstTime
    // stays -1 and values stays empty, so callers look at sought first. An error in mid-stream
    // ends the loop just as the end does and shows only as a lower sample count.
    static SSamples samplesFrom(IVxAudioFileReader* reader, std::int64_t time)
    {
        SSamples read;
        read.sought = reader->seek(time, 0);
        for (IVxAudioSamples* out = nullptr;
             read.sought == VxResultSuccess && reader->readAudioSamples(&out, 0) == 0;) {
            // Takes over the buffer, so that each one is released before the next read.
            CVxComPtr<IVxAudioSamples> samples(out);
            // A negative time means that no buffer has come yet; later buffers leave the first
            // time alone.
            if (read.firstTime < 0)
                read.firstTime = samples->GetStreamTime();
            for (int i = 0; i < samples->GetActualSampleCount(); ++i)
                read.values.push_back(sampleValueOf(samples.get(), 0, i));
        }
        return read;
    }

    static constexpr int kRate = 32000;
    CVxComPtr<IVxAudioFileReaderFactory> webFactory;
    CVxComPtr<IVxAudioFileReaderFactory> localFactory;
    std::vector<STestSegment> segments;
};

TEST_F(CVxWebAudioReaderTest, GivesTheSourcesSamplesAcrossSlices)
{
    CTestWebServer server;
    const CVxString playlist = publishSegments(server, segments, playlistOf("sound-1"));
    runOffGuiThread([&] {
        CVxComPtr<IVxAudioFileReader> web = open(webFactory.get(), playlist);
        CVxComPtr<IVxAudioFileReader> local = open(localFactory.get(), folder.pathOf("source.wav"));
        ASSERT_TRUE(web);
        ASSERT_TRUE(local);
        EXPECT_TRUE(web->hasAudioStream());
        SVxAudioStreamInfo info;
        ASSERT_EQ(web->getAudioStreamInfo(&info), VxResultSuccess);
        EXPECT_EQ(info.sampleRate, kRate);

        // From the start, buffers follow each other without a gap and carry the tone at their times.
        ASSERT_EQ(web->seek(0, 0), VxResultSuccess);
        std::int64_t samples = 0;
        for (IVxAudioSamples* out = nullptr; web->readAudioSamples(&out, 0) == VxResultSuccess;) {
            CVxComPtr<IVxAudioSamples> buffer(out);
            // The expected time is computed from the total count, so rounding cannot add up: after
            // 1024 samples it is 1024 * 1000000 / 32000 = 32000.
            EXPECT_EQ(buffer->GetStreamTime(), samples * 1000000 / kRate) << "after " << samples << " samples";
            EXPECT_LT(toneErrorOf(buffer.get(), media().tracks[0]), 1e-3) << "after " << samples << " samples";
            samples += buffer->GetActualSampleCount();
        }
        EXPECT_EQ(samples, std::int64_t(kRate) * 3);
        IVxAudioSamples* out = nullptr;
        // The loop above ends on any result but success, so one more read tells the end of the
        // stream from a failure.
        EXPECT_EQ(web->readAudioSamples(&out, 0), VxResultEndOfStream);

        // From a seek, both readers give the same samples from the same times on.
        for (std::int64_t time : { std::int64_t(2500000), std::int64_t(1030000), std::int64_t(100000) }) {
            // The times run backwards through the third, second and first slice, so each seek has
            // to leave the slice that the last read ended in.
            const SSamples fromWeb = samplesFrom(web.get(), time);
            const SSamples fromLocal = samplesFrom(local.get(), time);
            ASSERT_EQ(fromWeb.sought, VxResultSuccess) << time;
            ASSERT_EQ(fromLocal.sought, VxResultSuccess) << time;
            EXPECT_LE(fromWeb.firstTime, time);
            EXPECT_LE(fromLocal.firstTime, time);
            // The web reader may start earlier than the local one, and this is its lead in
            // samples: 32000 microseconds give 32000 * 32000 / 1000000 = 1024.
            const std::int64_t skip = (fromLocal.firstTime - fromWeb.firstTime) * kRate / 1000000;
            // These two checks must come before the comparison: a negative skip would start it
            // before the vector's first value, and unequal lengths could take it past the end.
            ASSERT_GE(skip, 0) << time;
            ASSERT_EQ(std::size_t(skip) + fromLocal.values.size(), fromWeb.values.size()) << time;
            EXPECT_TRUE(std::equal(fromLocal.values.begin(), fromLocal.values.end(), fromWeb.values.begin() + skip))
                << time;
        }
    });
}

TEST_F(CVxWebAudioReaderTest, AProbeSeekAsksForNoFurtherSlice)
{
    CTestWebServer server;
    const CVxString playlist = publishSegments(server, segments, playlistOf("sound-2"));
    CVxComPtr<IVxAudioFileReader> web = open(webFactory.get(), playlist);
    ASSERT_TRUE(web);
    IVxAudioSamples* out = nullptr;
    EXPECT_EQ(web->readAudioSamples(&out, 0), VxResultNoDataYet) << "nothing before a seek";

    // The 1 makes this a probe. Time 500000 lies in slice 0, which the seek waits for, so slice 1
    // could only be requested as a prefetch.
    runOffGuiThread([&] { EXPECT_EQ(web->seek(500000, 1), VxResultSuccess); });
    // The manager answers events in order: once this request is answered, a prefetch would be out.
    CVxRefPtr<CVxSliceFilesWebReader> slices = manager->getSliceFilesWebReader(playlist);
    // Slice 0 is on disk by now, so this request gets its answer without another download.
    std::int32_t seen = 0;
    ASSERT_TRUE(slices->postSliceRequest(0, false, &seen));
    ASSERT_TRUE(pumpUntilProgressPast(seen));
    // Both counts matter: a request could be pending without having reached the server yet.
    EXPECT_EQ(manager->pendingRequestCount(), 0);
    EXPECT_EQ(server.requestCount("/seg1.mka"), 0);

    // Time 600000 is still in slice 0, so slice 1 can arrive only because a plain seek, unlike the
    // probe, prefetches.
    runOffGuiThread([&] { EXPECT_EQ(web->seek(600000, 0), VxResultSuccess); });
    EXPECT_TRUE(pumpUntil([&] { return slices->hasSliceFile(1); }));
}

TEST_F(CVxWebAudioReaderTest, SlicesThatDoNotMatchTheAnnouncedFormatFail)
{
    CTestWebServer server;
    // The playlist announces 44100 while the slices hold 32000. Opening still succeeds, as the
    // mismatch shows only when the seek gets a slice to look at.
    const CVxString playlist = publishSegments(server, segments, playlistOf("sound-3", 44100));
    runOffGuiThread([&] {
        CVxComPtr<IVxAudioFileReader> web = open(webFactory.get(), playlist);
        ASSERT_TRUE(web);
        EXPECT_EQ(web->seek(500000, 0), VxResultFailure);
    });
    EXPECT_TRUE(hasRecord("Slice file audio format mismatch: "));
}

TEST_F(CVxWebAudioReaderTest, TheEnginesStopEndsAWaitingRead)
{
    CTestWebServer server;
    const CVxString playlist = publishSegments(server, segments, playlistOf("sound-4"));
    server.stall("/seg1.mka");
    CVxComPtr<IVxAudioFileReader> web = open(webFactory.get(), playlist);
    ASSERT_TRUE(web);
    VxResult result = VxResultSuccess;
    // The seek needs a thread of its own: it blocks on the stalled second slice while this thread
    // pumps the manager's events.
    std::thread reading([&] { result = web->seek(1500000, 0); });
    EXPECT_TRUE(pumpUntil([&] { return server.requestCount("/seg1.mka") == 1; }));
    // The mode must be set before the join, which would otherwise wait for a seek that nothing
    // ends, and it stays set until the thread is done.
    manager->setInterruptMode(true);
    reading.join();
    manager->setInterruptMode(false);
    EXPECT_EQ(result, VxResultNoDataYet);
    server.releaseStalled();
}

} // namespace
