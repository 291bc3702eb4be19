/*
 * Tests the engine that reads audio files on a worker thread and answers with the smallest and
 * largest sample of each point. Requests queue up and are worked off in order; results come back
 * through the event loop on the GUI thread, except when a cached waveform answers inside
 * addRequest. Expected peaks are computed from the same tone formula the test files are written
 * with. The later tests cover failures, refusals, cancelling and shutdown, where the order of
 * pumping and waiting decides what is being tested.
 */
#include "CVxWaveformEngine.h"

#include "CTemporaryFolder.h"
#include "EngineTestFixture.h"
#include "VxTestMedia.h"
#include "WaveformTesting.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One track of a 440 Hz tone; the container name goes with the codec, as in "wav" for PCM and
// "ipod" for AAC.
STestAudioSpec toneOf(ETestAudioCodec codec, const char* container, int sampleRate, int channels, int durationMs)
{
    STestAudioSpec recipe;
    recipe.container = container;
    recipe.tracks = { STestAudioTrack { codec, sampleRate, channels, 440.0 } };
    recipe.durationMs = durationMs;
    return recipe;
}

// The peaks the tone's 16-bit samples give: per point, the smallest and largest from 0.
std::vector<float> expectedPeaks(const STestAudioTrack& tone, int channel, std::int64_t samplesPerPoint,
    std::int64_t firstPoint, std::int64_t points)
{
    std::vector<float> peaks;
    for (std::int64_t point = firstPoint; point < firstPoint + points; ++point) {
        // Starting both at 0 means the smallest never rises above zero and the largest never falls
        // below it, even for a point whose samples all have one sign.
        double smallest = 0.0;
        double largest = 0.0;
        for (std::int64_t i = point * samplesPerPoint; i < (point + 1) * samplesPerPoint; ++i) {
            // Repeats the rounding a sample goes through: scaled by 32767 when written, divided by
            // 32768 when read. A sample of 0.25 becomes 8191.75, is rounded to 8192 and reads back
            // as exactly 0.25.
            const double sample = std::lrint(VxTestToneSample(tone, channel, i) * 32767.0) / 32768.0;
            smallest = std::min(smallest, sample);
            largest = std::max(largest, sample);
        }
        peaks.push_back(float(smallest));
        peaks.push_back(float(largest));
    }
    return peaks;
}

void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance)
{
    // The sizes must agree before the loop indexes both lists; on a mismatch ASSERT_EQ leaves the
    // function.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "value " << i;
}

class WaveformEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        VxSetLogLevel(0);
        waveforms = std::make_unique<CVxWaveformEngine>();
    }
    void TearDown() override
    {
        // The engine goes before the base fixture takes down what it set up, and while the audio
        // files still exist.
        waveforms.reset();
        EngineTest::TearDown();
    }

    CVxString audio(const std::string& name, const STestAudioSpec& recipe)
    {
        EXPECT_TRUE(VxWriteTestAudioFile(folder.bytesOf(name), recipe)) << name;
        return folder.pathOf(name);
    }
    // Results are delivered by the event loop, so waiting must pump it; a plain sleep would never
    // see a call. Returns false if the calls don't come in time.
    bool waitForCalls(const CRecordingWaveformGetter& getter, std::size_t count)
    {
        return pumpUntil([&] { return getter.callCount() >= count; });
    }

    // Declared before the engine, so the folder is destroyed after it.
    CTemporaryFolder folder;
    std::unique_ptr<CVxWaveformEngine> waveforms;
};

} // namespace

TEST_F(WaveformEngineTest, PeaksOfAToneMatchItsSamples)
{
    const STestAudioSpec recipe = toneOf(ETestAudioCodec::PcmS16, "wav", 48000, 2, 1000);
    const CVxString path = audio("tone.wav", recipe);
    const auto getter = CRecordingWaveformGetter::make();
    // A first point of 0 and a count of 0 ask for the whole file.
    const std::int64_t id = waveforms->addRequest(getter.get(), path, 4800, 0, 0);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(waitForCalls(*getter, 1));
    const CRecordingWaveformGetter::SCall call = getter->calls().front();
    ASSERT_TRUE(call.ready);
    EXPECT_EQ(call.requestId, id);
    EXPECT_EQ(call.samplesPerPoint, 4800);
    EXPECT_EQ(call.firstPoint, 0);
    // One second of 48 kHz at 4800 samples per point: 10 points of two values.
    ASSERT_EQ(call.leftPeaks.size(), 20u);
    // The tolerance of 1e-4 is a little over three steps of a 16-bit sample, enough for float
    // rounding but not for a sample counted into the wrong point.
    expectNear(call.leftPeaks, expectedPeaks(recipe.tracks[0], 0, 4800, 0, 10), 1e-4f);
    expectNear(call.rightPeaks, expectedPeaks(recipe.tracks[0], 1, 4800, 0, 10), 1e-4f);
    EXPECT_TRUE(getter->allOnGuiThread());
}

TEST_F(WaveformEngineTest, ChannelsBecomeOneOrTwoLists)
{
    // The level is the typical largest value of a point: a downmix of six channels lowers it, and
    // a lossy coding lets it wander (its first frame rings well above the tone).
    const struct {
        STestAudioSpec recipe;
        const char* name;
        bool stereo;
        float level;
        float tolerance;
    } cases[] = {
        { toneOf(ETestAudioCodec::PcmS16, "wav", 44100, 1, 500), "mono.wav", false, 0.25f, 0.001f },
        { toneOf(ETestAudioCodec::PcmS16, "wav", 44100, 6, 500), "surround.wav", true, 0.25f, 0.1f },
        { toneOf(ETestAudioCodec::Aac, "ipod", 44100, 2, 500), "stereo.m4a", true, 0.25f, 0.03f },
    };
    // One getter serves all three requests. Answers come in the order of the requests, so calls[i]
    // belongs to cases[i].
    const auto getter = CRecordingWaveformGetter::make();
    for (const auto& c : cases)
        waveforms->addRequest(getter.get(), audio(c.name, c.recipe), 2205, 0, 0);
    ASSERT_TRUE(waitForCalls(*getter, std::size(cases)));
    const std::vector<CRecordingWaveformGetter::SCall> calls = getter->calls();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(calls[i].ready);
        // Half a second is 22050 samples, at 2205 a point 10 points or 20 values. A lossy file may
        // decode to somewhat more, hence no exact count.
        EXPECT_GE(calls[i].leftPeaks.size(), 20u);
        // A mono file leaves the right list empty; it does not repeat the left one. Six channels
        // come down to two lists.
        EXPECT_EQ(calls[i].rightPeaks.size(), cases[i].stereo ? calls[i].leftPeaks.size() : 0u);
        std::vector<float> largest;
        // Values come in pairs of smallest and largest, so the odd positions hold the largest
        // ones.
        for (std::size_t value = 1; value < calls[i].leftPeaks.size(); value += 2)
            largest.push_back(calls[i].leftPeaks[value]);
        // Takes the median, so one point that rings too high at the start or is half empty at the
        // end does not move the level. A point of 2205 samples spans 50 ms, or 22 periods of the
        // tone, so each full point reaches the peak.
        std::nth_element(largest.begin(), largest.begin() + largest.size() / 2, largest.end());
        EXPECT_NEAR(largest[largest.size() / 2], cases[i].level, cases[i].tolerance);
    }
}

TEST_F(WaveformEngineTest, APartialRequestGivesThePointsOfTheWholeFile)
{
    const STestAudioSpec recipe = toneOf(ETestAudioCodec::PcmS16, "wav", 48000, 2, 1000);
    const CVxString path = audio("tone.wav", recipe);
    const auto getter = CRecordingWaveformGetter::make();
    // Points 3 to 6 cover samples 14400 to 33599. They must come out as in a run from the start,
    // which shows any error in where reading begins.
    waveforms->addRequest(getter.get(), path, 4800, 3, 4);
    ASSERT_TRUE(waitForCalls(*getter, 1));
    const CRecordingWaveformGetter::SCall call = getter->calls().front();
    ASSERT_TRUE(call.ready);
    EXPECT_EQ(call.firstPoint, 3);
    expectNear(call.leftPeaks, expectedPeaks(recipe.tracks[0], 0, 4800, 3, 4), 1e-4f);
    expectNear(call.rightPeaks, expectedPeaks(recipe.tracks[0], 1, 4800, 3, 4), 1e-4f);
}

TEST_F(WaveformEngineTest, WholeFileWaveformsAreCachedWithinTenSamplesPerPoint)
{
    const CVxString path = audio("tone.wav", toneOf(ETestAudioCodec::PcmS16, "wav", 48000, 2, 500));
    const auto getter = CRecordingWaveformGetter::make();
    // Fills the cache. The answer must have arrived before the next request, or there would be
    // nothing to find.
    waveforms->addRequest(getter.get(), path, 1000, 0, 0);
    ASSERT_TRUE(waitForCalls(*getter, 1));

    // A count of -1 means the whole file just as 0 does, so this request may use the cached
    // waveform.
    const std::int64_t near = waveforms->addRequest(getter.get(), path, 1008, 0, -1);
    // No pumping since the request, so the second call can only have come from inside addRequest.
    // A getter must therefore be ready to be called before it knows the id.
    ASSERT_EQ(getter->callCount(), 2u) << "answered inside addRequest";
    CRecordingWaveformGetter::SCall call = getter->calls().back();
    EXPECT_EQ(call.requestId, near);
    // The answer names the 1008 that was asked for, although its peaks are those computed at 1000.
    EXPECT_EQ(call.samplesPerPoint, 1008);
    EXPECT_EQ(call.leftPeaks, getter->calls().front().leftPeaks);

    waveforms->addRequest(getter.get(), path, 1011, 0, 0);
    // 1011 is 11 away from 1000 and misses the cache, so nothing is answered until the worker has
    // done the file again.
    EXPECT_EQ(getter->callCount(), 2u);
    ASSERT_TRUE(waitForCalls(*getter, 3));
    EXPECT_EQ(getter->calls().back().samplesPerPoint, 1011);
}

// Two results of equivalent requests: the first stays cached and answers for the second.
TEST_F(WaveformEngineTest, AnEquivalentResultIsAnsweredFromTheCachedOne)
{
    const CVxString path = audio("tone.wav", toneOf(ETestAudioCodec::PcmS16, "wav", 48000, 1, 300));
    const auto first = CRecordingWaveformGetter::make();
    const auto second = CRecordingWaveformGetter::make();
    waveforms->addRequest(first.get(), path, 1000, 0, 0);
    // Sent before any pumping, so the first result isn't in the cache yet and this request goes to
    // the worker as well.
    waveforms->addRequest(second.get(), path, 1005, 0, 0);
    ASSERT_TRUE(waitForCalls(*second, 1));
    ASSERT_TRUE(waitForCalls(*first, 1));
    // Here the answer carries the 1000 of the cached entry, not the 1005 asked for, unlike an
    // answer given inside addRequest.
    EXPECT_EQ(second->calls().front().samplesPerPoint, 1000);
    EXPECT_EQ(second->calls().front().leftPeaks, first->calls().front().leftPeaks);
}

// Whatever goes wrong, the getter hears of it: files without a whole point of sound, damaged or
// missing files, requests past the end.
TEST_F(WaveformEngineTest, FailuresAreAnsweredWithAFailureNotice)
{
    const CVxString tone = audio("short.wav", toneOf(ETestAudioCodec::PcmS16, "wav", 48000, 2, 100));
    const CVxString truncated = audio("truncated.m4a", toneOf(ETestAudioCodec::Aac, "ipod", 44100, 2, 500));
    {
        std::ifstream in(folder.bytesOf("truncated.m4a"), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file is closed before it is opened again for writing, as the next statement empties
        // it and puts back only its first 600 bytes.
        in.close();
        std::ofstream(folder.bytesOf("truncated.m4a"), std::ios::binary | std::ios::trunc) << bytes.substr(0, 600);
    }
    // No audio is asked for in this recipe, which gives a readable file without sound.
    STestVideoSpec silent;
    silent.frameCount = 3;
    ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("silent.mp4"), silent));
    // The tone has 4800 samples: none of the 10000-sample points fits, and at 1000 there are only
    // points 0 to 3. In the third case the first sample would be 2^40 * 2^30 = 2^70, beyond 64
    // bits, so the position can't simply be multiplied out.
    const struct {
        CVxString path;
        std::int64_t samplesPerPoint;
        std::int64_t firstPoint;
        std::int64_t pointCount;
    } cases[] = {
        { tone, 10000, 0, 0 }, // less than one point
        { tone, 1000, 100, 2 }, // past the end
        { tone, std::int64_t(1) << 40, 1 << 30, 1 }, // far past the end
        { truncated, 1000, 0, 0 },
        { folder.makeFile("noise.wav", std::string(3000, '\x33')), 1000, 0, 0 },
        { folder.pathOf("missing.wav"), 1000, 0, 0 },
        { folder.pathOf("silent.mp4"), 1000, 0, 0 },
    };
    const auto getter = CRecordingWaveformGetter::make();
    // Failures are matched by id as well as by position, so a notice sent for the wrong request is
    // found.
    std::vector<std::int64_t> ids;
    for (const auto& c : cases)
        ids.push_back(waveforms->addRequest(getter.get(), c.path, c.samplesPerPoint, c.firstPoint, c.pointCount));
    ASSERT_TRUE(waitForCalls(*getter, std::size(cases)));
    const std::vector<CRecordingWaveformGetter::SCall> calls = getter->calls();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_FALSE(calls[i].ready) << i;
        EXPECT_EQ(calls[i].requestId, ids[i]) << i;
        EXPECT_EQ(calls[i].samplesPerPoint, cases[i].samplesPerPoint) << i;
    }
}

TEST_F(WaveformEngineTest, RefusedRequestsCostNoId)
{
    const auto getter = CRecordingWaveformGetter::make();
    const CVxString path = folder.pathOf("any.wav");
    // A missing getter, an empty path, zero samples per point and a negative first point are each
    // refused with 0.
    EXPECT_EQ(waveforms->addRequest(nullptr, path, 1000, 0, 0), 0);
    EXPECT_EQ(waveforms->addRequest(getter.get(), CVxString(), 1000, 0, 0), 0);
    EXPECT_EQ(waveforms->addRequest(getter.get(), path, 0, 0, 0), 0);
    EXPECT_EQ(waveforms->addRequest(getter.get(), path, 1000, -1, 0), 0);
    // The first accepted request gets id 1, so the four refusals before it used up none. The file
    // doesn't exist, yet the request is accepted: that failure is found later, by the worker.
    EXPECT_EQ(waveforms->addRequest(getter.get(), path, 1000, 0, 0), 1);
}

namespace {

// A file the worker cannot open until the test lets it (a named pipe whose writing end opens only
// while a reader waits there), so that the worker stays in one request as long as the test needs.
class CWorkerGate {
public:
    explicit CWorkerGate(std::string path)
        : m_path(std::move(path))
    {
        EXPECT_EQ(mkfifo(m_path.c_str(), 0600), 0);
    }
    // Opens the gate even when an ASSERT leaves the test early. The gate is local to the test
    // body, so this happens before TearDown destroys an engine whose worker may still be waiting
    // at the pipe.
    ~CWorkerGate() { open(); }
    CWorkerGate(const CWorkerGate&) = delete;
    CWorkerGate& operator=(const CWorkerGate&) = delete;

    // Once the worker waits at the gate, ends the file there: its request fails.
    void open()
    {
        // Only the first call does anything, so a test may open the gate itself and the destructor
        // then finds it done.
        if (std::exchange(m_opened, true))
            return;
        const QDeadlineTimer deadline(kBoundedWaitMs);
        int writer = -1;
        // Opening a pipe for writing with O_NONBLOCK fails as long as nobody has it open for
        // reading, so the loop retries until the worker is there. A blocking open would hang for
        // good if the worker never came.
        while ((writer = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GE(writer, 0) << "the worker never came to the gate";
        // Closing without writing a byte gives the reader the end of the file at once, which lets
        // the worker go on.
        if (writer >= 0)
            close(writer);
    }

private:
    const std::string m_path;
    bool m_opened = false;
};

} // namespace

// Cancels from another thread, of one request, of an unknown one and of all, while the worker is
// held in a request, with one result waiting for delivery and others pending; the worker answers
// in order, so once a later request is heard, the cancelled ones are over.
TEST_F(WaveformEngineTest, CancelledRequestsAreNeverAnswered)
{
    const CVxString path = audio("tone.wav", toneOf(ETestAudioCodec::PcmS16, "wav", 48000, 2, 2000));
    CWorkerGate gate(folder.bytesOf("gate.wav"));
    const auto cancelled = CRecordingWaveformGetter::make();
    const auto sentinel = CRecordingWaveformGetter::make();
    waveforms->addRequest(cancelled.get(), path, 480, 0, 0);
    waveforms->addRequest(cancelled.get(), folder.pathOf("gate.wav"), 4800, 0, 0);
    // The worker has taken the request at the gate, so the first one waits for delivery: the
    // events that would deliver it run only in the pump at the end.
    const QDeadlineTimer deadline(kBoundedWaitMs);
    // A request stops being pending when the worker takes it, so zero means the worker has reached
    // the gate. The loop sleeps and does not pump, since pumping would deliver the first result
    // before it can be cancelled.
    while (waveforms->pendingRequestCount() > 0 && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(waveforms->pendingRequestCount(), 0);

    const std::int64_t one = waveforms->addRequest(cancelled.get(), path, 4800, 0, 0);
    // The cancel runs on another thread, but join makes it finish before the count is checked.
    std::thread([&] { waveforms->cancelRequest(one); }).join();
    EXPECT_EQ(waveforms->pendingRequestCount(), 0);
    for (int i = 0; i < 4; ++i)
        waveforms->addRequest(cancelled.get(), path, 100 + i, 0, 0);
    // The requests made since then have ids just above this one, so one + 100 belongs to nobody,
    // and all four must stay pending.
    std::thread([&] { waveforms->cancelRequest(one + 100); }).join();
    EXPECT_EQ(waveforms->pendingRequestCount(), 4);
    // Id 0 cancels everything: the four pending requests, the one held at the gate and the
    // finished result not yet delivered.
    std::thread([&] { waveforms->cancelRequest(0); }).join();
    EXPECT_EQ(waveforms->pendingRequestCount(), 0);

    // The worker must be let go before the sentinel is waited for, as it can't reach a later
    // request while held at the gate.
    gate.open();
    waveforms->addRequest(sentinel.get(), path, 4800, 0, 0);
    ASSERT_TRUE(waitForCalls(*sentinel, 1));
    EXPECT_TRUE(sentinel->calls().front().ready);
    // One more round of events, so that a cancelled answer still queued would be delivered and
    // counted.
    pump();
    EXPECT_EQ(cancelled->callCount(), 0u);
}

TEST_F(WaveformEngineTest, DestroyingTheEngineAbandonsItsWorkAndCallsNoOne)
{
    const CVxString path = audio("long.wav", toneOf(ETestAudioCodec::PcmS16, "wav", 48000, 2, 10000));
    const auto getter = CRecordingWaveformGetter::make();
    // Ten seconds at 10 samples a point make 48000 points, enough work that the engine is likely
    // to be destroyed in the middle of it, with the second request still behind.
    waveforms->addRequest(getter.get(), path, 10, 0, 0);
    waveforms->addRequest(getter.get(), path, 20, 0, 0);
    // Destroyed before any pumping; the pump after it would run a delivery left in the event queue
    // and so show a call made for an engine already gone.
    waveforms.reset();
    pump();
    EXPECT_EQ(getter->callCount(), 0u);
}
