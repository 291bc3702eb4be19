#include "VxcFaceSchedule.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One frame's inputs and what the schedule must answer, with the counters after it.
struct SFaceScheduleFrame {
    bool geometryChanged;
    bool workerBusy;
    bool tracked;
    EVxcFaceJob job;
    bool clear;
    std::uint64_t trackedFrames;
    std::uint64_t emptyDetections;
};

constexpr EVxcFaceJob kNone = EVxcFaceJob::None;
constexpr EVxcFaceJob kDetect = EVxcFaceJob::Detect;
constexpr EVxcFaceJob kTrack = EVxcFaceJob::Track;

// Drives the schedule frame by frame; the tracking step and the worker move the counters between
// frames as the context does: a tracked frame adds 1, a detection sets emptyDetections to what
// detected says.
void runFaceSchedule(SVxcFaceCounters counters, bool forget, std::uint64_t idle, std::uint64_t redetect,
    const std::vector<SFaceScheduleFrame>& frames, const std::vector<int>& detectionsFind)
{
    std::size_t detection = 0;
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const SFaceScheduleFrame& frame = frames[index];
        SCOPED_TRACE("frame " + std::to_string(index));
        const SVxcFaceFrameDecision decision = VxcScheduleFaceFrame(
            &counters, frame.geometryChanged, frame.workerBusy, frame.tracked, forget, idle, redetect);
        EXPECT_EQ(decision.job, frame.job);
        EXPECT_EQ(decision.workerBusy, frame.workerBusy);
        EXPECT_EQ(decision.clearWorkerBoxes, frame.clear);
        if (decision.job == kTrack)
            ++counters.trackedFrameCount;
        if (decision.job == kDetect) {
            const bool found = detection < detectionsFind.size() && detectionsFind[detection++] != 0;
            counters.emptyDetectionCount = found ? 0 : counters.emptyDetectionCount + 1;
        }
        EXPECT_EQ(counters.trackedFrameCount, frame.trackedFrames);
        EXPECT_EQ(counters.emptyDetectionCount, frame.emptyDetections);
    }
}

} // namespace

TEST(VxcFaceScheduleTest, IdleFramesDetectEveryEighthAndForgetOnTheFourth)
{
    // Detections that find nothing: the next one runs when the count reaches 8.
    std::vector<SFaceScheduleFrame> frames;
    frames.push_back({ false, false, false, kDetect, false, 0, 1 });
    for (std::uint64_t count = 1; count < 8; ++count)
        frames.push_back({ false, false, false, kNone, count == 4, 0, count + 1 });
    frames.push_back({ false, false, false, kDetect, false, 0, 9 });
    frames.push_back({ false, false, false, kNone, false, 0, 10 });
    runFaceSchedule({}, false, 8, 8, frames, { 0, 0 });
}

TEST(VxcFaceScheduleTest, ForcedAndRequestedDetectionsWhileTracking)
{
    std::vector<SFaceScheduleFrame> frames;
    frames.push_back({ false, false, false, kDetect, false, 0, 0 });
    for (std::uint64_t tracked = 1; tracked <= 8; ++tracked)
        frames.push_back({ false, false, true, kTrack, false, tracked, 0 });
    // The ninth tracked frame would make 8 a multiple: a forced detection restarts the count.
    frames.push_back({ false, false, true, kDetect, false, 0, 0 });
    frames.push_back({ false, false, true, kTrack, false, 1, 0 });
    // A busy worker: nothing is scheduled and nothing moves.
    frames.push_back({ false, true, true, kNone, false, 1, 0 });
    // A change of size or rotation detects at once.
    frames.push_back({ true, false, true, kDetect, false, 0, 0 });
    frames.push_back({ false, false, true, kTrack, false, 1, 0 });
    runFaceSchedule({}, false, 8, 8, frames, { 1, 1, 1 });
}

TEST(VxcFaceScheduleTest, IntervalZeroAndForgettingFaces)
{
    // Without re-detection, tracking goes on; without idle skipping, every frame detects.
    std::vector<SFaceScheduleFrame> tracking;
    tracking.push_back({ false, false, false, kDetect, false, 0, 0 });
    for (std::uint64_t tracked = 1; tracked <= 20; ++tracked)
        tracking.push_back({ false, false, true, kTrack, false, tracked, 0 });
    runFaceSchedule({}, false, 8, 0, tracking, { 1 });
    runFaceSchedule({}, false, 0, 8,
        { { false, false, false, kDetect, false, 0, 1 }, { false, false, false, kDetect, false, 0, 2 } }, { 0, 0 });
    // Forgetting: an untracked detection and every idle frame clear the worker's boxes.
    runFaceSchedule({}, true, 8, 8,
        { { false, false, false, kDetect, true, 0, 1 }, { false, false, false, kNone, true, 0, 2 },
            { false, false, true, kNone, true, 0, 3 } },
        { 0 });
}
