#include "CVxSystemCaptureDevice_p.h"

#include "CVxBufferCaptureDevice.h"
#include "VxCaptureResults.h"

#include <algorithm>

CVxComPtr<CVxSystemCaptureDevice> CVxSystemCaptureDevice::create(SParts parts, VxResult* result)
{
    std::vector<SVxCameraFormat> formats = parts.camera->formats();
    if (formats.empty()) {
        *result = VxResultCaptureDeviceCannotOpen;
        return nullptr;
    }
    const SVxCameraFormat first = formats.front();
    CVxComPtr<CVxSystemCaptureDevice> device(new CVxSystemCaptureDevice(std::move(parts), std::move(formats)));
    *result = device->makeBufferDevice(first);
    if (*result != VxResultSuccess)
        return nullptr;
    return device;
}

CVxSystemCaptureDevice::CVxSystemCaptureDevice(SParts parts, std::vector<SVxCameraFormat> formats)
    : m_parts(std::move(parts))
    , m_formats(std::move(formats))
{
}

CVxSystemCaptureDevice::~CVxSystemCaptureDevice()
{
    Close(0, 0, 0);
}

VxResult CVxSystemCaptureDevice::makeBufferDevice(const SVxCameraFormat& format)
{
    IVxVideoCaptureDevice* made = nullptr;
    const VxResult created = VxCreateBufferCaptureDevice(
        m_parts.manager, m_parts.gpuAllocator, m_parts.hostAllocator, m_parts.callback, &made);
    if (created != VxResultSuccess)
        return created;
    m_device.reset(made);
    IVxBufferCaptureDevice* buffer = nullptr;
    m_device->QueryInterface(IID_IVxBufferCaptureDevice, reinterpret_cast<void**>(&buffer));
    m_buffer.reset(buffer);
    const SVxCaptureSize size { format.width, format.height };
    const SVxRational frameRate { format.frameRateNumerator, format.frameRateDenominator };
    m_buffer->Configure(&size, &frameRate, 0, false);
    if (m_parts.microphone)
        m_buffer->AttachAudioDevice(m_parts.microphone.get());
    return VxResultSuccess;
}

VxResult CVxSystemCaptureDevice::StartCapture(std::int32_t resolutionIndex, const CVxSettingsMap* settings,
    std::int32_t flags, const SVxCaptureSize* requestedSize)
{
    if (!m_open)
        return VxResultCaptureDeviceClosed;
    if (m_feeder)
        return VxResultFailure;
    const bool known = resolutionIndex >= 0 && std::size_t(resolutionIndex) < m_formats.size();
    SVxCameraFormat granted;
    if (!m_parts.camera->start(m_formats[known ? std::size_t(resolutionIndex) : 0], &granted))
        return VxResultCaptureDeviceCannotOpen;
    VxResult result = makeBufferDevice(granted);
    if (result == VxResultSuccess)
        result = m_device->StartCapture(resolutionIndex, settings, flags, requestedSize);
    if (result != VxResultBufferCaptureStarted) {
        m_parts.camera->stop();
        return result == VxResultSuccess ? VxResultFailure : result;
    }
    m_feeder = std::make_unique<CVxCameraFeeder>(
        m_parts.camera.get(), m_buffer.get(), m_parts.hostAllocator, m_parts.callback, m_parts.index);
    return VxResultSuccess;
}

VxResult CVxSystemCaptureDevice::StopCapture()
{
    if (!m_feeder)
        return VxResultSuccess;
    m_feeder.reset();
    m_parts.camera->stop();
    return m_device->StopCapture();
}

VxResult CVxSystemCaptureDevice::Close(std::int64_t value1, std::int64_t value2, std::int64_t value3)
{
    if (!m_open)
        return VxResultSuccess;
    StopCapture();
    if (m_parts.microphone)
        m_parts.microphone->Close(value1, value2, value3);
    m_parts.microphone.reset();
    m_parts.camera.reset();
    m_open = false;
    return VxResultSuccess;
}

VxResult CVxSystemCaptureDevice::GetCaptureFrameDesc(SVxCaptureFrameDesc* out)
{
    return m_device->GetCaptureFrameDesc(out);
}

VxResult CVxSystemCaptureDevice::GetFrameRate(SVxRational* out)
{
    return m_device->GetFrameRate(out);
}

VxResult CVxSystemCaptureDevice::GetAudioResolution(SVxAudioResolution* out)
{
    return m_device->GetAudioResolution(out);
}

VxResult CVxSystemCaptureDevice::GetSupportedSizes(std::vector<SVxCaptureSize>* out)
{
    if (!out)
        return VxResultNullPointer;
    for (const SVxCameraFormat& format : m_formats) {
        const bool listed = std::any_of(out->begin(), out->end(),
            [&](const SVxCaptureSize& size) { return size.width == format.width && size.height == format.height; });
        if (!listed)
            out->push_back({ format.width, format.height });
    }
    return VxResultSuccess;
}

VxResult CVxSystemCaptureDevice::StartRecording(const CVxString&, float, const CVxSettingsMap*, std::int32_t)
{
    return VxResultRecordingCannotStart;
}

VxResult CVxSystemCaptureDevice::StopRecording(std::int64_t, std::int64_t, std::int64_t)
{
    return VxResultFailure;
}

VxResult CVxSystemCaptureDevice::SetControlValue(std::int32_t value)
{
    return m_device->SetControlValue(value);
}
