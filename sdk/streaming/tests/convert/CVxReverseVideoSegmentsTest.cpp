/*
 * Runs CVxReverseVideoSegments against a simulated worker and checks which frames it writes, at
 * which output times, and which source ranges it asks for. CSegmentsHarness stands on both sides:
 * its run() loop feeds reader events into ProcessReverseSegment(), and the object under test calls
 * back into the harness to write frames, end the video or start an earlier segment. Such a start
 * replaces the queued events in the middle of the loop. Some tests skip the loop and feed single
 * events by hand to look at missing times and cache files. The harness is declared before the
 * segments that hold its address, so it outlives them.
 */
#include "CVxHostVideoFrameAllocator.h"
#include "CVxReverseVideoSegments_p.h"
#include "ConvertTesting.h"
#include "VxPixelFormat.h"
#include "VxStreamTime.h"
#include "VxTestHostFrame.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// Stream times count in microseconds. At 40000 per frame a segment of one second has 25 frames.
constexpr std::int64_t kSegmentTestMs = 1000;
constexpr std::int64_t kSegmentTestSecond = 1000000;
constexpr std::int64_t kSegmentTestFrameDuration = 40000;

// Keeps the times of a written frame and not the frame, so recording takes no reference.
struct SWrittenSegmentFrame {
    std::int64_t sourceTime;
    std::int64_t outputTime;
    // Set when the same source frame is written once more to fill out a long duration.
    bool repeat;
};

// A half-open range [start, end) of source time. In a list from run() the first entry is the
// harness's own request, and those after it come from the segments under test.
struct SRequestedSegment {
    std::int64_t start;
    std::int64_t end;
    bool last;
};

// The worker around the segments: frames pass preprocessing unchanged, and a reverse reader is
// simulated over a list of source frame times. A reader starts at the frame shown a second before
// its range end, delivers frames up to the first at or after that end (or an end of stream), and
// on a last segment goes on delivering empty events for as long as it is asked.
class CSegmentsHarness : public IVxReverseSegmentsOwner {
public:
    // The times must be ascending, as startSegment() searches them with upper_bound.
    explicit CSegmentsHarness(std::vector<std::int64_t> sourceTimes)
        : m_sourceTimes(std::move(sourceTimes))
        , m_allocator(new CVxHostVideoFrameAllocator(64))
    {
    }

    // Runs [start, end) from its first reader to the end of the video; false when the events stop
    // coming before it.
    bool run(CVxReverseVideoSegments* segments, std::int64_t start, std::int64_t end, const CVxString& folder,
        int framesInMemory = 0)
    {
        // The allocator goes over as a raw pointer, and the harness keeps the reference for as
        // long as it lives.
        segments->start(start, end, kSegmentTestFrameDuration, framesInMemory, folder, m_allocator.get());
        startSegment(std::max(start, end - kSegmentTestSecond), end, false);
        // The step limit turns a run that would never end into a failed one. Nothing resets
        // videoEnded or the recorded lists, so a harness serves one run: a second would return
        // true without feeding an event.
        for (int step = 0; step < 10000 && !videoEnded; ++step) {
            if (m_events.empty()) {
                if (!m_lastSegment)
                    return false;
                // An empty event lets the segments go on writing cached frames after the reader
                // has no more to give. On a segment that is not the last, running dry means that
                // the next segment was never requested.
                m_events.push_back(nullptr);
            }
            // This reference keeps the frame alive through the call below, in which startSegment()
            // may clear the queue.
            const CVxComPtr<IVxVideoFrame> frame = m_events.front();
            m_events.pop_front();
            const bool first = m_firstPending;
            // Has to be cleared before the call: the call may start a new segment, which sets the
            // flag again for that segment's first event.
            m_firstPending = false;
            const std::int64_t time = frame ? frame->GetStreamTime() : VxNoStreamTime;
            if (segments->ProcessReverseSegment(frame.get(), time, first) != 0)
                return false;
        }
        return videoEnded;
    }

    // Feeds one event by hand.
    std::int32_t feed(CVxReverseVideoSegments* segments, std::int64_t time, bool first)
    {
        // Bypasses the queue and the pending flag, so the caller decides what counts as a
        // segment's first event. With VxNoStreamTime there is still a frame, unlike the empty
        // events of run().
        return segments->ProcessReverseSegment(frameAt(time).get(), time, first);
    }

    std::vector<std::int64_t> writtenSourceTimes() const
    {
        std::vector<std::int64_t> times;
        for (const SWrittenSegmentFrame& frame : written)
            times.push_back(frame.sourceTime);
        return times;
    }

    std::int32_t PreprocessVideoFrame(IVxVideoFrame* frame, CVxComPtr<IVxVideoFrame>* out) override
    {
        // The same frame is passed on with one reference more, so what is written later still has
        // its source time.
        frame->AddRef();
        out->reset(frame);
        return 0;
    }
    void startSegment(std::int64_t start, std::int64_t end, bool lastSegment) override
    {
        // Recorded before anything else, so the list has the requests in the order they were made.
        segments.push_back({ start, end, lastSegment });
        m_lastSegment = lastSegment;
        m_firstPending = true;
        m_events.clear();
        // The reader's position depends on the end alone. For [2.1 s, 2.3 s) it starts from 1.3 s,
        // so frames well before the range start are delivered too and the segments have to sort
        // them out.
        const std::int64_t from = std::max<std::int64_t>(0, end - kSegmentTestSecond);
        // Finds the first time after the wanted one and steps back to the frame still shown then.
        // With frames at 9.8 s and 10.3 s, 10 s gives the one at 9.8 s. When the video begins
        // later than that, its first frame is taken.
        auto first = std::upper_bound(m_sourceTimes.begin(), m_sourceTimes.end(), from);
        if (first != m_sourceTimes.begin())
            --first;
        for (auto time = first; time != m_sourceTimes.end(); ++time) {
            m_events.push_back(frameAt(*time));
            // The frame at or after the end is delivered as well, and no empty event follows it.
            if (*time >= end)
                return;
        }
        // Reached when the source has no frame at or after the end: the end of the stream is an
        // empty event.
        m_events.push_back(nullptr);
    }
    void writeVideoFrame(IVxVideoFrame* frame, std::int64_t outputTime, bool repeat) override
    {
        written.push_back({ frame->GetStreamTime(), outputTime, repeat });
    }
    void endVideo() override
    {
        // Counted besides the flag, so that a second end within one call would show.
        ++videoEnds;
        videoEnded = true;
    }
    // Nothing to do here, as run() feeds one event at a time without counting credits.
    void releaseVideoCredit() override { }

    std::vector<SWrittenSegmentFrame> written;
    std::vector<SRequestedSegment> segments;
    int videoEnds = 0;
    bool videoEnded = false;

private:
    CVxComPtr<IVxVideoFrame> frameAt(std::int64_t time) const
    {
        CVxComPtr<IVxVideoFrame> frame = VxMakeTestHostFrame(VxPixelFormatYUV420P, 16, 16);
        frame->SetStreamTime(time);
        return frame;
    }

    std::vector<std::int64_t> m_sourceTimes;
    CVxComPtr<IVxVideoFrameAllocator> m_allocator;
    // A null entry is an event without a frame and is fed with VxNoStreamTime.
    std::deque<CVxComPtr<IVxVideoFrame>> m_events;
    bool m_lastSegment = false;
    bool m_firstPending = false;
};

// Covers [from, to): from 10 s to 12 s it gives 50 times, the last at 11.96 s. The step must be
// positive.
std::vector<std::int64_t> segmentFramesEvery(
    std::int64_t from, std::int64_t to, std::int64_t step = kSegmentTestFrameDuration)
{
    std::vector<std::int64_t> times;
    for (std::int64_t time = from; time < to; time += step)
        times.push_back(time);
    return times;
}

class ReverseVideoSegmentsTest : public ConvertTest {
protected:
    // The folder whose files cacheFiles() lists.
    CVxString segmentFolder() const { return CVxString::fromUtf8(cacheFolder().c_str()); }
};

} // namespace

TEST_F(ReverseVideoSegmentsTest, RangeIsWrittenBackToFrontInSegmentsOfASecond)
{
    // How many frames stay in memory must make no difference to what is written.
    for (const int framesInMemory : { 0, 3 }) {
        SCOPED_TRACE(::testing::Message() << "frames in memory " << framesInMemory);
        CSegmentsHarness harness(segmentFramesEvery(0, 13 * kSegmentTestSecond));
        CVxReverseVideoSegments segments(&harness);
        ASSERT_TRUE(
            harness.run(&segments, 10 * kSegmentTestSecond, 12 * kSegmentTestSecond, segmentFolder(), framesInMemory));

        // One request from run() for [11 s, 12 s) and one from the segments for the second before
        // it.
        ASSERT_EQ(harness.segments.size(), 2u);
        EXPECT_EQ(harness.segments[1].start, 10 * kSegmentTestSecond);
        EXPECT_EQ(harness.segments[1].end, 11 * kSegmentTestSecond);
        EXPECT_TRUE(harness.segments[1].last);
        EXPECT_EQ(harness.writtenSourceTimes(), [] {
            std::vector<std::int64_t> times = segmentFramesEvery(10 * kSegmentTestSecond, 12 * kSegmentTestSecond);
            std::reverse(times.begin(), times.end());
            return times;
        }());
        for (std::size_t i = 0; i < harness.written.size(); ++i)
            EXPECT_EQ(harness.written[i].outputTime, std::int64_t(i) * kSegmentTestFrameDuration);
        EXPECT_EQ(harness.videoEnds, 1);
        // The 50th frame is written at 1.96 s and lasts 40 ms, which makes up the whole range.
        EXPECT_EQ(segments.outputTime(), 2 * kSegmentTestSecond);
    }
}

TEST_F(ReverseVideoSegmentsTest, FramesKeepTheirDurationsMirroredAndALongLastFrameIsRepeated)
{
    CSegmentsHarness harness({ 9800 * kSegmentTestMs, 10300 * kSegmentTestMs, 10600 * kSegmentTestMs,
        11000 * kSegmentTestMs, 11400 * kSegmentTestMs, 11800 * kSegmentTestMs, 12200 * kSegmentTestMs });
    CVxReverseVideoSegments segments(&harness);
    ASSERT_TRUE(harness.run(&segments, 10 * kSegmentTestSecond, 12 * kSegmentTestSecond, segmentFolder()));

    const std::vector<std::int64_t> sourceTimes
        = { 11800 * kSegmentTestMs, 11400 * kSegmentTestMs, 11000 * kSegmentTestMs, 10600 * kSegmentTestMs,
              10300 * kSegmentTestMs, 9800 * kSegmentTestMs, 9800 * kSegmentTestMs };
    // Each step is the time the frame was shown within the range. The one at 11.8 s is cut off at
    // 12 s and lasts 200 ms, the one at 11.4 s lasts 400 ms, so the third starts at 600 ms.
    const std::vector<std::int64_t> outputTimes = { 0, 200 * kSegmentTestMs, 600 * kSegmentTestMs,
        1000 * kSegmentTestMs, 1400 * kSegmentTestMs, 1700 * kSegmentTestMs,
        // The frame shown from the range start lasts 300 ms: once more a frame duration before its end.
        1960 * kSegmentTestMs };
    ASSERT_EQ(harness.written.size(), sourceTimes.size());
    for (std::size_t i = 0; i < sourceTimes.size(); ++i) {
        EXPECT_EQ(harness.written[i].sourceTime, sourceTimes[i]) << i;
        EXPECT_EQ(harness.written[i].outputTime, outputTimes[i]) << i;
        EXPECT_EQ(harness.written[i].repeat, i == 6) << i;
    }
    EXPECT_TRUE(logged("Last frame duration is too long, make repeat video frame"));
}

TEST_F(ReverseVideoSegmentsTest, RangeShorterThanASegmentEndsAtTheFrameShownAtItsStart)
{
    CSegmentsHarness harness(segmentFramesEvery(0, 3 * kSegmentTestSecond));
    CVxReverseVideoSegments segments(&harness);
    ASSERT_TRUE(harness.run(&segments, 2100 * kSegmentTestMs, 2300 * kSegmentTestMs, segmentFolder()));

    EXPECT_EQ(harness.writtenSourceTimes(),
        (std::vector<std::int64_t> { 2280 * kSegmentTestMs, 2240 * kSegmentTestMs, 2200 * kSegmentTestMs,
            2160 * kSegmentTestMs, 2120 * kSegmentTestMs, 2080 * kSegmentTestMs }));
    // The newest frame is shown for just 20 ms before the range end, and the four after it for 40
    // ms each: 20 + 4 * 40 = 180. The last fills the 20 ms from 2.1 s to 2.12 s.
    EXPECT_EQ(harness.written.back().outputTime, 180 * kSegmentTestMs);
    EXPECT_EQ(segments.outputTime(), 200 * kSegmentTestMs);
}

TEST_F(ReverseVideoSegmentsTest, SegmentWithoutFramesBeforeItsEndReachesBackAndEnds)
{
    // The video starts at 2 s: the reader of [1 s, 2 s) finds no frame before its end.
    CSegmentsHarness harness(segmentFramesEvery(2 * kSegmentTestSecond, 5 * kSegmentTestSecond));
    CVxReverseVideoSegments segments(&harness);
    ASSERT_TRUE(harness.run(&segments, 0, 4 * kSegmentTestSecond, segmentFolder()));

    ASSERT_GE(harness.segments.size(), 4u);
    // Going back by seconds from [3 s, 4 s), the empty [1 s, 2 s) is entry 2. The request after it
    // keeps the end at 2 s and moves the start back to 0.
    const SRequestedSegment& reachedBack = harness.segments[3];
    EXPECT_EQ(reachedBack.start, 0);
    EXPECT_EQ(reachedBack.end, 2 * kSegmentTestSecond);
    // It reaches the range start, so its reader goes on until every cached frame is written.
    EXPECT_TRUE(reachedBack.last);
    std::vector<std::int64_t> expected = segmentFramesEvery(2 * kSegmentTestSecond, 4 * kSegmentTestSecond);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(harness.writtenSourceTimes(), expected);
}

TEST_F(ReverseVideoSegmentsTest, FrameWithoutATimeCountsAsNone)
{
    CSegmentsHarness harness(segmentFramesEvery(0, 5 * kSegmentTestSecond));
    CVxReverseVideoSegments segments(&harness);
    segments.start(
        2 * kSegmentTestSecond, 4 * kSegmentTestSecond, kSegmentTestFrameDuration, 0, segmentFolder(), nullptr);
    // The first event of the first segment has no time: the segment gave no frame, and the next
    // one reaches two seconds back from the range end.
    EXPECT_EQ(harness.feed(&segments, VxNoStreamTime, true), 0);
    ASSERT_EQ(harness.segments.size(), 1u);
    EXPECT_EQ(harness.segments[0].start, 2 * kSegmentTestSecond);
    EXPECT_EQ(harness.segments[0].end, 4 * kSegmentTestSecond);
    EXPECT_TRUE(harness.segments[0].last);
    EXPECT_TRUE(harness.written.empty());
}

TEST_F(ReverseVideoSegmentsTest, CacheFilesAreDeletedWithTheRun)
{
    CSegmentsHarness harness(segmentFramesEvery(0, 4 * kSegmentTestSecond));
    {
        CVxReverseVideoSegments segments(&harness);
        segments.start(0, 3 * kSegmentTestSecond, kSegmentTestFrameDuration, 0, segmentFolder(), nullptr);
        // Stops short of the range end, so the segment is still being filled and its frames are
        // still cached.
        for (std::int64_t time = 2 * kSegmentTestSecond; time < 3 * kSegmentTestSecond;
             time += kSegmentTestFrameDuration)
            ASSERT_EQ(harness.feed(&segments, time, time == 2 * kSegmentTestSecond), 0);
        EXPECT_FALSE(cacheFiles().empty());
        segments.clear();
        EXPECT_TRUE(cacheFiles().empty());
        // After clear() a first event can be fed without another start(), and it makes a cache
        // file again. This one is left for the destructor to delete.
        ASSERT_EQ(harness.feed(&segments, 2 * kSegmentTestSecond, true), 0);
        EXPECT_FALSE(cacheFiles().empty());
    }
    EXPECT_TRUE(cacheFiles().empty());
}

TEST_F(ReverseVideoSegmentsTest, CacheFileThatCannotBeMadeEndsTheRun)
{
    CSegmentsHarness harness(segmentFramesEvery(0, 2 * kSegmentTestSecond));
    // A plain file takes the name used as the folder below, so no cache file can be created under
    // it.
    folder.makeFile("blocked");
    CVxReverseVideoSegments segments(&harness);
    segments.start(0, kSegmentTestSecond, kSegmentTestFrameDuration, 0,
        folder.pathOf("blocked") + CVxString::fromLatin1("/"), nullptr);
    EXPECT_EQ(harness.feed(&segments, 0, true), 0xffff);
    EXPECT_TRUE(logged("PushVideoFrameToCache error!"));
}
