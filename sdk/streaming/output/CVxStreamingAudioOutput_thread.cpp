#include "CVxStreamingAudioOutput.h"

#include "CVxMessageLogger.h"

#include <chrono>

namespace {

// Two failed opens in a row give up on the device until the next playback.
constexpr int kOpenAttempts = 2;
constexpr auto kReopenDelay = std::chrono::milliseconds(20);
constexpr std::int32_t kOutputDefaultSampleRate = 44100;

} // namespace

void CVxStreamingAudioOutput::run()
{
    if (!m_device)
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        if (m_stopRequested) {
            if (!m_isStopped)
                resetPlayback();
            m_stopRequested = false;
            m_openFailures = 0;
            m_stopped.set();
            continue;
        }
        if (m_isStopped) {
            m_work.wait(lock);
            continue;
        }
        runPlayback(lock);
    }
    if (!m_isStopped)
        resetPlayback();
    lock.unlock();
    releaseOutput();
    m_period = {};
    m_spill = {};
    m_silence = {};
}

// One pass of playback; state lock held on entry and on return.
void CVxStreamingAudioOutput::runPlayback(std::unique_lock<std::mutex>& lock)
{
    if (m_openFailures >= kOpenAttempts) {
        dropQueue();
        if (m_ending)
            finishPlayback(lock);
        else
            m_work.wait(lock);
        return;
    }
    const std::int32_t sampleRate = m_sampleRate;
    lock.unlock();
    const bool prepared = prepareOutput(sampleRate);
    lock.lock();
    if (m_stopRequested || m_quit)
        return;
    if (!prepared) {
        ++m_openFailures;
        m_work.wait_for(lock, kReopenDelay, [this] { return m_stopRequested || m_quit; });
        if (m_openFailures == kOpenAttempts && !m_startNotified) {
            // Video must not wait for sound that will not come.
            lock.unlock();
            m_owner->onAudioStarted();
            lock.lock();
        }
        dropQueue();
        return;
    }
    m_openFailures = 0;
    // Without a new block only a whole period waiting for its time can go on, or at the end the
    // playback's last frames.
    const bool periodReady = m_syncPending && m_period.frames > 0 && m_period.frames == periodFrames();
    const bool lastFrames = m_ending && (m_period.frames > 0 || m_spill.frames > 0);
    if (m_queue.empty() && !periodReady && !lastFrames) {
        if (m_ending)
            finishPlayback(lock);
        else
            m_work.wait(lock);
        return;
    }
    writePeriod(lock);
}

// State lock held.
void CVxStreamingAudioOutput::resetPlayback()
{
    dropQueue();
    m_period.empty();
    m_spill.empty();
    m_sampleRate = kOutputDefaultSampleRate;
    m_timeMap.reset();
    m_clockOffset = 0;
    m_lead = 0;
    m_startTime = 0;
    m_syncPending = true;
    // The object stays: its next open is for the next playback's rate.
    if (m_output)
        m_output->Stop();
    m_isStopped = true;
    m_startNotified = false;
    m_syncEnabled = false;
    m_leadRaised = false;
    m_ending = false;
}

bool CVxStreamingAudioOutput::prepareOutput(std::int32_t sampleRate)
{
    if (m_output && m_output->GetFormat().sampleRate == sampleRate) {
        if (m_output->GetState() == VxAudioOutputClosed)
            return startOutput();
        return true;
    }
    releaseOutput();
    if (!m_factory) {
        IVxAudioOutputFactory* factory = nullptr;
        VxCreateAudioOutputFactory(&factory);
        m_factory.reset(factory);
    }
    if (!m_factory) {
        CVxMessageLogger().error("Failed to create audio output factory!");
        return false;
    }
    SVxAudioOutputFormat format = m_deviceFormat;
    format.sampleRate = sampleRate;
    IVxAudioOutput* output = nullptr;
    if (m_factory->CreateAudioOutput(format, &output) < 0) {
        CVxMessageLogger().error("CreateAudioOutput() failed!");
        return false;
    }
    m_output.reset(output);
    return startOutput();
}

bool CVxStreamingAudioOutput::startOutput()
{
    if (!m_output->Start()) {
        CVxMessageLogger().error() << "Failed to start audio output, errno=" << m_output->GetLastError();
        return false;
    }
    CVxMessageLogger().info("Audio output started. sample rate=%d, period size=%d", m_output->GetFormat().sampleRate,
        m_output->GetPeriodSize());
    m_output->SetVolume(m_volume);
    return true;
}

void CVxStreamingAudioOutput::releaseOutput()
{
    if (!m_output)
        return;
    if (m_output->GetState() != VxAudioOutputClosed) {
        m_output->Stop();
        CVxMessageLogger().info("Audio output stopped.");
    }
    m_output.reset();
}
