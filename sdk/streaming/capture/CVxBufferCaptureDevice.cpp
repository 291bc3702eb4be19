#include "CVxBufferCaptureDevice.h"

#include "CVxBufferCaptureDeviceWorker_p.h"
#include "CVxEvent.h"
#include "CVxMessageLogger.h"
#include "CVxVideoCaptureFrameGrabber_p.h"
#include "IVxAudioSamples.h"
#include "VxCaptureResults.h"
#include "VxSampleFormat.h"

#include <algorithm>
#include <utility>

VxResult VxCreateBufferCaptureDevice(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator,
    IVxVideoFrameAllocator* hostAllocator, IVxVideoCaptureDeviceCallback* callback, IVxVideoCaptureDevice** out)
{
    if (!manager || !gpuAllocator || !hostAllocator || !callback || !out)
        return VxResultInvalidArgument;
    *out = new CVxBufferCaptureDevice(manager, gpuAllocator, hostAllocator, callback);
    return VxResultSuccess;
}

CVxBufferCaptureDevice::CVxBufferCaptureDevice(IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* gpuAllocator, IVxVideoFrameAllocator* hostAllocator,
    IVxVideoCaptureDeviceCallback* callback)
    : m_callback(callback)
    , m_hostAllocator(VxComRetain(hostAllocator))
    , m_worker(std::make_unique<CVxBufferCaptureDeviceWorker>(manager, gpuAllocator, callback))
{
}

CVxBufferCaptureDevice::~CVxBufferCaptureDevice()
{
    StopCapture();
}

VxResult CVxBufferCaptureDevice::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxBufferCaptureDevice))
        return VxGetInterface(static_cast<IVxBufferCaptureDevice*>(this), out);
    return CVxCaptureDeviceBase::nonDelegatingQueryInterface(iid, out);
}

VxResult CVxBufferCaptureDevice::Configure(
    const SVxCaptureSize* size, const SVxRational* frameRate, std::int32_t rotation, bool mirror)
{
    if (size)
        m_sourceSize = *size;
    if (frameRate)
        m_frameRate = *frameRate;
    m_rotation = rotation & 3;
    m_mirror = mirror;
    m_outputSize = m_sourceSize;
    if (m_rotation == 1 || m_rotation == 3)
        std::swap(m_outputSize.width, m_outputSize.height);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_initialized = true;
    return VxResultSuccess;
}

VxResult CVxBufferCaptureDevice::AttachAudioDevice(IVxAudioCaptureDevice* device)
{
    m_audioDevice = VxComRetain(device);
    return VxResultSuccess;
}

VxResult CVxBufferCaptureDevice::StartCapture(
    std::int32_t, const CVxSettingsMap*, std::int32_t flags, const SVxCaptureSize*)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_initialized) {
            CVxMessageLogger().error("Buffer capture device is not initialized!");
            return VxResultFailure;
        }
        if (m_started || !m_worker)
            return VxResultFailure;
        m_firstSamplesSeen = false;
        m_audioBase = 0;
        m_firstSamplesTime = 0;
        m_started = true;
    }
    if (flags & VxCaptureGrabFrames)
        m_grabber = std::make_unique<CVxVideoCaptureFrameGrabber>(
            m_hostAllocator.get(), m_callback, (flags & VxCaptureGrabFullSize) != 0);
    m_worker->start({ m_outputSize, m_rotation, m_mirror, flags, m_grabber.get() });
    if (m_audioDevice)
        m_audioDevice->Start(this);
    return VxResultBufferCaptureStarted;
}

VxResult CVxBufferCaptureDevice::StopCapture()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_started)
            return VxResultSuccess;
        // Pictures already pushed are still delivered.
        CVxObject::sendPostedEvents(m_worker.get());
        m_worker.reset();
        m_initialized = false;
        m_started = false;
    }
    // Outside the mutex: the audio device's thread may be waiting for it in audioSamplesArrived.
    if (m_audioDevice)
        m_audioDevice->Stop();
    return VxResultSuccess;
}

VxResult CVxBufferCaptureDevice::Close(std::int64_t value1, std::int64_t value2, std::int64_t value3)
{
    StopCapture();
    if (m_audioDevice)
        m_audioDevice->Close(value1, value2, value3);
    m_audioDevice.reset();
    return VxResultSuccess;
}

VxResult CVxBufferCaptureDevice::PushVideoFrame(IVxVideoFrame* hostFrame, std::int64_t time)
{
    if (!hostFrame || hostFrame->GetMemoryLocation() != VxMemoryLocationHost)
        return VxResultInvalidArgument;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started || !m_worker)
        return VxResultNotPossible;
    m_worker->setPending(hostFrame, time);
    CVxObject::postEvent(m_worker.get(), new CVxEvent(CVxBufferCaptureDeviceWorker::kSendVideoFrameEvent));
    return VxResultSuccess;
}

void CVxBufferCaptureDevice::audioSamplesArrived(IVxAudioSamples* samples)
{
    if (!samples || !m_callback)
        return;
    std::int64_t stamp = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_started || !m_worker || !m_worker->firstFrameSeen())
            return;
        if (!m_callback->acquireAudioCredit()) {
            CVxMessageLogger().info("Captured audio frame has been dropped!");
            return;
        }
        if (!m_firstSamplesSeen) {
            m_firstSamplesSeen = true;
            m_audioBase = m_worker->latestRelativeTime();
            m_firstSamplesTime = samples->GetStreamTime();
        }
        stamp = m_audioBase + (samples->GetStreamTime() - m_firstSamplesTime);
    }
    samples->SetStreamTime(stamp);
    m_callback->audioSamplesArrived(samples, 0);
}

VxResult CVxBufferCaptureDevice::GetCaptureFrameDesc(SVxCaptureFrameDesc* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = SVxCaptureFrameDesc();
    out->width = m_outputSize.width;
    out->height = m_outputSize.height;
    return VxResultSuccess;
}

VxResult CVxBufferCaptureDevice::GetFrameRate(SVxRational* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_frameRate;
    return VxResultSuccess;
}

VxResult CVxBufferCaptureDevice::GetAudioResolution(SVxAudioResolution* out)
{
    if (!out)
        return VxResultNullPointer;
    if (m_audioDevice)
        return m_audioDevice->GetAudioResolution(out);
    out->sampleRate = 44100;
    out->sampleFormat = VxSampleFormatS16;
    out->channelCount = 1;
    return VxResultSuccess;
}

VxResult CVxBufferCaptureDevice::GetSupportedSizes(std::vector<SVxCaptureSize>* out)
{
    if (!out)
        return VxResultNullPointer;
    out->push_back(m_sourceSize);
    return VxResultSuccess;
}

VxResult CVxBufferCaptureDevice::StartRecording(const CVxString&, float, const CVxSettingsMap*, std::int32_t)
{
    return VxResultSuccess;
}

VxResult CVxBufferCaptureDevice::StopRecording(std::int64_t, std::int64_t, std::int64_t)
{
    return VxResultSuccess;
}

VxResult CVxBufferCaptureDevice::SetControlValue(std::int32_t)
{
    return VxResultSuccess;
}
