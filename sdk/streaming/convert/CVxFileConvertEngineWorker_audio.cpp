#include "CVxFileConvertEngineWorker_p.h"

#include "CVxFileConvertEngineWriter_p.h"
#include "CVxMessageLogger.h"
#include "VxAudioSampleTime_p.h"
#include "VxFileConvertEvents_p.h"
#include "VxStreamTime.h"

#include <cmath>

namespace {

// Audio that starts later than this after the range start keeps its place in the output.
constexpr std::int64_t kAudioStartGap = 50000;

} // namespace

void CVxFileConvertEngineWorker::onAudioSamples(IVxAudioSamples* samples, std::int64_t time)
{
    if (!m_currentTask) {
        CVxMessageLogger().error(" current task is invalid!");
        returnAudioCredit(false);
        return;
    }
    if (m_stopped || m_endReported.load(std::memory_order_acquire)) {
        returnAudioCredit(true);
        return;
    }
    ProcessAudioSample(samples, time);
}

void CVxFileConvertEngineWorker::ProcessAudioSample(IVxAudioSamples* samples, std::int64_t time)
{
    if (m_run.audioFinished) {
        returnAudioCredit(false);
        return;
    }
    // Whether the sound ends with the video must not depend on which reader was faster.
    const bool timed = samples && time != VxNoStreamTime;
    if (!m_heldAudio.empty() || (timed && waitsForVideo(m_run.audioFromPcm ? time : time - m_run.start))) {
        if (samples)
            samples->AddRef();
        m_heldAudio.push_back({ CVxComPtr<IVxAudioSamples>(samples), time });
        return;
    }
    writeOrEndAudio(samples, time);
}

bool CVxFileConvertEngineWorker::waitsForVideo(std::int64_t outputTime) const
{
    const bool videoPaces = !m_run.reverse && !(m_run.writerFlags & VxConvertWriterNoVideo);
    return videoPaces && !m_run.videoFinished && outputTime > m_run.outputTime;
}

void CVxFileConvertEngineWorker::releaseHeldAudio()
{
    while (!m_heldAudio.empty() && !m_run.audioFinished) {
        const SHeldAudio& front = m_heldAudio.front();
        const bool timed = front.samples && front.time != VxNoStreamTime;
        if (timed && waitsForVideo(m_run.audioFromPcm ? front.time : front.time - m_run.start))
            return;
        const SHeldAudio next = front;
        m_heldAudio.pop_front();
        writeOrEndAudio(next.samples.get(), next.time);
    }
    if (m_run.audioFinished)
        dropHeldAudio();
}

// Each buffer, and the end too, came with a credit.
void CVxFileConvertEngineWorker::dropHeldAudio()
{
    for (std::size_t i = 0; i < m_heldAudio.size(); ++i)
        returnAudioCredit(false);
    m_heldAudio.clear();
}

void CVxFileConvertEngineWorker::writeOrEndAudio(IVxAudioSamples* samples, std::int64_t time)
{
    // PCM cache buffers are timed from the start of the range already.
    const std::int64_t end = m_run.audioFromPcm ? m_run.end - m_run.start : m_run.end;
    // The end of the stream carries no time to rebase.
    const bool noTime = !samples || time == VxNoStreamTime;
    const std::int64_t outputTime = noTime ? 0 : m_run.audioFromPcm ? time : time - m_run.start;
    const bool ended = noTime || time >= end || (m_run.videoRanOut && outputTime > videoOutputTime());
    if (ended) {
        CVxMessageLogger().info("ProcessAudioSample is eos");
        endAudio();
        returnAudioCredit(true);
        return;
    }
    const int rate = m_run.audioFormat.sampleRate;
    CVxComPtr<IVxAudioSamples> timed;
    if (samples->GetSampleRate() == rate) {
        samples->AddRef();
        timed.reset(samples);
    } else {
        timed = resample(samples);
    }
    if (!timed || timed->GetActualSampleCount() <= 0) {
        returnAudioCredit(true);
        return;
    }
    if (m_run.samplesWritten == 0 && !m_run.audioFromPcm && outputTime > kAudioStartGap)
        m_run.samplesWritten = VxSamplesAtTime(outputTime, rate);
    const std::int64_t written = VxTimeOfSamples(m_run.samplesWritten, rate);
    m_run.samplesWritten += timed->GetActualSampleCount();
    CVxObject::postEvent(m_writer.get(), new CVxFileConvertAudioSamplesEvent(std::move(timed), written));
}

void CVxFileConvertEngineWorker::endAudio()
{
    m_run.audioFinished = true;
    CVxObject::postEvent(m_writer.get(), new CVxEvent(VxConvertEventAudioEnded));
}

CVxComPtr<IVxAudioSamples> CVxFileConvertEngineWorker::resample(IVxAudioSamples* samples)
{
    const int outputRate = m_run.audioFormat.sampleRate;
    const double ratio = double(samples->GetSampleRate()) / outputRate;
    if (std::lround(samples->GetActualSampleCount() / ratio) <= 0) {
        CVxMessageLogger().error() << "current sample rate is invalid! sampleRate:" << outputRate;
        return nullptr;
    }
    const SVxAudioResolution input { samples->GetSampleRate(), samples->GetSampleFormat(), samples->GetChannelCount() };
    const bool sameInput = input.sampleRate == m_resamplerInput.sampleRate
        && input.sampleFormat == m_resamplerInput.sampleFormat && input.channelCount == m_resamplerInput.channelCount;
    if (!m_resampler.isOpen() || !sameInput) {
        // The same format and channels at the output rate.
        if (!m_resampler.open(samples, { outputRate, input.sampleFormat, input.channelCount }))
            return nullptr;
        m_resamplerInput = input;
    }
    return m_resampler.convert(samples, m_audioAllocator.get());
}
