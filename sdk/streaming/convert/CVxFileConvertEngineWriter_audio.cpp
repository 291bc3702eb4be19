/*
 * Takes audio buffers from their arrival to the file writer. A buffer is brought into the output
 * format and queued with its time moved by the run's offset; drain() then decides when audio may
 * go out relative to the video. A queued buffer of exactly the writer's frame size is sent as it
 * is, otherwise one is built from the carry-over and the queue. A failed write travels back
 * through drain() to fail().
 */
#include "CVxFileConvertEngineWriter_p.h"

#include "CVxFileConvertEngineWorker_p.h"
#include "CVxMessageLogger.h"
#include "VxConvertAudioSamples.h"

void CVxFileConvertEngineWriter::onAudioSamples(IVxAudioSamples* samples, std::int64_t time)
{
    if (!isOpen() || isStopping() || m_audioEnded || !samples) {
        onAudioSamplesReleased();
        return;
    }
    CVxComPtr<IVxAudioSamples> converted = convertAudio(samples);
    if (!converted) {
        onAudioSamplesReleased();
        fail();
        return;
    }
    m_audioQueue.push_back({ std::move(converted), time - m_timeOffset });
    if (!drain(false, false))
        fail();
}

CVxComPtr<IVxAudioSamples> CVxFileConvertEngineWriter::convertAudio(IVxAudioSamples* samples)
{
    // The conversion below is given a sample format and a channel count but no rate, so a buffer
    // with another rate is refused.
    if (samples->GetSampleRate() != m_audioFormat.sampleRate) {
        CVxMessageLogger().error("Audio samples sample rate don't match that of audio resolution!");
        return nullptr;
    }
    // A buffer in the output format is taken as it is; the channel map applies to the others.
    if (samples->GetSampleFormat() == m_audioFormat.sampleFormat
        && samples->GetChannelCount() == m_audioFormat.channelCount) {
        // This count goes to the returned pointer, so the caller's own count on samples stays
        // untouched.
        samples->AddRef();
        return CVxComPtr<IVxAudioSamples>(samples);
    }
    IVxAudioSamples* converted = nullptr;
    VxConvertAudioSamples(m_audioResources.get(), samples, m_audioFormat.sampleFormat, m_audioFormat.channelCount,
        &converted, m_channelMap);
    return CVxComPtr<IVxAudioSamples>(converted);
}

bool CVxFileConvertEngineWriter::canWriteAudio(bool flush) const
{
    // With a frame size of 1024 and 1500 samples waiting, one frame can go out now; the other 476
    // wait for more input, or go out under flush.
    const int available = VxWaitingAudioSampleCount(m_leftover, m_audioQueue, m_audioFrameSize);
    return available >= m_audioFrameSize || (flush && available > 0);
}

bool CVxFileConvertEngineWriter::writeNextAudio()
{
    // The shortcut needs an empty carry-over, because the older samples there must go out before
    // the front of the queue.
    if (!m_leftover.samples && !m_audioQueue.empty()
        && m_audioQueue.front().item->GetActualSampleCount() == m_audioFrameSize) {
        const SQueued<IVxAudioSamples> next = std::move(m_audioQueue.front());
        m_audioQueue.pop_front();
        // The writer is done with the buffer when the call returns.
        onAudioSamplesReleased();
        return sendAudio(next.item.get(), next.time);
    }
    std::int64_t time = kUnset;
    const CVxComPtr<IVxAudioSamples> regrouped = regroupAudio(&time);
    return regrouped && sendAudio(regrouped.get(), time);
}

CVxComPtr<IVxAudioSamples> CVxFileConvertEngineWriter::regroupAudio(std::int64_t* time)
{
    const SVxAudioResolution& format = m_audioFormat;
    IVxAudioSamples* made = nullptr;
    if (m_audioAllocator->Allocate(format.sampleFormat, format.sampleRate, m_audioFrameSize, format.channelCount, &made)
        < 0)
        return nullptr;
    const CVxComPtr<IVxAudioSamples> regrouped(made);
    int taken = 0;
    VxRepackAudioFrame(
        &m_leftover, &m_audioQueue, format, m_audioFrameSize, m_audioFrameDuration, regrouped.get(), time, &taken);
    // Each queued buffer used up owes the worker one credit, as on the direct path in
    // writeNextAudio().
    for (int i = 0; i < taken; ++i)
        onAudioSamplesReleased();
    return regrouped;
}

bool CVxFileConvertEngineWriter::sendAudio(IVxAudioSamples* samples, std::int64_t time)
{
    IVxAudioSamples* const buffers[] = { samples };
    const std::int64_t times[] = { time };
    const VxResult written = m_writer->WriteAudioSamples(buffers, times);
    if (written < 0) {
        CVxMessageLogger().error() << "WriteAudioSamples() failed! errno=0x"
                                   << CVxString::number(std::uint32_t(written), 16);
        return false;
    }
    std::int64_t muteStart = 0;
    std::int64_t muteEnd = 0;
    if (m_muteDetector.DetectedAudioSamplesMute(
            samples, time, m_audioFrameSize, m_audioFrameDuration, &muteStart, &muteEnd))
        m_worker->ReportMuteRange(muteStart, muteEnd);
    // audioGoesFirst() compares this end with the last video time, so it moves on only after a
    // successful write.
    m_lastAudioEnd = time + m_audioFrameDuration;
    if (!hasVideo())
        reportProgressAt(m_lastAudioEnd);
    return true;
}
