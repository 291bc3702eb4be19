// Web media on the audio source's path: playlist clips read slice by slice by the web audio reader,
// plain web addresses read in the ranges of the engine's web reader manager, the first slices of
// coming clips fetched ahead, and slices that come late.
#include "AudioSourceTesting.h"

#include "../web/TestWebServer.h"
#include "../web/WebPlaylistTesting.h"
#include "CEnvironmentGuard.h"
#include "CVxSliceFilesWebReader.h"
#include "CVxWebReaderManager.h"
#include "VxStreamingRequestFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// 32 kHz makes every packet of 1024 samples 32 ms long, so that slices cut at whole packets; no
// whole number of the tone's periods fills a few windows, so that samples out of place show.
const STone kTone32 { 32000, 2, 437.0, 3000 };
constexpr std::int64_t kSliceDuration = 1000 * kMillisecond;
constexpr std::int64_t kToneDuration = 3000 * kMillisecond;
// The windows of the whole tone: 3 s at 32 kHz is 93.75 windows.
constexpr int kToneWindows = 94;

class AudioSourceWebTest : public AudioSourceTest {
protected:
    void SetUp() override
    {
        // The engine's web reader manager keeps its slices in the user's cache folder.
        folder.makeFolder("cache");
        environment.set("XDG_CACHE_HOME", folder.bytesOf("cache"));
        AudioSourceTest::SetUp();
        ASSERT_TRUE(server.isListening());
    }
    void TearDown() override
    {
        gate.open();
        AudioSourceTest::TearDown();
    }

    CVxWebReaderManager& web() { return *engine->webReaderManager(); }

    static std::string slicePath(const std::string& asset, int index)
    {
        return "/" + asset + "-" + std::to_string(index) + ".mka";
    }
    // The tone cut into Matroska slices of a second, served with the asset's playlist.
    CVxString publishTone(const std::string& asset)
    {
        const std::vector<STestSegment> segments = VxWriteTestSegments(
            toneFile(kTone32).toStdString(), folder.bytesOf(asset + "-%d.mka"), kSliceDuration, "matroska");
        EXPECT_EQ(segments.size(), 3u);
        STestWebPlaylist playlist;
        playlist.mediaType = "audio";
        playlist.assetUuid = asset;
        playlist.width = 0;
        playlist.sampleRate = kTone32.sampleRate;
        playlist.channels = kTone32.channels;
        return folder.makeFile(asset + ".m3u8", VxPublishTestSegments(server, segments, playlist));
    }
    // The slice's answer waits until the gate opens.
    void holdBackSlice(const std::string& asset, int index)
    {
        gate.close();
        const std::string bytes = folder.contentsOf(asset + "-" + std::to_string(index) + ".mka");
        server.route(slicePath(asset, index), [this, bytes](const STestHttpRequest& request) {
            gate.waitOpen();
            return VxServeTestResource(bytes, request);
        });
    }
    // Stored by the manager before the source asks for it.
    void fetchSlice(const CVxString& playlist, int index)
    {
        const CVxRefPtr<CVxSliceFilesWebReader> slices = web().getSliceFilesWebReader(playlist);
        ASSERT_TRUE(slices);
        slices->postSliceRequest(index, false);
        ASSERT_TRUE(pumpUntil([&] { return slices->hasSliceFile(index); }));
    }

    // A 32 kHz timeline whose one clip plays path over [start, start + duration) from trimIn.
    void registerClip(std::int32_t id, const CVxString& path, std::int64_t start, std::int64_t trimIn,
        std::int64_t duration = kToneDuration)
    {
        CVxEngineTimelineBuilder builder(resolution, { 25, 1 }, 0, kTone32.sampleRate, kTone32.channels, nullptr, 0);
        ASSERT_TRUE(builder.addAudioClip(builder.addAudioTrack(), path, start, start + duration, trimIn,
            trimIn + duration, -1, false, false, nullptr));
        ASSERT_TRUE(engine->registerTimeline(&builder, id));
    }
    void startCompile(std::int32_t id, std::int64_t start, std::int64_t end)
    {
        CVxSettingsMap settings;
        ASSERT_TRUE(
            engine->compileTimeline(id, start, end, folder.pathOf("movie.mp4"), resolution, { 25, 1 }, &settings, 0));
    }
    bool waitForAudioEnd()
    {
        return pumpUntil([&] { return !journal->lines({ "file writer 1005" }).empty(); });
    }
    bool called(const std::string& call) const
    {
        const std::vector<std::string> calls = callback.calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    static double toneAt(int channel, std::int64_t n) { return kTone32.fileSample(channel, n); }
    // The buffers hold the tone sample by sample from sample 0 to its last window's end.
    static void expectTheWholeTone(const std::vector<SKeptAudio>& buffers)
    {
        const SReceivedAudio received = joinedAudio(buffers);
        ASSERT_EQ(received.size(), std::size_t(kToneWindows * kSourceWindow));
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_EQ(mismatchesOf(received.channels[std::size_t(channel)], 0,
                          [channel](std::int64_t n) { return toneAt(channel, n); }),
                "")
                << "channel " << channel;
        }
    }

    CEnvironmentGuard environment;
    CTestWebServer server;
    CTestGate gate;
};

TEST_F(AudioSourceWebTest, APlaylistClipWaitsForASliceThatComesLate)
{
    const CVxString playlist = publishTone("late");
    holdBackSlice("late", 1);
    registerClip(1, playlist, 0, 0);
    startCompile(1, 0, kToneDuration);
    ASSERT_TRUE(pumpUntil([&] { return called("onWaitingStatusChanged audio waiting"); }));
    // Nothing passes the missing slice: the source waits for it.
    const std::vector<SKeptAudio> before = keptBy("file writer");
    EXPECT_TRUE(before.empty() || before.back().streamTime < kSliceDuration);

    gate.open();
    ASSERT_TRUE(waitForAudioEnd());
    engine->stop(0);
    EXPECT_TRUE(pumpUntil([&] { return called("onWaitingStatusChanged audio done"); }));
    expectTheWholeTone(keptBy("file writer"));
    // The slice fetched ahead and the one the reader waited for are one download.
    EXPECT_EQ(server.requestCount(slicePath("late", 1)), 1);
}

TEST_F(AudioSourceWebTest, TheEnginesStopEndsTheWaitForALateSliceAndTheNextRunReadsIt)
{
    const CVxString playlist = publishTone("stopped");
    holdBackSlice("stopped", 1);
    registerClip(4, playlist, 0, 0);
    startCompile(4, 0, kToneDuration);
    ASSERT_TRUE(pumpUntil([&] { return called("onWaitingStatusChanged audio waiting"); }));
    engine->stop(0);
    EXPECT_TRUE(pumpUntil([&] { return called("onWaitingStatusChanged audio done"); }));

    // The reader the stop interrupted went back to the pool and serves the next compile.
    gate.open();
    journal->clear();
    const SReceivedAudio received = joinedAudio(compile(4, kSliceDuration, kToneDuration));
    // 1 s is in window 31.
    const std::int64_t first = 31 * kSourceWindow;
    EXPECT_EQ(received.firstTime, timeOfSample(first, kTone32.sampleRate));
    ASSERT_EQ(received.size(), std::size_t((kToneWindows - 31) * kSourceWindow));
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_EQ(mismatchesOf(received.channels[std::size_t(channel)], first,
                      [channel](std::int64_t n) { return toneAt(channel, n); }),
            "")
            << "channel " << channel;
    }
}

// While the engine stops, every wait for web data ends at once with no data yet. A source that
// plays on meanwhile keeps the clip silent and, once the slice is in, plays it where it belongs.
TEST_F(AudioSourceWebTest, AClipWhoseWaitWasAbandonedIsSilentUntilItsSliceComesAndKeepsItsPlace)
{
    const CVxString playlist = publishTone("abandoned");
    fetchSlice(playlist, 0);
    holdBackSlice("abandoned", 1);
    registerClip(2, playlist, 0, 0);
    journal->setHoldAudioCredits(true);
    // 0.9 s is in window 28, a few windows before the missing slice.
    constexpr int kFirstWindow = 28;
    startCompile(2, 900 * kMillisecond, kToneDuration);
    web().setInterruptMode(true);
    ASSERT_TRUE(waitForKept("file writer", std::size_t(CVxStreamingEngine::kAudioCredit)));
    settleAudioSource();
    const std::size_t held = keptBy("file writer").size();
    EXPECT_EQ(held, std::size_t(CVxStreamingEngine::kAudioCredit));

    web().setInterruptMode(false);
    gate.open();
    journal->setHoldAudioCredits(false);
    for (std::size_t i = 0; i < held; ++i)
        engine->releaseAudioCredit();
    ASSERT_TRUE(waitForAudioEnd());
    engine->stop(0);

    const SReceivedAudio received = joinedAudio(keptBy("file writer"));
    const std::int64_t first = std::int64_t(kFirstWindow) * kSourceWindow;
    EXPECT_EQ(received.firstTime, timeOfSample(first, kTone32.sampleRate));
    ASSERT_EQ(received.size(), std::size_t((kToneWindows - kFirstWindow) * kSourceWindow));
    for (int channel = 0; channel < 2; ++channel) {
        const std::vector<double>& values = received.channels[std::size_t(channel)];
        int silenced = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::int64_t n = first + std::int64_t(i);
            if (values[i] == toneAt(channel, n))
                continue;
            ASSERT_EQ(values[i], 0.0) << "sample " << n << " is neither the file's nor silence";
            ++silenced;
        }
        EXPECT_GE(silenced, kSourceWindow) << "the abandoned wait left no gap";
        // The first windows came from the slice on disk, the last from the late one.
        const std::vector<double> head(values.begin(), values.begin() + kSourceWindow);
        const std::vector<double> tail(values.end() - 4 * kSourceWindow, values.end());
        EXPECT_EQ(mismatchesOf(head, first, [channel](std::int64_t n) { return toneAt(channel, n); }), "");
        EXPECT_EQ(mismatchesOf(tail, first + std::int64_t(values.size() - tail.size()),
                      [channel](std::int64_t n) { return toneAt(channel, n); }),
            "");
    }
}

TEST_F(AudioSourceWebTest, AComingWebClipHasItsFirstSliceFetchedWhenItStartsWithinFiveSeconds)
{
    struct SCase {
        const char* name;
        std::int64_t start;
        std::int64_t trimIn;
        int slice; // -1: none is fetched ahead
    };
    const SCase cases[] = {
        { "two seconds ahead", 2000 * kMillisecond, 0, 0 },
        { "trimmed, two seconds ahead", 2000 * kMillisecond, 1500 * kMillisecond, 1 },
        { "seven seconds ahead", 7000 * kMillisecond, 0, -1 },
    };
    std::int32_t id = 10;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string asset = "ahead-" + std::to_string(++id);
        const CVxString playlist = publishTone(asset);
        registerClip(id, playlist, c.start, c.trimIn, kSliceDuration);
        journal->clear();
        journal->setHoldAudioCredits(true);
        ASSERT_TRUE(engine->playbackTimeline(id, 0, -1, 1, resolution, 0, nullptr, VxPlaybackNoVideo));
        ASSERT_TRUE(waitForKept("output", std::size_t(CVxStreamingEngine::kAudioCredit)));
        settleAudioSource();
        const std::vector<SKeptAudio> kept = keptBy("output");
        // The held credits keep the source in the silence before the clip.
        EXPECT_LT(kept.back().streamTime, c.start);

        int fetched = c.slice;
        if (c.slice >= 0) {
            EXPECT_TRUE(pumpUntil([&] { return server.requestCount(slicePath(asset, c.slice)) > 0; }));
        } else {
            // The manager handles its events in order: once this slice is in, a prefetch the
            // source asked for before would be on its way.
            fetched = 2;
            fetchSlice(playlist, fetched);
            EXPECT_EQ(web().pendingRequestCount(), 0);
        }
        for (int slice = 0; slice < 3; ++slice) {
            if (slice != fetched) {
                EXPECT_EQ(server.requestCount(slicePath(asset, slice)), 0) << "slice " << slice;
            }
        }
        engine->stop(0);
        journal->setHoldAudioCredits(false);
        for (std::size_t i = 0; i < kept.size(); ++i)
            engine->releaseAudioCredit();
    }
}

TEST_F(AudioSourceWebTest, APlainWebAddressPlaysFromTheManagersRanges)
{
    const std::string bytes = contentsOfFile(toneFile(kTone32).toStdString());
    ASSERT_LT(bytes.size(), 1048576u);
    server.serve("/tone.wav", bytes);
    registerClip(3, CVxString::fromStdString(server.url("/tone.wav")), 0, 0);
    startCompile(3, 0, kToneDuration);
    ASSERT_TRUE(waitForAudioEnd());
    engine->stop(0);

    expectTheWholeTone(keptBy("file writer"));
    // The manager asks for its one range whole; FFmpeg's own requests run to the end.
    const std::string wholeSlice = "bytes=0-" + std::to_string(bytes.size() - 1);
    const std::vector<STestHttpRequest> requests = server.requestsOf("/tone.wav");
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
        [&](const STestHttpRequest& request) { return request.range == wholeSlice; }));
}

} // namespace
