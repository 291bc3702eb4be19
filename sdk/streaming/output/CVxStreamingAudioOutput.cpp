#include "CVxStreamingAudioOutput.h"

#include "CVxAudioBlockRetimer_p.h"
#include "CVxMessageLogger.h"
#include "VxAudioDeviceFormat.h"
#include "VxSampleFormat.h"

namespace {

constexpr unsigned kAudioOutputStopWaitMs = 5000;
constexpr std::int64_t kInitialLeadMs = 300;
// The owner's clock started so shortly before this one that both read the same.
constexpr std::int64_t kClockAlignmentMs = 10;

SVxAudioDeviceFormat toDeviceFormat(const SVxAudioOutputFormat& format)
{
    return { format.channelCount, format.bitsPerSample, format.sampleRate, format.sampleType };
}

// The device's preferred format with a sample size that the SDK can feed.
SVxAudioOutputFormat negotiatedFormat(const CVxAbstractAudioOutputDeviceInfo& device)
{
    SVxAudioDeviceInfo info { toDeviceFormat(device.GetPreferredFormat()), {} };
    std::vector<std::uint32_t> sizes;
    device.GetSupportedSampleSizes(sizes);
    info.supportedSampleSizes.assign(sizes.begin(), sizes.end());
    const SVxAudioDeviceFormat chosen = VxPreferredAudioDeviceFormat(&info);
    return { chosen.channelCount, chosen.sampleSize, chosen.sampleRate, chosen.sampleType };
}

} // namespace

CVxStreamingAudioOutput::CVxStreamingAudioOutput(IVxStreamingAudioOutputOwner* owner)
    : CVxStreamingAudioOutput(owner, VxCreateAudioOutputDeviceInfo(), nullptr)
{
}

CVxStreamingAudioOutput::CVxStreamingAudioOutput(IVxStreamingAudioOutputOwner* owner,
    CVxRefPtr<CVxAbstractAudioOutputDeviceInfo> device, CVxComPtr<IVxAudioOutputFactory> factory)
    : m_owner(owner)
    , m_device(std::move(device))
    , m_factory(std::move(factory))
    , m_retimer(std::make_unique<CVxAudioBlockRetimer>(
          [this](CVxComPtr<IVxAudioSamples> block, std::int64_t time, bool credit) {
              const std::lock_guard<std::mutex> lock(m_mutex);
              queueBlock(std::move(block), time, credit ? 1 : 0);
          },
          [this] { m_owner->requestAudioSamples(); }))
{
    if (!m_device)
        return;
    m_deviceFormat = negotiatedFormat(*m_device);
    m_deviceResolution = VxAudioResolutionFromDeviceFormat(toDeviceFormat(m_deviceFormat));
    m_bytesPerFrame = m_deviceFormat.bitsPerSample / 8 * m_deviceFormat.channelCount;
}

CVxStreamingAudioOutput::~CVxStreamingAudioOutput()
{
    shutDown();
    wait(WaitForever);
}

void CVxStreamingAudioOutput::startPlayback(
    std::int64_t startTime, std::int32_t sampleRate, const CVxElapsedTimer& clock, CVxPlaybackTimeMap* timeMap)
{
    if (!m_device)
        return;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_isStopped)
        return;
    m_sampleRate = sampleRate;
    if (timeMap)
        timeMap->addRef();
    m_timeMap.reset(timeMap);
    m_clock.start();
    const std::int64_t sinceOwnerStart = clock.msecsTo(m_clock);
    m_clockOffset = (sinceOwnerStart >= 0 && sinceOwnerStart <= kClockAlignmentMs) ? -sinceOwnerStart : 0;
    m_lead = kInitialLeadMs;
    m_startTime = startTime;
    m_syncPending = true;
    m_isStopped = false;
    m_startNotified = false;
    m_syncEnabled = false;
    m_leadRaised = false;
    m_ending = false;
    m_work.notify_all();
}

bool CVxStreamingAudioOutput::fitsDevice(IVxAudioSamples& samples) const
{
    return samples.GetSampleFormat() == m_deviceResolution.sampleFormat
        && samples.GetChannelCount() == m_deviceResolution.channelCount && samples.GetActualSampleCount() > 0;
}

void CVxStreamingAudioOutput::pushAudioSamples(IVxAudioSamples* samples, std::int64_t streamTime)
{
    if (!samples)
        return;
    if (!m_device) {
        m_owner->requestAudioSamples();
        return;
    }
    // Blocks are copied into periods byte for byte: another layout would be read past its end.
    if (!fitsDevice(*samples)) {
        CVxMessageLogger().error("Audio samples do not match the audio output's format!");
        m_owner->requestAudioSamples();
        return;
    }
    samples->AddRef();
    CVxComPtr<IVxAudioSamples> block(samples);
    CVxRefPtr<CVxPlaybackTimeMap> timeMap;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_isStopped) {
            m_owner->requestAudioSamples();
            return;
        }
        if (!m_timeMap) {
            queueBlock(std::move(block), streamTime, 1);
            return;
        }
        timeMap = m_timeMap;
    }
    const std::lock_guard<std::mutex> conversionLock(m_conversionMutex);
    m_retimer->retime(*block, streamTime, *timeMap);
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Stopped meanwhile: nothing of this block may outlive the playback.
    if (m_isStopped) {
        dropQueue();
        m_retimer->reset();
    }
}

void CVxStreamingAudioOutput::queueBlock(CVxComPtr<IVxAudioSamples> samples, std::int64_t time, std::int32_t credits)
{
    m_queue.push_back({ std::move(samples), time, credits });
    if (m_queue.size() == 1 && !m_inSyncWait)
        m_work.notify_all();
}

void CVxStreamingAudioOutput::returnCredits(std::int32_t credits)
{
    for (std::int32_t i = 0; i < credits; ++i)
        m_owner->requestAudioSamples();
}

void CVxStreamingAudioOutput::dropQueue()
{
    for (const SQueuedBlock& block : m_queue)
        returnCredits(block.credits);
    m_queue.clear();
}

void CVxStreamingAudioOutput::setLead(std::int64_t milliseconds)
{
    changeLead(milliseconds, false);
}

void CVxStreamingAudioOutput::raiseLead(std::int64_t milliseconds)
{
    changeLead(milliseconds, true);
}

void CVxStreamingAudioOutput::changeLead(std::int64_t milliseconds, bool onlyUpwards)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_isStopped || (onlyUpwards && milliseconds <= m_lead))
        return;
    m_lead = milliseconds;
    m_syncPending = true;
    m_work.notify_all();
}

void CVxStreamingAudioOutput::enableSync(std::int64_t milliseconds)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_isStopped)
        return;
    m_syncEnabled = true;
    if (milliseconds <= 0)
        return;
    m_lead = std::max(m_lead, milliseconds);
    m_leadRaised = true;
}

void CVxStreamingAudioOutput::endPlayback()
{
    if (!m_device) {
        // Nothing sounds without a device, so the end is there at once.
        m_owner->onAudioEnded();
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_isStopped)
            return;
    }
    const std::lock_guard<std::mutex> conversionLock(m_conversionMutex);
    m_retimer->flush();
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Stopped meanwhile: nothing of this playback may outlive it.
    if (m_isStopped) {
        dropQueue();
        m_retimer->reset();
        return;
    }
    m_ending = true;
    m_work.notify_all();
}

void CVxStreamingAudioOutput::stopPlayback()
{
    if (!m_device)
        return;
    bool requested = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_isStopped) {
            m_stopRequested = true;
            requested = true;
            m_work.notify_all();
        }
    }
    if (requested && !m_stopped.wait(kAudioOutputStopWaitMs)) {
        CVxMessageLogger().error() << "Unable to stop streaming audio output within " << 5.0
                                   << " seconds. System may freeze!";
        m_stopped.wait(CVxWaitableEvent::WaitForever);
    }
    const std::lock_guard<std::mutex> conversionLock(m_conversionMutex);
    m_retimer->reset();
}

void CVxStreamingAudioOutput::shutDown()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
    m_work.notify_all();
}
