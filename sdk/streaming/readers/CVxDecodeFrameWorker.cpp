/*
 * Decodes video in segments that each run forward but are queued latest frame first, so that
 * backward reads find their frames in order. getFrame looks in the queue, and through startAt or
 * prefetch posts an event to the worker; customEvent decodes the segment, queues it and replies.
 * The idle event is the handover between the two threads: postSegment resets it and the reply sets
 * it again. The state tells getFrame whether a first segment was asked for since the last reset,
 * and tells a running segment to stop.
 */
#include "CVxDecodeFrameWorker_p.h"

#include "CVxFFmpegVideoReader_p.h"
#include "CVxMessageLogger.h"
#include "CVxReplyEvent.h"
#include "VxStreamTime.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDecodeSegmentEvent = 1001;
constexpr std::size_t kCapacity = 10;
constexpr unsigned kWaitMs = 5000;
// Reads this close to the queued range continue it; farther ones start afresh.
constexpr std::int64_t kNearRange = 1000000;
// Segments start this much before the earliest frame held.
constexpr std::int64_t kSegmentLead = 100000;
// A later segment ends this much before the earliest frame held, so that frame is not decoded into
// the queue again: with 960000 held, the end is 959000.
constexpr std::int64_t kSegmentGap = 1000;
constexpr std::int64_t kPrefetchTolerance = 10000;
// Stretches the file's last frame over times after it, for about 35 minutes in microseconds.
constexpr std::int64_t kRestOfFile = 2147483647;

class CVxDecodeFrameWorkerEvent : public CVxReplyEvent {
public:
    CVxDecodeFrameWorkerEvent(CVxWaitableEvent* idle, std::int64_t start, std::int64_t tolerance)
        : CVxReplyEvent(kDecodeSegmentEvent, idle)
        , start(start)
        , tolerance(tolerance)
    {
    }

    const std::int64_t start;
    const std::int64_t tolerance;
};

} // namespace

CVxDecodeFrameWorker::CVxDecodeFrameWorker(CVxFFmpegVideoReader* reader)
    : m_reader(reader)
    , m_firstGopDuration(VxNoStreamTime)
    , m_earliestTime(VxNoStreamTime)
{
}

CVxDecodeFrameWorker::~CVxDecodeFrameWorker() = default;

bool CVxDecodeFrameWorker::isIdle()
{
    // A zero timeout polls the event without blocking.
    return m_idle.wait(0);
}

std::int64_t CVxDecodeFrameWorker::earliestTime()
{
    const std::lock_guard<std::mutex> locker(m_queueLock);
    return m_earliestTime;
}

void CVxDecodeFrameWorker::postSegment(std::int64_t start, std::int64_t tolerance)
{
    // Must come before the post: a worker that finished first would have its signal wiped out, and
    // later waits would run to their full timeout with nothing decoding.
    m_idle.reset();
    CVxObject::postEvent(this, new CVxDecodeFrameWorkerEvent(&m_idle, start, tolerance));
}

SVxDecodedFrame CVxDecodeFrameWorker::getFrame(std::int64_t t, std::int64_t tolerance)
{
    const std::int64_t earliest = earliestTime();
    if (earliest != VxNoStreamTime) {
        // The queue grows only toward earlier times, so a time at or past the end of its front,
        // the latest frame, cannot be served and starts afresh. With a front at 4200000 lasting
        // 40000, t = 4239999 keeps the queue and t = 4240000 resets it.
        if (std::llabs(t - earliest) < kNearRange) {
            std::int64_t limit = earliest;
            {
                const std::lock_guard<std::mutex> locker(m_queueLock);
                if (!m_queue.empty())
                    limit = m_queue.front().time + m_queue.front().duration;
            }
            if (t >= limit)
                resetQueue();
        } else {
            CVxMessageLogger().info() << "Cleanup:" << static_cast<long long>(t)
                                      << "last decode time stamp:" << static_cast<long long>(earliest);
            resetQueue();
        }
    }
    if (m_firstGopDuration == VxNoStreamTime) {
        m_firstGopDuration = m_reader->firstGopDuration();
        CVxMessageLogger().info() << "frist gop duration:" << static_cast<long long>(m_firstGopDuration);
    }
    if (m_state.load() < Working)
        return startAt(t, tolerance);
    // A miss may mean that the segment holding t is still being decoded, hence the second look
    // after the wait.
    SVxDecodedFrame result = takeFrame(t);
    if (!result.frame) {
        m_idle.wait(kWaitMs);
        result = takeFrame(t);
    }
    // Runs after a miss too: the search has emptied the queue by then, so this can post the
    // segment that the next wait is for.
    prefetch(t, tolerance);
    if (!result.frame) {
        m_idle.wait(kWaitMs);
        result = takeFrame(t);
    }
    if (result.frame)
        return result;
    // A gap the segments left: the oldest frames of a group longer than the queue, which a segment
    // that would start before the file's start never fetches again. Start afresh at t.
    resetQueue();
    return startAt(t, tolerance);
}

SVxDecodedFrame CVxDecodeFrameWorker::startAt(std::int64_t t, std::int64_t tolerance)
{
    if (isIdle())
        postSegment(t, tolerance);
    m_idle.wait(kWaitMs);
    SVxDecodedFrame result = takeFrame(t);
    prefetch(t, tolerance);
    // Set even when no frame arrived, so the next getFrame searches the queue before it starts
    // again.
    m_state.store(Working);
    return result;
}

// Drops frames from the front until one shows t. The match stays queued and a clone is returned,
// so the same picture can be read repeatedly. With frames at 80000, 40000 and 0, each lasting
// 40000, t = 50000 drops the first and returns the second. A time that no entry covers empties the
// queue.
SVxDecodedFrame CVxDecodeFrameWorker::takeFrame(std::int64_t t)
{
    const std::lock_guard<std::mutex> locker(m_queueLock);
    while (!m_queue.empty()) {
        const SEntry& front = m_queue.front();
        if (front.time <= t && t < front.time + front.duration)
            return { CVxAVFrame(av_frame_clone(front.frame.get())), front.time, front.duration };
        m_queue.pop_front();
    }
    return { nullptr, VxNoStreamTime, 0 };
}

void CVxDecodeFrameWorker::prefetch(std::int64_t t, std::int64_t tolerance)
{
    if (!isIdle())
        return;
    std::int64_t start = t - kSegmentLead;
    {
        const std::lock_guard<std::mutex> locker(m_queueLock);
        // With five or more frames left there is no need for another segment yet.
        if (m_queue.size() >= kCapacity / 2)
            return;
        if (m_earliestTime != VxNoStreamTime) {
            // Once playback has passed the earliest frame, t takes its place, and the new segment
            // ends just before t. Otherwise the segment joins the queue: with the earliest at
            // 2000000 it seeks from 1900000 and decodes up to 1999000.
            if (t < m_earliestTime)
                m_earliestTime = t;
            else
                start = m_earliestTime - kSegmentLead;
        }
    }
    // Nothing lies before the file's start.
    if (start > 0)
        postSegment(start, std::min(tolerance, kPrefetchTolerance));
}

void CVxDecodeFrameWorker::resetQueue()
{
    if (!isIdle()) {
        m_state.store(CancelRequested);
        // A cancelled segment still queues what it has decoded, so the queue is cleared after this
        // wait, not before.
        m_idle.wait(kWaitMs);
    }
    // Taken only after the wait, because the running segment needs the same lock to finish.
    const std::lock_guard<std::mutex> locker(m_queueLock);
    m_queue.clear();
    m_earliestTime = VxNoStreamTime;
    m_firstGopDuration = VxNoStreamTime;
    m_state.store(Reset);
}

void CVxDecodeFrameWorker::customEvent(CVxEvent* event)
{
    if (event->type() != kDecodeSegmentEvent)
        return;
    auto* request = static_cast<CVxDecodeFrameWorkerEvent*>(event);
    decodeBackwardSegment(request->start, request->tolerance);
    // Comes after the frames are queued, so a thread it wakes finds them. It also runs when the
    // segment gave up early, which keeps waiters from sitting out their timeout.
    request->reply();
}

// Decodes from the key frame before start up to the end. With start 1000000, tolerance 10000 and
// frames of 40000, a first segment stores the frame at 960000, then the one at 1000000 and stops.
// If 960000 is the earliest held, the next segment ends at 959000 and its last frame is the one at
// 920000.
void CVxDecodeFrameWorker::decodeBackwardSegment(std::int64_t start, std::int64_t tolerance)
{
    if (!m_reader->seekToKeyFrameBefore(start))
        return;
    const std::int64_t earliest = earliestTime();
    const bool firstSegment = earliest == VxNoStreamTime;
    const std::int64_t end = firstSegment ? start : earliest - kSegmentGap;
    std::deque<SEntry> segment; // oldest at the front
    bool decodedAny = false;
    bool oldestIsFirstDecoded = true;
    bool reachedEnd = false;
    for (;;) {
        CVxFFmpegVideoReader::DecodeMode mode = CVxFFmpegVideoReader::DecodeNormal;
        CVxAVFrame frame = m_reader->decodeOneFrame(VxNoStreamTime, &mode, nullptr);
        if (!frame) {
            reachedEnd = true;
            break;
        }
        decodedAny = true;
        // Falls back from the presentation time to the packet's decode time, and then to the
        // requested start.
        const std::int64_t time = frame->pts != AV_NOPTS_VALUE ? m_reader->toMicroseconds(frame->pts)
            : frame->pkt_dts != AV_NOPTS_VALUE                 ? m_reader->toMicroseconds(frame->pkt_dts)
                                                               : start;
        const std::int64_t duration = frame->pkt_duration > 0 ? m_reader->toMicroseconds(frame->pkt_duration) : 0;
        const bool pastEnd = end < time + tolerance;
        if (pastEnd || (end >= time + duration && end == time + tolerance)) {
            // Past the end: only the first segment keeps it, for times after the last frame.
            if (firstSegment)
                segment.push_back({ std::move(frame), time, duration });
            break;
        }
        // This frame spans the end, so it is the last one needed. A frame without a duration never
        // stops here; a later frame past the end does.
        if (end < time + duration) {
            segment.push_back({ std::move(frame), time, duration });
            break;
        }
        segment.push_back({ std::move(frame), time, duration });
        // Keeps the newest frames, those nearest the end, which backward playback needs first.
        // Once one is dropped, the front is no longer the first frame decoded and must not be
        // stretched to time zero below.
        if (segment.size() > kCapacity) {
            segment.pop_front();
            oldestIsFirstDecoded = false;
        }
        if (m_state.load() == CancelRequested)
            break;
    }
    if (reachedEnd && !decodedAny)
        return;
    if (reachedEnd && !segment.empty())
        segment.back().duration = kRestOfFile;
    // The first frame of the file also shows every time before it.
    const std::int64_t firstGop = m_firstGopDuration.load();
    if (!segment.empty() && oldestIsFirstDecoded && firstGop != VxNoStreamTime
        && segment.front().time + tolerance < firstGop) {
        // Moves the start to zero and leaves the end in place: time 80000 with duration 40000
        // becomes time 0 with duration 120000.
        segment.front().duration += segment.front().time;
        segment.front().time = 0;
    }
    queueSegment(&segment, start, tolerance);
}

void CVxDecodeFrameWorker::queueSegment(std::deque<SEntry>* segment, std::int64_t start, std::int64_t tolerance)
{
    const std::lock_guard<std::mutex> locker(m_queueLock);
    // Goes from the latest frame to the oldest, which keeps the queue in descending order.
    while (!segment->empty()) {
        SEntry entry = std::move(segment->back());
        segment->pop_back();
        // A missing duration is filled up to the next later frame: an entry at 1960000 before an
        // earliest of 2000000 gets 40000. With nothing queued before, it reaches to start plus
        // tolerance.
        if (entry.duration < 1)
            entry.duration
                = m_earliestTime != VxNoStreamTime ? m_earliestTime - entry.time : start - entry.time + tolerance;
        CVxMessageLogger().info() << "decodec timestamp:" << static_cast<long long>(entry.time)
                                  << " duraiton:" << static_cast<long long>(entry.duration);
        // Older frames that find the queue full are dropped without moving m_earliestTime, so the
        // next segment ends just before the last frame that was queued.
        if (m_queue.size() >= kCapacity)
            continue;
        m_earliestTime = entry.time;
        m_queue.push_back(std::move(entry));
    }
}
