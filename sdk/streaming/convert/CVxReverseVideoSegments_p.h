#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "CVxVideoFrameCacheFile_p.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"

#include <cstdint>
#include <deque>

// What the reverse segments ask of the run that owns them.
class IVxReverseSegmentsOwner {
public:
    // 0 and the frame prepared for the writer, or the run's end code.
    virtual std::int32_t PreprocessVideoFrame(IVxVideoFrame* frame, CVxComPtr<IVxVideoFrame>* out) = 0;
    // The video reader starts again on [start, end), marked when it is the last segment.
    virtual void startSegment(std::int64_t start, std::int64_t end, bool lastSegment) = 0;
    // To the writer stage at a time of the output; a repeat takes a video credit of its own.
    virtual void writeVideoFrame(IVxVideoFrame* frame, std::int64_t outputTime, bool repeat) = 0;
    // The video of the run is finished.
    virtual void endVideo() = 0;
    // One video credit back, and the reader reads on.
    virtual void releaseVideoCredit() = 0;

protected:
    ~IVxReverseSegmentsOwner() = default;
};

// The video of a reversed run. Decoders only run forwards, so the range [start, end) is read in
// segments of one second from its end towards its start; each segment is decoded forwards into a
// frame cache file, and its frames are written newest first, one for every frame of the next
// (earlier) segment that comes in. Every frame keeps its source duration, mirrored: a frame is
// written at the range end minus the time of the frame written before it.
//
// Threads: the convert worker's thread only.
class CVxReverseVideoSegments {
public:
    explicit CVxReverseVideoSegments(IVxReverseSegmentsOwner* owner);
    ~CVxReverseVideoSegments();

    // A new run over [start, end) of the source; the first segment's reader is the owner's to start.
    void start(std::int64_t start, std::int64_t end, std::int64_t frameDuration, int framesInMemory,
        const CVxString& cacheFolder, IVxVideoFrameAllocator* allocator);
    // Handles one video event of the reader: a frame, or none at the end of the stream or of a
    // last segment. 0 while the run goes on, else its end code.
    std::int32_t ProcessReverseSegment(IVxVideoFrame* frame, std::int64_t time, bool firstFrame);
    // Microseconds of the output written so far.
    std::int64_t outputTime() const { return m_outputTime; }
    // Deletes every cache file of the run.
    void clear();

private:
    bool PushVideoFrameToCache(IVxVideoFrame* frame, std::int64_t time);
    void requestNextSegment();
    void popAndWrite(bool lastSegment);
    bool noCachedFrameRemains() const;

    IVxReverseSegmentsOwner* const m_owner;
    std::int64_t m_start = 0;
    std::int64_t m_end = 0;
    std::int64_t m_frameDuration = 40000;
    int m_framesInMemory = 0;
    CVxString m_cacheFolder;
    CVxComPtr<IVxVideoFrameAllocator> m_allocator;
    // Unknown (VxNoStreamTime) until the first segment is complete.
    std::int64_t m_segmentStart = 0;
    // The time of the first frame the reader delivered for the segment.
    std::int64_t m_segmentActualStart = 0;
    std::int64_t m_segmentEnd = 0;
    bool m_nextSegmentRequested = false;
    std::int64_t m_previousPopped = 0;
    std::int64_t m_outputTime = 0;
    // The file being filled, the filled ones in order, and emptied ones kept for reuse.
    CVxRefPtr<CVxVideoFrameCacheFile> m_current;
    std::deque<CVxRefPtr<CVxVideoFrameCacheFile>> m_ready;
    std::deque<CVxRefPtr<CVxVideoFrameCacheFile>> m_pool;
};
