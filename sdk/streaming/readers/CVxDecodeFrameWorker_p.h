#pragma once

#include "CVxObject.h"
#include "CVxWaitableEvent.h"
#include "VxFFMpegPointers_p.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

class CVxFFmpegVideoReader;

// A decoded frame with the span of time it shows.
struct SVxDecodedFrame {
    CVxAVFrame frame;
    std::int64_t time;
    std::int64_t duration;
};

// Serves the reverse reads of one FFmpeg video reader. On its own thread it seeks to the key frame
// before a time, decodes forward to just before the earliest frame it already holds and queues the
// frames, the latest at the front; the reader takes frames as playback moves backward and asks for
// the next, earlier segment before the queue runs dry.
//
// Threads: getFrame and resetQueue are called on the reader's thread; segments are decoded on the
// worker's own thread, which uses the reader's demuxer and decoder only while the idle event is
// reset. The queue and earliestTime are guarded by the queue lock.
class CVxDecodeFrameWorker : public CVxObject {
public:
    explicit CVxDecodeFrameWorker(CVxFFmpegVideoReader* reader);
    ~CVxDecodeFrameWorker() override;

    // A copy of the queued frame that shows t, or an empty result when none arrived within the
    // bounded waits.
    SVxDecodedFrame getFrame(std::int64_t t, std::int64_t tolerance);
    // Cancels a running segment, waits for it, and forgets everything queued.
    void resetQueue();

protected:
    void customEvent(CVxEvent* event) override;

private:
    struct SEntry {
        CVxAVFrame frame;
        std::int64_t time;
        std::int64_t duration;
    };
    enum EState { Reset = -1, Working = 0, CancelRequested = 1 };

    bool isIdle();
    void postSegment(std::int64_t start, std::int64_t tolerance);
    // Decodes a first segment that ends at t and takes t's frame.
    SVxDecodedFrame startAt(std::int64_t t, std::int64_t tolerance);
    SVxDecodedFrame takeFrame(std::int64_t t);
    void prefetch(std::int64_t t, std::int64_t tolerance);
    std::int64_t earliestTime();
    void decodeBackwardSegment(std::int64_t start, std::int64_t tolerance);
    void queueSegment(std::deque<SEntry>* segment, std::int64_t start, std::int64_t tolerance);

    CVxFFmpegVideoReader* const m_reader;
    // Written on the reader's thread, read by segments.
    std::atomic<std::int64_t> m_firstGopDuration;
    std::mutex m_queueLock;
    std::deque<SEntry> m_queue;
    std::int64_t m_earliestTime;
    // Set while no segment is being decoded.
    CVxWaitableEvent m_idle { true, true };
    std::atomic<int> m_state { Reset };
};
