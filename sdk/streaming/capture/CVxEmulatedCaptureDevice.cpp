#include "CVxEmulatedCaptureDevice.h"

#include "CVxEmulatedCaptureDeviceWorker_p.h"
#include "VxCaptureResults.h"
#include "VxSampleFormat.h"

CVxEmulatedCaptureDevice::CVxEmulatedCaptureDevice(CVxEmulatedCaptureDeviceFactory* factory,
    CVxComPtr<IVxVideoFrameAllocator> hostAllocator, IVxVideoCaptureDeviceCallback* callback)
    : m_worker(std::make_unique<CVxEmulatedCaptureDeviceWorker>(factory, std::move(hostAllocator), callback))
{
}

CVxEmulatedCaptureDevice::~CVxEmulatedCaptureDevice() = default;

VxResult CVxEmulatedCaptureDevice::StartCapture(
    std::int32_t, const CVxSettingsMap*, std::int32_t flags, const SVxCaptureSize* requestedSize)
{
    if (!m_open)
        return VxResultCaptureDeviceClosed;
    return m_worker->startCapture(flags, requestedSize);
}

VxResult CVxEmulatedCaptureDevice::StopCapture()
{
    if (m_open)
        m_worker->stopCapture();
    return VxResultSuccess;
}

VxResult CVxEmulatedCaptureDevice::Close(std::int64_t, std::int64_t, std::int64_t)
{
    if (!m_open)
        return VxResultSuccess;
    m_worker->stopRecording();
    m_worker->stopCapture();
    // The worker takes its grabber with it.
    m_worker.reset();
    m_open = false;
    return VxResultSuccess;
}

VxResult CVxEmulatedCaptureDevice::GetCaptureFrameDesc(SVxCaptureFrameDesc* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_worker ? m_worker->outputDesc() : SVxCaptureFrameDesc();
    return VxResultSuccess;
}

VxResult CVxEmulatedCaptureDevice::GetFrameRate(SVxRational* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = CVxEmulatedCaptureDeviceWorker::kFrameRate;
    return VxResultSuccess;
}

VxResult CVxEmulatedCaptureDevice::GetAudioResolution(SVxAudioResolution* out)
{
    if (!out)
        return VxResultNullPointer;
    out->sampleRate = 44100;
    out->sampleFormat = VxSampleFormatS16;
    out->channelCount = 2;
    return VxResultSuccess;
}

VxResult CVxEmulatedCaptureDevice::GetSupportedSizes(std::vector<SVxCaptureSize>* out)
{
    if (!out)
        return VxResultNullPointer;
    out->push_back(CVxEmulatedCaptureDeviceWorker::kCaptureSize);
    return VxResultSuccess;
}

VxResult CVxEmulatedCaptureDevice::StartRecording(
    const CVxString& path, float bitrateMultiplier, const CVxSettingsMap* settings, std::int32_t flags)
{
    if (m_open && m_worker->startRecording(path, bitrateMultiplier, settings, flags))
        return VxResultSuccess;
    return VxResultRecordingCannotStart;
}

VxResult CVxEmulatedCaptureDevice::StopRecording(std::int64_t, std::int64_t, std::int64_t)
{
    if (m_open && m_worker->stopRecording())
        return VxResultSuccess;
    return VxResultFailure;
}

VxResult CVxEmulatedCaptureDevice::SetControlValue(std::int32_t value)
{
    if (m_open && m_worker->isCapturing())
        m_worker->notify(value);
    return VxResultSuccess;
}
