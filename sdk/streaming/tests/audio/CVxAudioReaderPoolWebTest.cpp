// The audio source's reader pool over the engine's web reader manager: playlists get the web audio
// reader, plain web addresses the FFmpeg reader over the manager's ranges.
#include "../web/WebTestFixture.h"
#include "AudioReaderTesting.h"
#include "CVxAudioReaderPool_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

extern "C" {
#include <libavutil/error.h>
}

namespace {

// 32 kHz makes every packet of 1024 samples 32 ms long, so that slices cut at whole packets.
constexpr int kRate = 32000;
constexpr std::int64_t kSecond = 1000000;

class AudioReaderPoolWebTest : public WebTest {
protected:
    void SetUp() override
    {
        WebTest::SetUp();
        makeManager();
        tone = audioFile("pool-web-tone.wav", media());
    }

    static STestAudioSpec media() { return audioSpecOf(ETestAudioCodec::PcmS16, "wav", kRate, 2, 3000); }

    // The samples of the buffers from a seek to time on, each checked against the tone.
    struct SRead {
        std::int64_t firstTime = -1;
        std::int64_t samples = 0;
        double largestError = 0.0;
        // Where the last buffer ends, in samples.
        std::int64_t end() const { return firstTime * kRate / kSecond + samples; }
    };
    static SRead readFrom(IVxAudioFileReader* reader, std::int64_t time)
    {
        SRead read;
        if (reader->seek(time, 0) != VxResultSuccess)
            return read;
        for (IVxAudioSamples* out = nullptr; reader->readAudioSamples(&out, 0) == VxResultSuccess;) {
            CVxComPtr<IVxAudioSamples> buffer(out);
            if (read.firstTime < 0)
                read.firstTime = buffer->GetStreamTime();
            read.largestError = std::max(read.largestError, toneErrorOf(buffer.get(), media().tracks[0]));
            read.samples += buffer->GetActualSampleCount();
        }
        return read;
    }

    CVxString tone;
};

TEST_F(AudioReaderPoolWebTest, APlaylistIsReadByAWebReaderThatThePoolKeeps)
{
    CTestWebServer server;
    const std::vector<STestSegment> segments
        = VxWriteTestSegments(tone.toStdString(), folder.bytesOf("seg%d.mka"), kSecond, "matroska");
    ASSERT_EQ(segments.size(), 3u);
    SPlaylist description;
    description.mediaType = "audio";
    description.assetUuid = "pool-sound";
    description.width = 0;
    description.sampleRate = kRate;
    description.channels = 2;
    const CVxString playlist = publishSegments(server, segments, description);

    runOffGuiThread([&] {
        CVxAudioReaderPool pool(manager.get());
        CVxComPtr<IVxAudioFileReader> reader = pool.acquireReader(playlist, nullptr, -1);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->getUserValue(), -1);
        const SRead read = readFrom(reader.get(), 1500000);
        EXPECT_GE(read.firstTime, 0);
        EXPECT_LE(read.firstTime, 1500000);
        EXPECT_EQ(read.end(), kRate * 3);
        EXPECT_LT(read.largestError, 1e-3);
        pool.releaseReader(reader.get());
        EXPECT_EQ(pool.acquireReader(playlist, nullptr, -1).get(), reader.get());
        pool.releaseReader(reader.get());
    });
    EXPECT_GE(server.requestCount("/seg1.mka"), 1);
    EXPECT_GE(server.requestCount("/seg2.mka"), 1);

    // Without a manager nothing can fetch the slices.
    CVxAudioReaderPool withoutManager(nullptr);
    EXPECT_FALSE(withoutManager.acquireReader(playlist, nullptr, -1));
}

// The manager's authorities are trusted beside the system's: the test's own certificate
// authority is known to no one else.
TEST_F(AudioReaderPoolWebTest, WebAddressesAreReadInTheManagersRangesOverItsAuthorities)
{
    const std::string bytes = contentsOfFile(tone.toStdString());
    ASSERT_LT(bytes.size(), 1048576u);
    const std::string wholeSlice = "bytes=0-" + std::to_string(bytes.size() - 1);
    for (const CTestWebServer::ETls tls : { CTestWebServer::ETls::None, CTestWebServer::ETls::Trusted }) {
        CTestWebServer server(tls);
        SCOPED_TRACE(server.url("/tone.wav"));
        server.serve("/tone.wav", bytes);
        const CVxString url = CVxString::fromStdString(server.url("/tone.wav"));
        SRead read;
        runOffGuiThread([&] {
            CVxAudioReaderPool pool(manager.get());
            CVxComPtr<IVxAudioFileReader> reader = pool.acquireReader(url, nullptr, -1);
            ASSERT_TRUE(reader);
            read = readFrom(reader.get(), 0);
            pool.releaseReader(reader.get());
        });
        EXPECT_EQ(read.firstTime, 0);
        EXPECT_EQ(read.end(), kRate * 3);
        EXPECT_LT(read.largestError, 1e-3);
        const std::vector<STestHttpRequest> requests = server.requestsOf("/tone.wav");
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
            [&](const STestHttpRequest& request) { return request.range == wholeSlice; }));
    }
}

TEST_F(AudioReaderPoolWebTest, TheEnginesStopEndsTheOpeningOfAnAddressThatDoesNotAnswer)
{
    CTestWebServer server;
    server.stall("/silent.wav");
    const CVxString url = CVxString::fromStdString(server.url("/silent.wav"));
    std::atomic<bool> finished { false };
    bool opened = true;
    std::thread opening([&] {
        CVxAudioReaderPool pool(manager.get());
        opened = bool(pool.acquireReader(url, nullptr, -1));
        finished.store(true, std::memory_order_release);
    });
    const bool asked = pumpUntil([&] { return server.requestCount("/silent.wav") > 0; });
    manager->setInterruptMode(true);
    const bool ended = pumpUntil([&] { return finished.load(std::memory_order_acquire); });
    opening.join();
    manager->setInterruptMode(false);
    server.releaseStalled();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(opened);
    // Ended by the interruption, not by the network's time-out.
    char exitText[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(AVERROR_EXIT, exitText, sizeof exitText);
    EXPECT_TRUE(hasRecord(exitText));
}

} // namespace
