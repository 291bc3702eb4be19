/*
 * Queues video frames and merges them with the audio into one time-ordered sequence of writes.
 * Each arrival, and each end of a stream, calls drain(), which keeps writing whichever stream
 * audioGoesFirst() picks until that stream has nothing ready. The times of the last writes are the
 * state that steers this choice. Once both streams have ended and drained, the writer is finished,
 * the end is reported and the run's state is reset.
 */
#include "CVxFileConvertEngineWriter_p.h"

#include "CVxFileConvertEngineWorker_p.h"
#include "CVxMessageLogger.h"

#include <algorithm>
#include <cmath>

namespace {

// A frame this close to the next allowed time is kept, so that rounding does not drop it.
constexpr std::int64_t kFrameTimeSlack = 1000;
constexpr std::int32_t kProgressScale = 10000;

} // namespace

void CVxFileConvertEngineWriter::onVideoFrame(IVxVideoFrame* frame, std::int64_t time)
{
    if (!isOpen() || isStopping() || m_videoEnded || !frame) {
        onVideoFrameReleased();
        return;
    }
    if (frame->GetMemoryLocation() != VxMemoryLocationHost) {
        CVxMessageLogger().error("We currently only support host input frame!");
        onVideoFrameReleased();
        fail();
        return;
    }
    const std::int64_t t = time - m_timeOffset;
    if (m_minimumFrameInterval > 0) {
        if (t < m_nextFrameTime - kFrameTimeSlack) {
            onVideoFrameReleased();
            return;
        }
        // Stepping from the previous limit, not from t, keeps the average rate. With an interval
        // of 40000, frames kept at 0 and 66666 move the limit to 80000, so 99999 is kept too.
        // After a gap the limit jumps to the next multiple: a frame at 210000 sets it to 240000.
        m_nextFrameTime += m_minimumFrameInterval;
        if (m_nextFrameTime < t)
            m_nextFrameTime = t + m_minimumFrameInterval - t % m_minimumFrameInterval;
    }
    frame->AddRef();
    m_videoQueue.push_back({ CVxComPtr<IVxVideoFrame>(frame), t });
    if (!drain(false, false))
        fail();
}

bool CVxFileConvertEngineWriter::audioGoesFirst() const
{
    if (!hasAudio())
        return false;
    if (!hasVideo() || m_videoEnded)
        return true;
    // A stream that has ended waits for nothing more, so the other one goes on alone.
    if (m_audioEnded || m_lastVideoTime == kUnset)
        return false;
    // Audio catches up until it reaches the last video time. With audio frames of 21333 and video
    // at 0 and 40000, the order is video 0, audio to 21333, video 40000, audio to 42666, then
    // video again.
    return m_lastAudioEnd == kUnset || m_lastAudioEnd < m_lastVideoTime;
}

bool CVxFileConvertEngineWriter::drain(bool endOfVideo, bool flush)
{
    for (;;) {
        if (audioGoesFirst()) {
            if (!canWriteAudio(false))
                break;
            if (!writeNextAudio())
                return false;
            continue;
        }
        if (m_videoQueue.empty())
            break;
        if (!writeNextVideoFrame())
            return false;
    }
    // Once video has ended, audioGoesFirst() favours audio for good, so frames still queued behind
    // missing audio are written here.
    while (endOfVideo && !m_videoQueue.empty()) {
        if (!writeNextVideoFrame())
            return false;
    }
    while (flush && canWriteAudio(true)) {
        if (!writeNextAudio())
            return false;
    }
    return true;
}

bool CVxFileConvertEngineWriter::writeNextVideoFrame()
{
    const SQueued<IVxVideoFrame> next = std::move(m_videoQueue.front());
    m_videoQueue.pop_front();
    // The writer is done with the frame when the call returns.
    onVideoFrameReleased();
    const VxResult written = m_writer->WriteVideoFrame(next.item.get(), next.time);
    if (written < 0) {
        CVxMessageLogger().error() << "WriteVideoFrame() failed! errno" << written;
        return false;
    }
    m_lastVideoTime = next.time;
    reportProgressAt(next.time);
    return true;
}

void CVxFileConvertEngineWriter::reportProgressAt(std::int64_t time)
{
    if (m_duration <= 0)
        return;
    // Times outside the duration are clamped to its ends; 2500000 of 10000000 gives 2500.
    const double part = std::clamp(double(time) / double(m_duration), 0.0, 1.0);
    const auto progress = std::int32_t(std::lround(part * kProgressScale));
    if (progress == m_progress)
        return;
    m_progress = progress;
    m_worker->ReportProgress(progress);
}

void CVxFileConvertEngineWriter::onStreamEnded(bool video)
{
    if (!isOpen() || isStopping() || !(video ? hasVideo() : hasAudio()) || (video ? m_videoEnded : m_audioEnded))
        return;
    bool drained = false;
    if (video) {
        // Set before draining, because audioGoesFirst() reads it and must stop holding audio back
        // for video.
        m_videoEnded = true;
        drained = drain(true, false);
        if (drained)
            m_writer->BeginVideoFlush();
    } else {
        m_audioEnded = true;
        drained = drain(false, true);
        if (drained)
            m_writer->BeginAudioFlush();
    }
    if (!drained) {
        fail();
        return;
    }
    // An end for a stream the output lacks is turned away above, so that stream's flag must
    // already be true for a one-stream run to finish.
    if (m_videoEnded && m_audioEnded)
        finishOutput();
}

void CVxFileConvertEngineWriter::finishOutput()
{
    const VxResult finished = m_writer->Finish();
    if (finished < 0) {
        CVxMessageLogger().error() << "FlushWriter() failed! errno=" << finished;
        fail();
        return;
    }
    // The writer is let go before the end is reported, and full progress goes out ahead of that
    // report.
    m_writer.reset();
    if (m_progress < kProgressScale) {
        m_progress = kProgressScale;
        m_worker->ReportProgress(kProgressScale);
    }
    m_worker->ReportConvertEnd(0, 0, {});
    reset();
}
