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
    if (isRecording()) {
        writeUntilDone(true, false);
        writeUntilDone(false, false);
        return true;
    }
    for (;;) {
        // A stream that has ended waits for nothing more, so the other one goes on alone; else
        // the one that is behind goes first.
        bool audio;
        if (!hasVideoStream() || (m_videoEnded && !m_audioEnded))
            audio = true;
        else if (!hasAudioStream() || m_audioEnded || m_lastVideoWritten == kUnset)
            audio = false;
        else if (m_lastAudioEndWritten == kUnset)
            audio = true;
        else
            audio = m_lastVideoWritten > m_lastAudioEndWritten;
        bool done = false;
        if (!(audio ? writeNextAudio(false, &done) : writeNextVideoFrame(&done)))
            return false;
        if (done)
            break;
    }
    if (drainVideo && !writeUntilDone(true, false))
        return false;
    return !drainAudio || writeUntilDone(false, true);
}

void CVxStreamingFileWriter::onStreamEnded(bool video)
{
    if (!servicesReady() || m_idle || isStopping() || !(video ? hasVideoStream() : hasAudioStream()))
        return;
    bool written;
    if (video) {
        m_videoEnded = true;
        written = writeQueued(true, false);
        if (written)
            m_writer->BeginVideoFlush();
    } else {
        m_audioEnded = true;
        written = writeQueued(false, true);
        if (written)
            m_writer->BeginAudioFlush();
    }
    if (!written) {
        m_detailText = CVxString::fromLatin1("Failed to write frames.");
        reportError();
    }
    if (!m_videoEnded || !m_audioEnded)
        return;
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
