#include "CVxStreamingFileWriter.h"

#include "CVxAudioSamplesWrapper.h"
#include "CVxFileWriterResampler_p.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngine.h"
#include "VxAudioBuffer.h"
#include "VxConvertAudioSamples.h"
#include "VxFileWriterRunFlags_p.h"
#include "VxSampleFormat.h"

#include <algorithm>
#include <vector>

namespace {

// The engine audio credits that a buffer handed to an asynchronous writer stands for.
constexpr const char* kCreditsProperty = "pipe-res-cnt";

SVxAudioPlanes planesOf(IVxAudioSamples* samples)
{
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    return planes;
}

} // namespace

void CVxStreamingFileWriter::onAudioSamplesArrived(IVxAudioSamples* samples, std::int64_t streamTime)
{
    // A recording's audio starts with its first video frame.
    const bool beforeRecording = isRecording() && m_run.timeOffset == kUnset;
    if (!servicesReady() || m_idle || isStopping() || !hasAudioStream() || m_audioEnded || beforeRecording
        || m_writeFailed || skipsResumedItem(false, streamTime)) {
        m_engine->releaseAudioCredit();
        return;
    }
    CVxComPtr<IVxAudioSamples> converted = convertAudioSamples(samples);
    if (!converted) {
        m_engine->releaseAudioCredit();
        m_detailText = CVxString::fromLatin1("Failed to handle arrived audio samples.");
        reportError();
        return;
    }
    m_audioQueue.push_back({ std::move(converted), streamTime - m_run.timeOffset });
    if (!writeQueued(false, false)) {
        m_detailText = CVxString::fromLatin1("Failed to handle arrived audio samples.");
        reportError();
    }
}

CVxComPtr<IVxAudioSamples> CVxStreamingFileWriter::convertAudioSamples(IVxAudioSamples* samples)
{
    const SVxAudioResolution& target = m_run.audioFormat;
    samples->AddRef();
    CVxComPtr<IVxAudioSamples> converted(samples);
    if (samples->GetSampleFormat() != target.sampleFormat || samples->GetChannelCount() != target.channelCount) {
        IVxAudioSamples* copied = nullptr;
        if (VxConvertAudioSamples(m_audioResources.get(), samples, target.sampleFormat, target.channelCount, &copied)
            < 0)
            return nullptr;
        converted.reset(copied);
    }
    if (converted->GetSampleRate() == target.sampleRate)
        return converted;
    if (!m_resampler->isOpen() && !m_resampler->open(converted.get(), target))
        return nullptr;
    return m_resampler->convert(converted.get(), m_audioAllocator.get());
}

bool CVxStreamingFileWriter::writeNextAudio(bool flush, bool* done)
{
    *done = false;
    if (m_segments.switching || m_segments.audioEnded) {
        *done = true;
        return true;
    }
    if (m_segments.enabled && (m_leftover.samples || !m_audioQueue.empty())) {
        const ESegmentPlace place
            = segmentPlace(false, m_leftover.samples ? m_leftover.time : m_audioQueue.front().time);
        if (place != ESegmentPlace::InSegment) {
            *done = true;
            return place == ESegmentPlace::Later || endSegmentStream(false);
        }
    }
    if (m_audioQueue.empty() || m_audioQueue.front().item->GetActualSampleCount() != m_run.audioFrameSize
        || m_leftover.samples)
        return writeReframedAudio(flush, done);
    const SQueued<IVxAudioSamples> next = std::move(m_audioQueue.front());
    m_audioQueue.pop_front();
    if (endsAfterRequest(next.time)) {
        m_engine->releaseAudioCredit();
        return true;
    }
    // A synchronous writer is done with the buffer when the call returns; an asynchronous one
    // gives the credit back through its callback.
    const bool asynchronous = writerIsAsynchronous();
    if (asynchronous)
        next.item->SetProperty(kCreditsProperty, CVxVariant(1));
    else
        m_engine->releaseAudioCredit();
    if (!sendAudio(next.item.get(), writerTime(next.time), asynchronous ? 1 : 0))
        return false;
    noteAudioWritten(next.time);
    return true;
}

bool CVxStreamingFileWriter::writeReframedAudio(bool flush, bool* done)
{
    *done = false;
    if (m_audioQueue.empty() && !m_leftover.samples) {
        *done = true;
        return true;
    }
    const int available = VxWaitingAudioSampleCount(m_leftover, m_audioQueue, m_run.audioFrameSize);
    if (available < m_run.audioFrameSize && !flush) {
        *done = true;
        return true;
    }
    const SVxAudioResolution& format = m_run.audioFormat;
    IVxAudioSamples* made = nullptr;
    if (m_audioAllocator->Allocate(
            format.sampleFormat, format.sampleRate, m_run.audioFrameSize, format.channelCount, &made)
        < 0)
        return false;
    const CVxComPtr<IVxAudioSamples> frame(made);
    std::int64_t time = kUnset;
    int taken = 0;
    VxRepackAudioFrame(
        &m_leftover, &m_audioQueue, format, m_run.audioFrameSize, m_run.audioFrameDuration, frame.get(), &time, &taken);
    // Each buffer taken costs one credit, back now to a synchronous writer; the frame stands for
    // them with an asynchronous one.
    const bool asynchronous = writerIsAsynchronous();
    if (!asynchronous)
        giveAudioCreditsBack(taken);
    const int credits = asynchronous ? taken : 0;
    if (endsAfterRequest(time)) {
        giveAudioCreditsBack(credits);
        return true;
    }
    if (asynchronous)
        frame->SetProperty(kCreditsProperty, CVxVariant(credits));
    if (!sendAudio(frame.get(), writerTime(time), credits))
        return false;
    noteAudioWritten(time);
    return true;
}

bool CVxStreamingFileWriter::endsAfterRequest(std::int64_t time) const
{
    return (m_run.flags & VxRunCutAudioAtEnd) && time + m_run.audioFrameDuration > m_run.endTime - m_run.timeOffset;
}

bool CVxStreamingFileWriter::sendAudio(IVxAudioSamples* samples, std::int64_t time, int credits)
{
    const VxResult written = sendAudioToWriter(samples, time);
    if (written >= 0)
        return true;
    CVxMessageLogger().error() << "WriteAudioSamples() failed! errno=0x"
                               << CVxString::number(std::uint32_t(written), 16);
    giveAudioCreditsBack(credits);
    onWriteFailed();
    return false;
}

void CVxStreamingFileWriter::giveAudioCreditsBack(int count)
{
    for (int i = 0; i < count; ++i)
        m_engine->releaseAudioCredit();
}

VxResult CVxStreamingFileWriter::sendAudioToWriter(IVxAudioSamples* samples, std::int64_t time)
{
    if (!(m_run.flags & VxRunMonoStreams)) {
        IVxAudioSamples* const buffers[] = { samples };
        const std::int64_t times[] = { time };
        return m_writer->WriteAudioSamples(buffers, times);
    }
    if (!samples)
        return VxResultNullPointer;
    // One stream per channel, each over one plane of the buffer; the wrappers keep it alive.
    const std::int32_t streams = m_writer->GetAudioStreamCount();
    if (!VxIsPlanarSampleFormat(samples->GetSampleFormat()) || samples->GetChannelCount() != streams || streams < 1
        || streams > SVxAudioPlanes::kMaxPlanes)
        return VxResultInvalidArgument;
    const SVxAudioPlanes planes = planesOf(samples);
    // The credits go back once, with the first stream's buffer.
    const CVxVariant credits = samples->GetProperty(kCreditsProperty);
    std::vector<CVxComPtr<IVxAudioSamples>> wrappers;
    std::vector<IVxAudioSamples*> buffers;
    for (int channel = 0; channel < streams; ++channel) {
        SVxAudioPlanes plane;
        plane.planes[0] = planes.planes[channel];
        plane.lineSize = planes.lineSize;
        CVxComPtr<IVxAudioSamples> wrapper(new CVxAudioSamplesWrapper(
            plane, m_run.monoStreamFormat, samples->GetSampleRate(), samples->GetMaxSampleCount(), 1));
        wrapper->SetActualSampleCount(std::uint32_t(samples->GetActualSampleCount()));
        wrapper->SetAttachedObject(IID_IVxAudioSamples, samples);
        if (channel == 0 && credits.isValid() && credits.toInt() > 0)
            wrapper->SetProperty(kCreditsProperty, credits);
        buffers.push_back(wrapper.get());
        wrappers.push_back(std::move(wrapper));
    }
    const std::vector<std::int64_t> times(buffers.size(), time);
    return m_writer->WriteAudioSamples(buffers.data(), times.data());
}

void CVxStreamingFileWriter::noteAudioWritten(std::int64_t time)
{
    m_lastAudioEndWritten = time + m_run.audioFrameDuration;
    if (!hasVideoStream())
        reportProgressAt(m_lastAudioEndWritten);
}
