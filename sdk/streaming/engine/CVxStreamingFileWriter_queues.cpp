#include "CVxStreamingFileWriter.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "VxFileWriterRunFlags_p.h"

bool CVxStreamingFileWriter::hasVideoStream() const
{
    return !(m_run.flags & VxRunNoVideo);
}

bool CVxStreamingFileWriter::hasAudioStream() const
{
    return !(m_run.flags & VxRunNoAudio);
}

bool CVxStreamingFileWriter::isRecording() const
{
    return m_run.flags & VxRunRecording;
}

bool CVxStreamingFileWriter::writerIsAsynchronous() const
{
    return m_writer && m_writer->IsAsynchronous();
}

bool CVxStreamingFileWriter::writeUntilDone(bool video, bool flush)
{
    for (;;) {
        bool done = false;
        if (!(video ? writeNextVideoFrame(&done) : writeNextAudio(flush, &done)))
            return false;
        if (done)
            return true;
    }
}

bool CVxStreamingFileWriter::writeQueued(bool drainVideo, bool drainAudio)
{
    // An asynchronous writer orders what it is given itself.
    if (writerIsAsynchronous())
        return writeUntilDone(true, false) && writeUntilDone(false, drainAudio);
    if (isRecording()) {
        writeUntilDone(true, false);
        writeUntilDone(false, false);
        return true;
    }
    // A stream with nothing to write now lets the other one go on, which in a segmented run may be
    // what it waits for; the writing stops once neither has anything.
    for (int doneInARow = 0; doneInARow < 2;) {
        bool done = false;
        if (!(nextWriteIsAudio() ? writeNextAudio(false, &done) : writeNextVideoFrame(&done)))
            return false;
        doneInARow = done ? doneInARow + 1 : 0;
    }
    if (drainVideo && !writeUntilDone(true, false))
        return false;
    return !drainAudio || writeUntilDone(false, true);
}

bool CVxStreamingFileWriter::nextWriteIsAudio() const
{
    if (!hasVideoStream())
        return true;
    if (!hasAudioStream())
        return false;
    // A stream at the segment's end lets the other one reach it; audio past the segment's end
    // waits until the video has found where the segment is cut.
    if (m_segments.videoEnded)
        return true;
    if (m_segments.audioEnded || m_segments.audioWaitsForCut)
        return false;
    // A stream that has ended waits for nothing more, so the other one goes on alone; else the one
    // that is behind goes first.
    if (m_videoEnded && !m_audioEnded)
        return true;
    if (m_audioEnded || m_lastVideoWritten == kUnset)
        return false;
    if (m_lastAudioEndWritten == kUnset)
        return true;
    return m_lastVideoWritten > m_lastAudioEndWritten;
}

void CVxStreamingFileWriter::onStreamEnded(bool video)
{
    if (!servicesReady() || m_idle || isStopping() || m_writeFailed || !(video ? hasVideoStream() : hasAudioStream()))
        return;
    (video ? m_videoEnded : m_audioEnded) = true;
    // Segments take the rest of an ended stream as far as their ends allow.
    const bool written = m_segments.enabled ? writeQueued(m_videoEnded, m_audioEnded) : writeQueued(video, !video);
    if (!written) {
        m_detailText = CVxString::fromLatin1("Failed to write frames.");
        reportError();
    }
    // The engine's stop ends a run whose writer failed, without the trailer.
    if (m_writeFailed)
        return;
    if (m_segments.enabled) {
        if (written)
            endFinishedStreams();
        return;
    }
    if (written) {
        if (video)
            m_writer->BeginVideoFlush();
        else
            m_writer->BeginAudioFlush();
    }
    if (m_videoEnded && m_audioEnded)
        completeRun();
}

void CVxStreamingFileWriter::completeRun()
{
    const VxResult finished = m_writer->Finish();
    m_finished = true;
    m_fileComplete = finished >= 0;
    if (m_fileComplete) {
        stopRun(false);
        return;
    }
    CVxMessageLogger().error() << "FlushWriter() failed! errno=" << CVxString::number(finished);
    m_detailText = CVxString::fromLatin1("Failed to flush writer.");
    reportError();
}

void CVxStreamingFileWriter::returnQueuedCredits()
{
    for (std::size_t i = 0; i < m_videoQueue.size(); ++i)
        m_engine->releaseVideoCredit();
    for (std::size_t i = 0; i < m_audioQueue.size(); ++i)
        m_engine->releaseAudioCredit();
    m_videoQueue.clear();
    m_audioQueue.clear();
}

void CVxStreamingFileWriter::onWriteFailed()
{
    // A recording goes on past what its writer lost: the moment cannot be recorded again.
    if (isRecording())
        return;
    m_writeFailed = true;
    returnQueuedCredits();
    m_leftover = SVxAudioLeftover {};
}
