#include "CVxStreamingAudioOutput.h"

#include "CVxAudioOutputDeviceInfo_p.h"
#include "CVxAudioOutputFactory_p.h"
#include "CVxTimedAudioDevice.h"
#include "CVxWakeUpProbe.h"
#include "CVxWatchedRecord.h"
#include "VxAudioTesting.h"
#include "VxBoundedWait.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

// The audio output over the null device, which plays in real time. Times are measured on the
// monotonic clock against the start of the playback's clock: when a period starts to sound follows
// from when its buffer was queued. Lower bounds are tight; upper bounds leave room for a busy machine,
// and beyond it for the stalls that the wake-up probe saw.

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kBlockFrames = 1024;
constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
// 40 ms at 44.1 kHz.
constexpr int kPeriodFrames = 1764;
constexpr std::size_t kPeriodBytes = kPeriodFrames * 4;
// A period that is held back to its time starts sounding up to one device buffer early, as the
// buffer that plays meanwhile counts whole, and late by however late the audio thread wakes.
constexpr double kEarlyMs = 42;
constexpr double kLateMs = 40;

// Everything the audio output tells its owner, with the time of its start notice.
class CRecordingAudioOwner : public IVxStreamingAudioOutputOwner {
public:
    struct SLevels {
        float left;
        float right;
        std::int64_t time;
    };
    struct SRecord {
        int started = 0;
        Clock::time_point startedAt;
        std::vector<std::int64_t> offsets;
        std::vector<std::int64_t> delays;
        std::vector<std::int64_t> positions;
        std::vector<SLevels> levels;
        std::vector<CVxComPtr<IVxAudioSamples>> played;
        int credits = 0;
        int ended = 0;
        Clock::time_point endedAt;
    };

    void onAudioStarted() override
    {
        change([](SRecord& r) {
            ++r.started;
            r.startedAt = Clock::now();
        });
    }
    void raiseClockOffset(std::int64_t ms) override
    {
        change([ms](SRecord& r) { r.offsets.push_back(ms); });
    }
    void reportAudioDelay(std::int64_t ms) override
    {
        change([ms](SRecord& r) { r.delays.push_back(ms); });
    }
    void reportAudioPosition(std::int64_t t) override
    {
        change([t](SRecord& r) { r.positions.push_back(t); });
    }
    void reportAudioLevels(float left, float right, std::int64_t t) override
    {
        change([=](SRecord& r) { r.levels.push_back({ left, right, t }); });
    }
    void reportAudioSamplesPlayed(IVxAudioSamples* samples) override
    {
        samples->AddRef();
        change([samples](SRecord& r) { r.played.emplace_back(samples); });
    }
    void requestAudioSamples() override
    {
        change([](SRecord& r) { ++r.credits; });
    }
    void onAudioEnded() override
    {
        change([](SRecord& r) {
            ++r.ended;
            r.endedAt = Clock::now();
        });
    }

    SRecord record() const { return m_record.snapshot(); }
    bool waitUntil(const std::function<bool(const SRecord&)>& done) const { return m_record.waitUntil(done); }

private:
    template <typename Change> void change(Change apply) { m_record.change(apply); }

    CVxWatchedRecord<SRecord> m_record;
};

// A packed block whose left and right samples are value(frame of the stream) and -value.
CVxComPtr<IVxAudioSamples> makeBlock(
    int firstFrame, const std::function<std::int16_t(int)>& value, int rate = 44100, int channels = 2)
{
    CVxComPtr<IVxAudioSamples> samples = allocateSamples(VxSampleFormatS16, rate, kBlockFrames, channels);
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    auto* data = reinterpret_cast<std::int16_t*>(planes.planes[0]);
    for (int i = 0; i < kBlockFrames; ++i) {
        for (int c = 0; c < channels; ++c)
            data[i * channels + c] = std::int16_t(c == 0 ? value(firstFrame + i) : -value(firstFrame + i));
    }
    samples->SetActualSampleCount(kBlockFrames);
    return samples;
}

std::int16_t frameNumber(int frame)
{
    return std::int16_t(frame % 30000 + 1);
}

std::int16_t loud(int)
{
    return 1000;
}

class CVxStreamingAudioOutputTest : public ::testing::Test {
protected:
    void TearDown() override { output.reset(); }

    // A new output over a new device, with a new owner.
    void makeOutput(bool withDevice = true, bool refuseOpen = false)
    {
        output.reset();
        device = std::make_unique<CVxTimedAudioDevice>();
        device->refuseOpen = refuseOpen;
        owner = std::make_unique<CRecordingAudioOwner>();
        pushed = 0;
        CVxRefPtr<CVxAbstractAudioOutputDeviceInfo> description;
        if (withDevice)
            description.reset(new CVxAudioOutputDeviceInfo(CVxNullAudioSink::caps()));
        CVxComPtr<IVxAudioOutputFactory> factory(new CVxAudioOutputFactory(device->opener()));
        output = std::make_unique<CVxStreamingAudioOutput>(owner.get(), description, factory);
        output->start(CVxThread::TimeCriticalPriority);
    }
    void startAt(std::int64_t startTime, int rate = 44100, CVxPlaybackTimeMap* map = nullptr)
    {
        clockStart = Clock::time_point(std::chrono::nanoseconds(clock.start()));
        output->startPlayback(startTime, rate, clock, map);
    }
    // count blocks from the stream's frame `first` on, timed from `startTime`.
    void push(int count, int first, const std::function<std::int16_t(int)>& value, std::int64_t startTime = 0,
        int rate = 44100)
    {
        for (int i = 0; i < count; ++i) {
            const int frame = first + i * kBlockFrames;
            const std::int64_t offset = (std::int64_t(frame) * kMicrosecondsPerSecond + rate / 2) / rate;
            CVxComPtr<IVxAudioSamples> block = makeBlock(frame, value, rate);
            output->pushAudioSamples(block.get(), startTime + offset);
            pushedBlocks.push_back(std::move(block));
            ++pushed;
        }
    }
    double msOnClock(Clock::time_point at) const
    {
        return std::chrono::duration<double, std::milli>(at - clockStart).count();
    }
    bool waitForSound()
    {
        return device->waitUntil(
            [](const CVxTimedAudioDevice& d) { return bool(d.firstSoundAfter()); }, milliseconds(kBoundedWaitMs));
    }
    // What the test waits for is the clock itself: a block made late.
    void waitForClock(int ms) const { std::this_thread::sleep_until(clockStart + milliseconds(ms)); }
    // The buffers that carried sound, in order.
    std::vector<CVxTimedAudioDevice::SBuffer> soundBuffers() const
    {
        std::vector<CVxTimedAudioDevice::SBuffer> sounding;
        for (const CVxTimedAudioDevice::SBuffer& buffer : device->buffers()) {
            if (std::any_of(buffer.bytes.begin(), buffer.bytes.end(), [](unsigned char b) { return b != 0; }))
                sounding.push_back(buffer);
        }
        return sounding;
    }

    // Lateness that the audio thread may be excused.
    double lateLimitMs() const { return kLateMs + probe.longestMs(); }

    const CVxWakeUpProbe probe;
    CVxElapsedTimer clock;
    Clock::time_point clockStart;
    int pushed = 0;
    std::vector<CVxComPtr<IVxAudioSamples>> pushedBlocks;
    // The output goes first: it uses the device and the owner.
    std::unique_ptr<CVxTimedAudioDevice> device;
    std::unique_ptr<CRecordingAudioOwner> owner;
    std::unique_ptr<CVxStreamingAudioOutput> output;
};

} // namespace

TEST_F(CVxStreamingAudioOutputTest, WithoutADeviceDescriptionEveryBlockComesBackAtOnce)
{
    makeOutput(false);
    EXPECT_FALSE(output->hasDevice());
    startAt(0);
    push(3, 0, loud);
    output->stopPlayback();
    EXPECT_EQ(owner->record().credits, 3);
    EXPECT_EQ(device->openCount(), 0);
}

TEST_F(CVxStreamingAudioOutputTest, BlocksOutsideAPlaybackOrUnlikeTheDeviceComeBackUnplayed)
{
    makeOutput();
    ASSERT_EQ(output->deviceResolution().sampleRate, 44100);
    ASSERT_EQ(output->deviceResolution().sampleFormat, VxSampleFormatS16);
    ASSERT_EQ(output->deviceResolution().channelCount, 2);
    push(2, 0, loud);
    EXPECT_EQ(owner->record().credits, 2);

    startAt(0);
    // One channel where the device takes two would be read past its end.
    output->pushAudioSamples(makeBlock(0, loud, 44100, 1).get(), 0);
    output->pushAudioSamples(allocateSamples(VxSampleFormatFloat, 44100, kBlockFrames, 2).get(), 0);
    output->pushAudioSamples(allocateSamples(VxSampleFormatS16Planar, 44100, kBlockFrames, 2).get(), 0);
    CVxComPtr<IVxAudioSamples> empty = allocateSamples(VxSampleFormatS16, 44100, kBlockFrames, 2);
    output->pushAudioSamples(empty.get(), 0);
    output->pushAudioSamples(nullptr, 0);
    EXPECT_EQ(owner->record().credits, 6);
    output->stopPlayback();
    EXPECT_EQ(owner->record().credits, 6);
    EXPECT_TRUE(soundBuffers().empty());
}

TEST_F(CVxStreamingAudioOutputTest, CutsBlocksIntoDevicePeriodsInOrder)
{
    makeOutput();
    startAt(0);
    output->enableSync(0);
    push(8, 0, frameNumber);
    ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.positions.size() >= 4; }));
    // Four whole periods out of eight blocks; the rest waits for more.
    ASSERT_TRUE(owner->waitUntil([this](const CRecordingAudioOwner::SRecord& r) { return r.credits == pushed; }));
    const CRecordingAudioOwner::SRecord record = owner->record();
    EXPECT_EQ(record.positions, (std::vector<std::int64_t> { 0, 40000, 80000, 120000 }));
    EXPECT_EQ(record.started, 1);
    EXPECT_TRUE(record.delays.empty());

    // One period per device buffer: the first takes one whole block and 740 frames of the next, whose
    // last 284 frames open the second.
    const std::vector<CVxTimedAudioDevice::SBuffer> sounding = soundBuffers();
    ASSERT_EQ(sounding.size(), 4u);
    std::vector<std::int16_t> played;
    for (const CVxTimedAudioDevice::SBuffer& buffer : sounding) {
        EXPECT_EQ(buffer.bytes.size(), kPeriodBytes);
        const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.bytes.data());
        played.insert(played.end(), samples, samples + buffer.bytes.size() / 2);
    }
    for (int frame = 0; frame < 4 * kPeriodFrames; ++frame) {
        ASSERT_EQ(played[std::size_t(2 * frame)], frameNumber(frame)) << frame;
        ASSERT_EQ(played[std::size_t(2 * frame + 1)], -frameNumber(frame)) << frame;
    }
    output->stopPlayback();
    EXPECT_EQ(owner->record().credits, pushed);
}

TEST_F(CVxStreamingAudioOutputTest, EachPlayedPeriodReportsItsLevelsAndTheBlocksThatEndedInIt)
{
    makeOutput();
    startAt(0);
    output->enableSync(0);
    // Each block louder than the one before: 1000 for the first, 2000 for the second, ...
    push(8, 0, [](int frame) { return std::int16_t(1000 * (frame / kBlockFrames + 1)); });
    ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.levels.size() >= 4; }));
    output->stopPlayback();
    const CRecordingAudioOwner::SRecord record = owner->record();

    // A period's peak is that of the last block it reaches into, on both sides (right is -left).
    const std::int16_t peaks[] = { 2000, 4000, 6000, 7000 };
    ASSERT_EQ(record.levels.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const float dB = float(20.0 * std::log10(peaks[k] / 32767.0));
        EXPECT_NEAR(record.levels[k].left, dB, 0.01);
        EXPECT_NEAR(record.levels[k].right, dB, 0.01);
        EXPECT_EQ(record.levels[k].time, record.positions[k]);
    }
    // Periods of 1764 frames end within blocks 1, 3, 5 and 6: blocks 0 to 5 played to their last
    // frame, in order; the stop dropped the others unplayed.
    ASSERT_EQ(record.played.size(), 6u);
    for (std::size_t i = 0; i < record.played.size(); ++i)
        EXPECT_EQ(record.played[i].get(), pushedBlocks[i].get()) << i;
    EXPECT_EQ(record.credits, pushed);
}

TEST_F(CVxStreamingAudioOutputTest, HoldsTheFirstPeriodBackUntilVideoIsReadyAndItsTimeComes)
{
    // Stream time 0-10 s plays at 5-15 s: the first period's time counts from the mapped start.
    const CVxRefPtr<CVxPlaybackTimeMap> shifted(new CVxPlaybackTimeMap(
        { { 0, 10 * kMicrosecondsPerSecond, 0, 5 * kMicrosecondsPerSecond, 15 * kMicrosecondsPerSecond } }));
    for (CVxPlaybackTimeMap* map : { static_cast<CVxPlaybackTimeMap*>(nullptr), shifted.get() }) {
        SCOPED_TRACE(map ? "time map" : "no time map");
        makeOutput();
        startAt(0, 44100, map);
        push(12, 0, loud);
        // The period is ready, the device plays silence, and nothing sounds until video says so.
        ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.started == 1; }));
        ASSERT_TRUE(device->waitUntil(
            [](const CVxTimedAudioDevice& d) { return d.buffers().size() >= 3; }, milliseconds(kBoundedWaitMs)));
        EXPECT_FALSE(device->firstSoundAfter());
        EXPECT_TRUE(owner->record().positions.empty());
        ASSERT_LT(msOnClock(Clock::now()), 250) << "too slow to see the first period held back";

        output->enableSync(0);
        ASSERT_TRUE(waitForSound());
        // Its time: the start, 0 ms of stream in, plus the lead of 300 ms.
        const double at = msOnClock(*device->firstSoundAfter());
        EXPECT_GE(at, 300 - kEarlyMs);
        EXPECT_LE(at, 300 + lateLimitMs());
        EXPECT_TRUE(owner->record().delays.empty());
        output->stopPlayback();
        EXPECT_EQ(owner->record().credits, pushed);
    }
}

TEST_F(CVxStreamingAudioOutputTest, AFastStartMovesTheFirstPeriodAndIsNeverADelay)
{
    // The second period is due at 40 ms. A sound thread held up past that makes it a real delay, and
    // a loaded machine can hold it up without the probe's thread noticing: a round with a delay runs
    // again, so only a start that is a delay in every round fails.
    constexpr double kSecondPeriodMs = 40;
    constexpr int kRounds = 20;
    bool shown = false;
    for (int round = 0; round < kRounds && !shown; ++round) {
        SCOPED_TRACE(round);
        makeOutput();
        const CVxWakeUpProbe roundProbe;
        startAt(0);
        waitForClock(20);
        // The first period's time, 0 ms, has passed: played at once, and not counted as late.
        output->setLead(0);
        output->enableSync(0);
        push(6, 0, loud);
        ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.positions.size() >= 3; }));
        ASSERT_TRUE(device->firstSoundAfter());
        const double at = msOnClock(*device->firstSoundAfter());
        const CRecordingAudioOwner::SRecord record = owner->record();
        shown = record.delays.empty();
        if (!shown)
            continue;
        EXPECT_GE(at, 20);
        EXPECT_LE(at, 20 + kSecondPeriodMs + kLateMs + roundProbe.longestMs());
        EXPECT_TRUE(record.offsets.empty());
    }
    EXPECT_TRUE(shown) << "the fast start was a delay in every round";
}

TEST_F(CVxStreamingAudioOutputTest, FallingBehindRaisesTheLeadAndReAlignsWithSilence)
{
    makeOutput();
    startAt(0);
    output->enableSync(0);
    push(6, 0, frameNumber);
    ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.positions.size() == 3; }));
    // Starved: the fourth period, due at 300 + 120 ms, is completed well after that.
    waitForClock(600);
    push(2, 6 * kBlockFrames, frameNumber);
    ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.positions.size() == 4; }));

    const CRecordingAudioOwner::SRecord record = owner->record();
    ASSERT_EQ(record.delays.size(), 1u);
    EXPECT_GE(record.delays[0], 600 - 420);
    // The lead grows by the delay and 50 ms more, and video is told the new one.
    EXPECT_EQ(record.offsets, (std::vector<std::int64_t> { 300 + record.delays[0] + 50 }));
    const std::vector<CVxTimedAudioDevice::SBuffer> sounding = soundBuffers();
    ASSERT_EQ(sounding.size(), 4u);
    const double at = msOnClock(sounding[3].soundsAt);
    const double due = 120.0 + double(record.offsets[0]);
    EXPECT_GE(at, due - kEarlyMs);
    EXPECT_LE(at, due + lateLimitMs());
    const auto* samples = reinterpret_cast<const std::int16_t*>(sounding[3].bytes.data());
    EXPECT_EQ(samples[0], frameNumber(3 * kPeriodFrames));
}

TEST_F(CVxStreamingAudioOutputTest, ASampleRateChangeReopensTheDevice)
{
    makeOutput();
    int opens = 0;
    for (const int rate : { 44100, 48000, 48000 }) {
        SCOPED_TRACE(rate);
        startAt(0, rate);
        output->enableSync(0);
        push(4, 0, loud, 0, rate);
        // The sound of the previous opening must not count for this one.
        ++opens;
        ASSERT_TRUE(device->waitUntil(
            [opens](const CVxTimedAudioDevice& d) { return d.openCount() == opens && d.firstSoundAfter(); },
            milliseconds(kBoundedWaitMs)));
        output->stopPlayback();
        EXPECT_EQ(owner->record().credits, pushed);
    }
    // A stop closes the device, so that even the same rate opens it again.
    const std::vector<SVxAudioSinkFormat> formats = device->openedFormats();
    ASSERT_EQ(formats.size(), 3u);
    EXPECT_EQ(formats[0].sampleRate, 44100);
    EXPECT_EQ(formats[1].sampleRate, 48000);
    EXPECT_EQ(formats[2].sampleRate, 48000);
    // At 48 kHz a period is 1920 frames.
    EXPECT_EQ(soundBuffers().back().bytes.size(), 1920u * 4);
}

TEST_F(CVxStreamingAudioOutputTest, TwoFailedOpensReleaseTheVideoAndDropTheSoundUntilTheNextPlayback)
{
    makeOutput(true, true);
    startAt(0);
    push(3, 0, loud);
    ASSERT_TRUE(owner->waitUntil(
        [this](const CRecordingAudioOwner::SRecord& r) { return r.started == 1 && r.credits == pushed; }));
    push(2, 3 * kBlockFrames, loud);
    ASSERT_TRUE(owner->waitUntil([this](const CRecordingAudioOwner::SRecord& r) { return r.credits == pushed; }));
    EXPECT_EQ(device->openCount(), 2);

    output->stopPlayback();
    device->refuseOpen = false;
    startAt(0);
    output->enableSync(0);
    push(4, 0, loud);
    ASSERT_TRUE(waitForSound());
    EXPECT_EQ(device->openCount(), 3);
    EXPECT_EQ(owner->record().started, 2);
}

TEST_F(CVxStreamingAudioOutputTest, AStopGivesBackTheCreditOfEveryBlockStillHeld)
{
    // At half speed a block fills two re-timed blocks and a part of a third, which holds a credit.
    const CVxRefPtr<CVxPlaybackTimeMap> slowed(
        new CVxPlaybackTimeMap({ { 0, 10 * kMicrosecondsPerSecond, 0, 0, 20 * kMicrosecondsPerSecond } }));
    for (CVxPlaybackTimeMap* map : { static_cast<CVxPlaybackTimeMap*>(nullptr), slowed.get() }) {
        SCOPED_TRACE(map ? "time map" : "no time map");
        makeOutput();
        startAt(0, 44100, map);
        push(25, 0, loud);
        ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.started == 1; }));
        output->stopPlayback();
        EXPECT_EQ(owner->record().credits, pushed);
        // Stopped, and stopping again changes nothing.
        output->stopPlayback();
        push(1, 0, loud);
        EXPECT_EQ(owner->record().credits, pushed);
    }
}

TEST_F(CVxStreamingAudioOutputTest, ATimeMapStretchesThePlayedSound)
{
    // Half speed: every block plays twice as many frames.
    const CVxRefPtr<CVxPlaybackTimeMap> slowed(
        new CVxPlaybackTimeMap({ { 0, 10 * kMicrosecondsPerSecond, 0, 0, 20 * kMicrosecondsPerSecond } }));
    makeOutput();
    startAt(0, 44100, slowed.get());
    output->enableSync(0);
    push(8, 0, loud);
    // 8192 frames become about 16384, of which the whole re-timed blocks make at least seven periods
    // where the blocks alone make four.
    ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.positions.size() >= 7; }));
    const std::vector<std::int64_t> positions = owner->record().positions;
    for (std::size_t i = 0; i < positions.size(); ++i)
        EXPECT_EQ(positions[i], std::int64_t(i) * 40000) << i;
    output->stopPlayback();
    EXPECT_EQ(owner->record().credits, pushed);
}

TEST_F(CVxStreamingAudioOutputTest, AnEndedPlaybackSoundsToItsLastFrameBeforeTheOwnerHearsOfTheEnd)
{
    // Three blocks are a period and a part of one; at half speed, what the resampler still holds
    // ends the sound too.
    const CVxRefPtr<CVxPlaybackTimeMap> slowed(
        new CVxPlaybackTimeMap({ { 0, 10 * kMicrosecondsPerSecond, 0, 0, 20 * kMicrosecondsPerSecond } }));
    struct SCase {
        CVxPlaybackTimeMap* map;
        int soundingFrames;
        int tolerance;
    };
    const SCase cases[] = { { nullptr, 3 * kBlockFrames, 0 }, { slowed.get(), 6 * kBlockFrames, 4 } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.map ? "time map" : "no time map");
        makeOutput();
        startAt(0, 44100, c.map);
        output->enableSync(0);
        push(3, 0, loud);
        output->endPlayback();
        ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.ended == 1; }));
        const CRecordingAudioOwner::SRecord record = owner->record();
        EXPECT_EQ(record.credits, pushed);
        if (!c.map) {
            EXPECT_EQ(record.played.size(), 3u);
        }

        const std::vector<unsigned char> stream = device->stream();
        int sounding = 0;
        for (std::size_t frame = 0; frame + 4 <= stream.size(); frame += 4)
            sounding += std::any_of(stream.begin() + std::ptrdiff_t(frame), stream.begin() + std::ptrdiff_t(frame) + 4,
                [](unsigned char b) { return b != 0; });
        EXPECT_NEAR(sounding, c.soundingFrames, c.tolerance);
        const std::vector<CVxTimedAudioDevice::SBuffer> sound = soundBuffers();
        ASSERT_FALSE(sound.empty());
        const Clock::time_point soundEnds = sound.back().soundsAt
            + std::chrono::microseconds(std::int64_t(sound.back().bytes.size()) / 4 * kMicrosecondsPerSecond / 44100);
        EXPECT_GE(record.endedAt, soundEnds - milliseconds(1));
        output->stopPlayback();
        EXPECT_EQ(owner->record().ended, 1);
    }
}

TEST_F(CVxStreamingAudioOutputTest, TheEndComesAlsoWhenNothingCanSound)
{
    struct SCase {
        const char* name;
        bool withDevice;
        bool refuseOpen;
    };
    const SCase cases[] = { { "no device description", false, false }, { "a device that does not open", true, true } };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        makeOutput(c.withDevice, c.refuseOpen);
        startAt(0);
        output->enableSync(0);
        push(3, 0, loud);
        output->endPlayback();
        ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.ended == 1; }));
        EXPECT_EQ(owner->record().credits, pushed);
        EXPECT_FALSE(device->firstSoundAfter());
    }
}

TEST_F(CVxStreamingAudioOutputTest, ShuttingDownDuringPlaybackGivesBackEveryCredit)
{
    makeOutput();
    startAt(0);
    push(10, 0, loud);
    ASSERT_TRUE(owner->waitUntil([](const CRecordingAudioOwner::SRecord& r) { return r.started == 1; }));
    output->shutDown();
    output->wait(CVxThread::WaitForever);
    EXPECT_EQ(owner->record().credits, pushed);
}
