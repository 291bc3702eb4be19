#include "CVxStreamingOutput.h"

#include "CBareVideoFrame.h"
#include "CVxAudioOutputDeviceInfo_p.h"
#include "CVxAudioOutputFactory_p.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxTimedAudioDevice.h"
#include "CVxWakeUpProbe.h"
#include "CVxWatchedRecord.h"
#include "VxAudioTesting.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

// The output stage over the null sound device, which plays in real time. Presentation times are
// measured on the monotonic clock from the moment the playback started: never more than 2 ms early,
// and late by no more than a busy machine makes a woken thread, which the wake-up probe measures.
// Where a frame was shown late, what follows it is measured from when the stage's own clock read
// the frame's time.

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::int64_t kOneSecond = 1000000;
constexpr std::int64_t kFrameStep = 40000;
// The stage shows a frame up to 2 ms early, and it counts the clock in whole milliseconds at the
// decision and again at the wake-up.
constexpr double kEarlyLimitMs = 5;
// Under load the stage's thread has been seen to wake 135 ms late while the probe's, which wakes
// far more often and works less, kept to its time.
constexpr double kLateLimitMs = 150;
// Sound held back to its time starts up to one device buffer early, or late as the audio thread wakes.
constexpr double kSoundEarlyMs = 42;
constexpr double kSoundLateMs = 40;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Everything the output stage tells the engine, with the time of each presentation.
class CRecordingOutputOwner : public IVxStreamingOutputOwner {
public:
    struct SPresented {
        std::int64_t time;
        Clock::time_point at;
        int info; // the first value of the frame's information, or -1 without one
        // The stream time on the stage's clock as the frame was shown; INT64_MIN before the clock's
        // offset, where a frame may be shown a little early.
        std::int64_t clockTime;
    };
    struct SRecord {
        std::vector<SPresented> presented;
        int videoCredits = 0;
        int audioCredits = 0;
        int ends = 0;
        Clock::time_point endedAt;
        std::vector<std::pair<std::int64_t, std::int64_t>> videoDelays;
        std::vector<std::int64_t> audioDelays;
        std::vector<std::pair<float, std::int64_t>> leftLevels;
        int playedBlocks = 0;
        // Those that are the playback's position, without video.
        std::vector<std::int64_t> positions;
    };

    void onVideoFramePresented(IVxVideoFrame*, std::int64_t time, const SVxPresentedFrameInfo* info) override
    {
        const Clock::time_point at = Clock::now();
        const std::int64_t clockTime = stage->currentStreamTime();
        change([&](SRecord& r) { r.presented.push_back({ time, at, info ? int(info->values[0]) : -1, clockTime }); });
    }
    void releaseVideoCredit() override
    {
        change([](SRecord& r) { ++r.videoCredits; });
    }
    void releaseAudioCredit() override
    {
        change([](SRecord& r) { ++r.audioCredits; });
    }
    void onOutputEndOfStream() override
    {
        change([](SRecord& r) {
            ++r.ends;
            r.endedAt = Clock::now();
        });
    }
    void onVideoDelay(std::int64_t ms, std::int64_t time) override
    {
        change([&](SRecord& r) { r.videoDelays.emplace_back(ms, time); });
    }
    void onAudioDelay(std::int64_t ms) override
    {
        change([&](SRecord& r) { r.audioDelays.push_back(ms); });
    }
    void onAudioPosition(std::int64_t time, bool withoutVideo) override
    {
        if (withoutVideo)
            change([&](SRecord& r) { r.positions.push_back(time); });
    }
    void onAudioLevels(float left, float, std::int64_t time) override
    {
        change([&](SRecord& r) { r.leftLevels.emplace_back(left, time); });
    }
    void onAudioSamplesPlayed(IVxAudioSamples*) override
    {
        change([](SRecord& r) { ++r.playedBlocks; });
    }
    bool reportsLateFrames() const override { return lateFramesReported; }

    SRecord record() const { return m_record.snapshot(); }
    bool waitUntil(const std::function<bool(const SRecord&)>& done) const { return m_record.waitUntil(done); }
    bool waitForPresented(std::size_t count) const
    {
        return waitUntil([count](const SRecord& r) { return r.presented.size() >= count; });
    }

    std::atomic<bool> lateFramesReported { false };
    // Set before the stage starts.
    IVxEngineOutput* stage = nullptr;

private:
    template <typename Change> void change(Change apply) { m_record.change(apply); }

    CVxWatchedRecord<SRecord> m_record;
};

class CVxStreamingOutputTest : public ::testing::Test {
protected:
    CVxStreamingOutputTest()
    {
        CVxEngineTimelineBuilder builder(
            SVxVideoResolution { 320, 240, { 1, 1 }, { 1, 1 }, 8 }, { 25, 1 }, 0, 44100, 2, nullptr, 0);
        const std::uint32_t track = builder.addVideoTrack(nullptr);
        builder.addVideoClip(
            track, CVxString::fromLatin1("v.mp4"), 0, 60 * kOneSecond, 0, 60 * kOneSecond, false, nullptr, 0);
        timeline = CVxEngineTimeline::create(&builder);

        auto recording = std::make_unique<CRecordingOutputOwner>();
        owner = recording.get();
        output = std::make_unique<CVxStreamingOutput>(std::move(recording),
            CVxRefPtr<CVxAbstractAudioOutputDeviceInfo>(new CVxAudioOutputDeviceInfo(CVxNullAudioSink::caps())),
            CVxComPtr<IVxAudioOutputFactory>(new CVxAudioOutputFactory(device.opener())));
        owner->stage = output.get();
        output->start(CVxThread::TimeCriticalPriority);
    }
    ~CVxStreamingOutputTest() override
    {
        output->shutDown();
        output->wait(CVxThread::WaitForever);
    }

    void startAt(std::int64_t start, CVxPlaybackTimeMap* map = nullptr, std::int32_t mode = 0, bool withAudio = true,
        bool withVideo = true)
    {
        clockStartedAfter = Clock::now();
        output->startPlayback(timeline.get(), start, map, mode, withAudio, withVideo);
        clockStartedBefore = Clock::now();
        startTime = start;
    }
    // Frames at those stream times; the first carries frame information.
    void queueFrames(const std::vector<std::int64_t>& times)
    {
        for (const std::int64_t time : times) {
            CVxComPtr<IVxVideoFrame> frame(new CBareVideoFrame(&deleted.emplace_back(false)));
            SVxPresentedFrameInfo info;
            info.values[0] = 7;
            output->queueVideoFrame(frame.get(), time, queuedFrames == 0 ? &info : nullptr);
            ++queuedFrames;
        }
    }
    static std::vector<std::int64_t> frameTimes(int count, std::int64_t first = 0)
    {
        std::vector<std::int64_t> times;
        for (int i = 0; i < count; ++i)
            times.push_back(first + i * kFrameStep);
        return times;
    }
    // Blocks of quiet sound (1024 frames of 44.1 kHz stereo) from the stream time on.
    void pushAudio(int count, std::int64_t first)
    {
        for (int i = 0; i < count; ++i) {
            CVxComPtr<IVxAudioSamples> block = allocateSamples(VxSampleFormatS16, 44100, 1024, 2);
            SVxAudioPlanes planes;
            block->GetDataPlanes(&planes);
            std::memset(planes.planes[0], 1, 1024 * 4);
            block->SetActualSampleCount(1024);
            const std::int64_t frame = std::int64_t(i) * 1024;
            output->queueAudioSamples(block.get(), first + (frame * kOneSecond + 22050) / 44100);
            ++pushedBlocks;
        }
    }
    // Checks that a presentation came at the clock's reading `dueMs`.
    void expectOnTime(Clock::time_point at, double dueMs) const
    {
        EXPECT_GE(msBetween(clockStartedAfter, at), dueMs - kEarlyLimitMs);
        EXPECT_LE(msBetween(clockStartedBefore, at), dueMs + lateLimitMs());
    }
    // Checks that a presentation came `dueMs` after the moment `from`.
    void expectOnTimeAfter(Clock::time_point from, Clock::time_point at, double dueMs) const
    {
        EXPECT_GE(msBetween(from, at), dueMs - kEarlyLimitMs);
        EXPECT_LE(msBetween(from, at), dueMs + lateLimitMs());
    }
    // Checks that the sound began beside the first frame's time.
    void expectSoundWith(Clock::time_point firstFrameDue) const
    {
        ASSERT_TRUE(device.firstSoundAfter());
        const double sound = msBetween(firstFrameDue, *device.firstSoundAfter());
        EXPECT_GE(sound, -kSoundEarlyMs);
        EXPECT_LE(sound, kSoundLateMs + probe.longestMs());
    }
    double lateLimitMs() const { return kLateLimitMs + probe.longestMs(); }
    // When the stage's clock read a frame's time (without a time map): as it was shown, less the
    // lateness on that clock.
    static Clock::time_point dueAt(const CRecordingOutputOwner::SPresented& presented)
    {
        if (presented.clockTime == INT64_MIN)
            return presented.at;
        return presented.at - std::chrono::microseconds(presented.clockTime - presented.time);
    }
    double msSinceStart(Clock::time_point at) const { return msBetween(clockStartedAfter, at); }
    // What the test waits for is the clock itself: a frame made late.
    void waitForClock(int ms) const { std::this_thread::sleep_until(clockStartedBefore + milliseconds(ms)); }
    bool allFramesReleased() const
    {
        return std::all_of(deleted.begin(), deleted.end(), [](bool d) { return d; });
    }

    const CVxWakeUpProbe probe;
    CVxTimedAudioDevice device;
    CVxRefPtr<CVxEngineTimeline> timeline;
    CRecordingOutputOwner* owner = nullptr;
    std::unique_ptr<CVxStreamingOutput> output;
    Clock::time_point clockStartedAfter;
    Clock::time_point clockStartedBefore;
    std::int64_t startTime = 0;
    std::deque<bool> deleted;
    int queuedFrames = 0;
    int pushedBlocks = 0;
};

} // namespace

TEST_F(CVxStreamingOutputTest, PresentsFramesInOrderAtTheirTimesTogetherWithTheSound)
{
    startAt(0);
    pushAudio(20, 0);
    queueFrames(frameTimes(10));
    ASSERT_TRUE(owner->waitForPresented(10));

    ASSERT_TRUE(owner->waitUntil([](const CRecordingOutputOwner::SRecord& r) { return r.videoCredits == 10; }));
    const CRecordingOutputOwner::SRecord record = owner->record();
    for (std::size_t k = 0; k < record.presented.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(record.presented[k].time, std::int64_t(k) * kFrameStep);
        // Due at the offset of 300 ms plus the frame's stream time.
        expectOnTime(record.presented[k].at, 300.0 + 40.0 * double(k));
        EXPECT_EQ(record.presented[k].info, k == 0 ? 7 : -1);
    }
    EXPECT_EQ(record.presented.size(), 10u);
    EXPECT_TRUE(record.videoDelays.empty());
    EXPECT_EQ(timeline->currentPosition(), 9 * kFrameStep);
    // The sound of stream time 0 starts with its frame.
    expectSoundWith(dueAt(record.presented[0]));
    // What played is reported on: every sample is 257, a period of 40 ms.
    ASSERT_TRUE(owner->waitUntil([](const CRecordingOutputOwner::SRecord& r) { return r.playedBlocks > 0; }));
    const std::vector<std::pair<float, std::int64_t>> levels = owner->record().leftLevels;
    ASSERT_FALSE(levels.empty());
    for (std::size_t k = 0; k < levels.size(); ++k) {
        EXPECT_NEAR(levels[k].first, 20.0 * std::log10(257.0 / 32767.0), 0.01) << k;
        EXPECT_NEAR(double(levels[k].second), 40000.0 * double(k), 1.0) << k;
    }

    output->stopPlayback();
    EXPECT_EQ(owner->record().videoCredits, queuedFrames);
    EXPECT_EQ(owner->record().audioCredits, pushedBlocks);
    EXPECT_TRUE(allFramesReleased());
}

TEST_F(CVxStreamingOutputTest, WithATimeMapFramesAreDueAtTheirMappedTimes)
{
    // The first 200 ms of stream play at half speed; later times come 200 ms later.
    const CVxRefPtr<CVxPlaybackTimeMap> map(new CVxPlaybackTimeMap({ { 0, 200000, 0, 0, 400000 } }));
    startAt(100000, map.get());
    pushAudio(20, 100000);
    queueFrames({ 100000, 150000, 200000, 300000 });
    ASSERT_TRUE(owner->waitForPresented(4));

    // Mapped: 200, 300, 400 and 500 ms, counted from the mapped start of 200 ms.
    const CRecordingOutputOwner::SRecord record = owner->record();
    const double due[] = { 300, 400, 500, 600 };
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        expectOnTime(record.presented[k].at, due[k]);
    }
    output->stopPlayback();
    EXPECT_EQ(owner->record().audioCredits, pushedBlocks);
}

TEST_F(CVxStreamingOutputTest, FramesWaitForTheSoundAndALateFirstFrameMovesTheClock)
{
    startAt(0);
    queueFrames(frameTimes(5));
    // 400 ms after the start, 100 ms after the first frame was due, nothing has been shown.
    waitForClock(400);
    EXPECT_TRUE(owner->record().presented.empty());
    const Clock::time_point soundCame = Clock::now();
    pushAudio(20, 0);
    ASSERT_TRUE(owner->waitForPresented(5));

    // Too late for its time, the first frame moves the clock to be due 150 ms after it was decided.
    // The sound's thread and then the stage's are woken on the way to the decision.
    const CRecordingOutputOwner::SRecord record = owner->record();
    const Clock::time_point firstDue = dueAt(record.presented[0]);
    const double first = msBetween(soundCame, firstDue);
    EXPECT_GE(first, 150 - kEarlyLimitMs);
    EXPECT_LE(first, 150 + kLateLimitMs + 2 * probe.longestMs());
    for (std::size_t k = 1; k < 5; ++k) {
        SCOPED_TRACE(k);
        expectOnTimeAfter(firstDue, record.presented[k].at, 40.0 * double(k));
    }
    EXPECT_TRUE(record.videoDelays.empty());
    // The sound follows the moved clock.
    expectSoundWith(firstDue);
}

TEST_F(CVxStreamingOutputTest, AFastStartShowsTheFirstFrameTenMillisecondsAfterItIsDecided)
{
    startAt(0, nullptr, 1);
    pushAudio(20, 0);
    queueFrames(frameTimes(3));
    ASSERT_TRUE(owner->waitForPresented(3));

    const CRecordingOutputOwner::SRecord record = owner->record();
    // Decided as soon as the sound started, well before the usual 300 ms.
    const Clock::time_point firstDue = dueAt(record.presented[0]);
    EXPECT_LE(msSinceStart(firstDue), 10 + 100.0 + probe.longestMs());
    for (std::size_t k = 1; k < 3; ++k) {
        SCOPED_TRACE(k);
        expectOnTimeAfter(firstDue, record.presented[k].at, 40.0 * double(k));
    }
    expectSoundWith(firstDue);
}

TEST_F(CVxStreamingOutputTest, LaterLateFramesAreShownLateReportedOrMoveTheClock)
{
    struct SLateCase {
        const char* name;
        std::int32_t mode;
        bool lateFramesReported;
        bool moved; // the clock moves and the frame is shown about 50 ms later
        std::size_t reports;
    };
    const SLateCase cases[] = {
        { "late by less than 10 s in the default mode", 0, false, false, 0 },
        { "late by more than 500 ms in the low threshold mode", 2, false, true, 1 },
        { "late by more than 99 ms where late frames go to the source", 2, true, false, 2 },
    };
    for (const SLateCase& c : cases) {
        SCOPED_TRACE(c.name);
        owner->lateFramesReported = c.lateFramesReported;
        const CRecordingOutputOwner::SRecord before = owner->record();
        startAt(0, nullptr, c.mode);
        pushAudio(40, 0);
        queueFrames(frameTimes(5));
        ASSERT_TRUE(owner->waitForPresented(before.presented.size() + 5));
        // The sixth frame, at 200 ms, was due at 500 ms; it comes 600 ms late.
        waitForClock(1100);
        const Clock::time_point queuedAt = Clock::now();
        queueFrames({ 200000, 240000 });
        ASSERT_TRUE(owner->waitForPresented(before.presented.size() + 7));

        const CRecordingOutputOwner::SRecord record = owner->record();
        const auto& late = record.presented[before.presented.size() + 5];
        EXPECT_EQ(late.time, 200000);
        const double shownAfter = msBetween(queuedAt, late.at);
        EXPECT_GE(shownAfter, (c.moved ? 50 : 0) - kEarlyLimitMs);
        EXPECT_LE(shownAfter, (c.moved ? 50 : 0) + lateLimitMs());
        const std::vector<std::pair<std::int64_t, std::int64_t>> reports(
            record.videoDelays.begin() + std::ptrdiff_t(before.videoDelays.size()), record.videoDelays.end());
        ASSERT_EQ(reports.size(), c.reports);
        if (!reports.empty()) {
            EXPECT_GE(reports[0].first, 600);
            EXPECT_EQ(reports[0].second, 200000);
        }
        output->stopPlayback();
        EXPECT_EQ(owner->record().videoCredits, queuedFrames);
        EXPECT_EQ(owner->record().audioCredits, pushedBlocks);
    }
}

TEST_F(CVxStreamingOutputTest, TheEndOfStreamComesAfterTheLastQueuedFrame)
{
    startAt(0);
    pushAudio(20, 0);
    queueFrames(frameTimes(5));
    output->endVideo();
    // Nothing more comes in this playback: a frame after the end goes back at once.
    queueFrames({ 200000 });
    const CRecordingOutputOwner::SRecord afterEnd = owner->record();
    // Frames shown meanwhile (on a slow machine) give theirs back after they are recorded as shown.
    EXPECT_GE(afterEnd.videoCredits, 1);
    EXPECT_LE(afterEnd.videoCredits, int(afterEnd.presented.size()) + 1);
    ASSERT_TRUE(owner->waitUntil([](const CRecordingOutputOwner::SRecord& r) { return r.ends == 1; }));
    const CRecordingOutputOwner::SRecord record = owner->record();
    ASSERT_EQ(record.presented.size(), 5u);
    EXPECT_GE(record.endedAt, record.presented.back().at);
    // On a loaded machine the end may be told before the late frame is queued, which then waits
    // for the stop: every credit is back once the playback stops.
    output->stopPlayback();
    EXPECT_EQ(owner->record().videoCredits, 6);

    // Still waiting for the sound, a last frame is shown as the end comes.
    startAt(0);
    queueFrames({ 0 });
    output->endVideo();
    ASSERT_TRUE(owner->waitUntil([](const CRecordingOutputOwner::SRecord& r) { return r.ends == 2; }));
    EXPECT_EQ(owner->record().presented.size(), 6u);
}

TEST_F(CVxStreamingOutputTest, AStopGivesBackEveryCreditAndARestartPacesAfresh)
{
    startAt(0);
    pushAudio(10, 0);
    queueFrames(frameTimes(10, 0));
    ASSERT_TRUE(owner->waitForPresented(1));
    output->stopPlayback();
    const CRecordingOutputOwner::SRecord stopped = owner->record();
    EXPECT_EQ(stopped.videoCredits, queuedFrames);
    EXPECT_EQ(stopped.audioCredits, pushedBlocks);
    EXPECT_TRUE(allFramesReleased());
    // A stopped stage takes nothing and a second stop returns at once.
    queueFrames({ 0 });
    output->stopPlayback();
    EXPECT_EQ(owner->record().videoCredits, queuedFrames);

    startAt(5 * kOneSecond);
    pushAudio(10, 5 * kOneSecond);
    // A frame before the start is dropped, not shown.
    queueFrames({ 4 * kOneSecond, 5 * kOneSecond, 5 * kOneSecond + kFrameStep });
    ASSERT_TRUE(owner->waitForPresented(stopped.presented.size() + 2));
    const CRecordingOutputOwner::SRecord record = owner->record();
    ASSERT_EQ(record.presented.size(), stopped.presented.size() + 2);
    EXPECT_EQ(record.presented[stopped.presented.size()].time, 5 * kOneSecond);
    expectOnTime(record.presented[stopped.presented.size()].at, 300);
    expectOnTime(record.presented[stopped.presented.size() + 1].at, 340);
    // The position follows the presentation notice; the frame's credit comes back after both.
    EXPECT_TRUE(
        owner->waitUntil([this](const CRecordingOutputOwner::SRecord& r) { return r.videoCredits == queuedFrames; }));
    EXPECT_EQ(timeline->currentPosition(), 5 * kOneSecond + kFrameStep);
}

TEST_F(CVxStreamingOutputTest, WithoutSoundFramesFollowTheClockAlone)
{
    startAt(0, nullptr, 0, false);
    pushAudio(3, 0);
    EXPECT_EQ(owner->record().audioCredits, 3);
    queueFrames(frameTimes(3));
    ASSERT_TRUE(owner->waitForPresented(3));
    const CRecordingOutputOwner::SRecord record = owner->record();
    for (std::size_t k = 0; k < 3; ++k)
        expectOnTime(record.presented[k].at, 300.0 + 40.0 * double(k));
    EXPECT_EQ(device.openCount(), 0);
}

TEST_F(CVxStreamingOutputTest, WithoutVideoTheSoundPlaysAtItsTimeGivesThePositionAndEndsThePlayback)
{
    startAt(0, nullptr, 0, true, false);
    pushAudio(10, 0);
    output->endAudio();
    ASSERT_TRUE(owner->waitUntil([](const CRecordingOutputOwner::SRecord& r) { return r.ends == 1; }));
    const CRecordingOutputOwner::SRecord record = owner->record();
    EXPECT_EQ(record.playedBlocks, 10);
    EXPECT_EQ(record.audioCredits, 10);
    // Sound starts at the offset of 300 ms, and the end comes once its 232 ms have played.
    ASSERT_TRUE(device.firstSoundAfter());
    const double sound = msSinceStart(*device.firstSoundAfter());
    EXPECT_GE(sound, 300 - kSoundEarlyMs);
    EXPECT_LE(sound, 300 + kSoundLateMs + probe.longestMs());
    EXPECT_GE(msSinceStart(record.endedAt), sound + 232);
    // A position for each 40 ms period, the last one's standing in the timeline.
    ASSERT_EQ(record.positions.size(), 6u);
    for (std::size_t k = 0; k < record.positions.size(); ++k)
        EXPECT_NEAR(double(record.positions[k]), 40000.0 * double(k), 1.0) << k;
    EXPECT_EQ(timeline->currentPosition(), record.positions.back());
    EXPECT_TRUE(record.presented.empty());
}

TEST_F(CVxStreamingOutputTest, TellsTheVideoSourceWhereTheClockStands)
{
    EXPECT_TRUE(output->isFrameAhead(0));
    EXPECT_EQ(output->currentStreamTime(), INT64_MIN);
    startAt(kOneSecond);
    // Before the offset of 300 ms has passed, no stream time is playing yet.
    EXPECT_EQ(output->currentStreamTime(), INT64_MIN);
    EXPECT_TRUE(output->isFrameAhead(kOneSecond));
    EXPECT_FALSE(output->isFrameAhead(kOneSecond - 400000));
    waitForClock(400);
    const std::int64_t now = output->currentStreamTime();
    const auto elapsed
        = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - clockStartedAfter).count();
    EXPECT_GE(now, kOneSecond + 100000 - 1000);
    EXPECT_LE(now, kOneSecond + elapsed - 300000);
    EXPECT_FALSE(output->isFrameAhead(kOneSecond + 50000));
    // Half a second beyond the clock's last reading.
    EXPECT_TRUE(output->isFrameAhead(now + 500000));
}

TEST_F(CVxStreamingOutputTest, ShuttingDownDuringPlaybackGivesBackEveryCredit)
{
    startAt(0);
    pushAudio(10, 0);
    queueFrames(frameTimes(10, kOneSecond));
    output->shutDown();
    output->wait(CVxThread::WaitForever);
    EXPECT_EQ(owner->record().videoCredits, queuedFrames);
    EXPECT_TRUE(allFramesReleased());
    // The audio output gives its blocks back as its own thread ends.
    EXPECT_TRUE(
        owner->waitUntil([this](const CRecordingOutputOwner::SRecord& r) { return r.audioCredits == pushedBlocks; }));
}
