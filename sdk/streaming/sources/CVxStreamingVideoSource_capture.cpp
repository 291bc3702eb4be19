#include "CVxStreamingVideoSource_p.h"

#include "CVxBufferCaptureDevice.h"
#include "CVxMessageLogger.h"
#include "CVxRecordingAudioEffects_p.h"
#include "CVxStreamingEngine.h"
#include "CVxVideoSourceChangeCaptureFxDescEvent.h"
#include "IVxBufferCaptureDevice.h"
#include "VxCaptureResults.h"
#include "VxEngineMainThreadEvents.h"
#include "VxVideoSourceCaptureEvents.h"
#include "VxVideoSourceResults_p.h"

namespace {

// Bits of a capture start's flags that the source reads.
constexpr std::int32_t kCaptureRecordsWithoutSound = 0x10;
constexpr std::int32_t kCaptureFirstFrameNeedsFx = 0x400;

void logOpenFailure(std::int32_t index, VxResult code)
{
    CVxMessageLogger().error() << "Failed to open " << index << "th capture device! errno=" << VxResultCodeText(code);
}

} // namespace

void CVxStreamingVideoSource::handleCaptureEvent(CVxEvent* event)
{
    const bool honoured = !interruptionRequested();
    const bool capturing = honoured && m_mode == ModeCapture && !m_stopped;
    switch (event->type()) {
    case VxEventVideoSourceStartCapture: {
        const auto& start = *static_cast<CVxVideoSourceStartCaptureEvent*>(event);
        if (!isReady())
            m_engine->postStatus(VxStatusCaptureDeviceError, start.deviceIndex, VxResultCaptureDeviceCannotOpen);
        else if (honoured)
            startCapture(start);
        return;
    }
    case VxEventVideoSourceStartBufferCapture:
        if (!isReady())
            m_engine->postStatus(VxStatusCaptureDeviceError, 0, VxResultCaptureDeviceCannotOpen);
        else if (honoured)
            startBufferCapture(*static_cast<CVxVideoSourceStartBufferCaptureEvent*>(event));
        return;
    case VxEventVideoSourceStartRecording:
        if (!isReady())
            m_engine->postStatus(VxStatusRecordingError, m_captureIndex, 0);
        else if (honoured)
            startRecording(*static_cast<CVxVideoSourceStartRecordingEvent*>(event));
        return;
    case VxEventVideoSourceStopRecording: {
        auto& stop = *static_cast<CVxVideoSourceStopRecordingSyncEvent*>(event);
        if (capturing)
            stopRecording(stop.waits);
        stop.reply();
        return;
    }
    case VxEventVideoSourceSetControlValue:
        if (capturing)
            setCaptureControlValue(static_cast<CVxVideoSourceSetControlValueEvent*>(event)->value);
        return;
    case VxEventVideoSourceChangeCaptureFxDesc:
        if (capturing)
            changeCaptureFxDesc(static_cast<CVxVideoSourceChangeCaptureFxDescEvent*>(event)->description);
        return;
    case VxEventVideoSourceSetOrientationOverlays:
        if (capturing)
            m_orientationOverlays = std::move(static_cast<CVxVideoSourceSetOrientationOverlaysEvent*>(event)->overlays);
        return;
    default:
        return;
    }
}

void CVxStreamingVideoSource::startCapture(const CVxVideoSourceStartCaptureEvent& start)
{
    stopStreaming();
    if (!m_captureDeviceFactory) {
        IVxVideoCaptureDeviceFactory* factory = nullptr;
        m_engine->createCaptureDeviceFactory(m_gpu.resourceManager(), m_gpu.gpuAllocator(), &factory);
        m_captureDeviceFactory.reset(factory);
    }
    if (!m_captureDeviceFactory) {
        CVxMessageLogger().warning("Failed to create emulated capture device!");
        m_engine->postStatus(VxStatusCaptureDeviceError, start.deviceIndex, VxResultCaptureDeviceCannotOpen);
        return;
    }
    IVxVideoCaptureDevice* device = nullptr;
    const VxResult opened = m_captureDeviceFactory->CreateDevice(start.deviceIndex, this, &device);
    m_captureDevice.reset(device);
    if (opened != VxResultSuccess || !device) {
        failCaptureOpen(start.deviceIndex, opened);
        return;
    }
    setSharedCaptureDevice(m_captureDevice);
    m_captureIndex = start.deviceIndex;
    const bool sized = start.requestedSize.height != 0;
    openCapture(start.resolutionIndex, CVxSettingsMap(), start.flags, start.description,
        sized ? &start.requestedSize : nullptr);
}

void CVxStreamingVideoSource::startBufferCapture(const CVxVideoSourceStartBufferCaptureEvent& start)
{
    stopStreaming();
    IVxVideoCaptureDevice* device = nullptr;
    const VxResult made = VxCreateBufferCaptureDevice(
        m_gpu.resourceManager(), m_gpu.gpuAllocator(), m_gpu.hostAllocator(), this, &device);
    m_captureDevice.reset(device);
    if (made != VxResultSuccess || !device) {
        failCaptureOpen(0, made);
        return;
    }
    setSharedCaptureDevice(m_captureDevice);
    m_captureIndex = start.deviceIndex;
    IVxBufferCaptureDevice* buffer = nullptr;
    m_captureDevice->QueryInterface(IID_IVxBufferCaptureDevice, reinterpret_cast<void**>(&buffer));
    const CVxComPtr<IVxBufferCaptureDevice> configurable(buffer);
    if (configurable) {
        const SVxBufferCaptureFormat& format = start.format;
        configurable->Configure(&format.size, &format.frameRate, format.rotation, format.mirror);
    } else {
        CVxMessageLogger().error("Failed to query buffer capture interface");
    }
    openCapture(0, CVxSettingsMap(), start.flags, start.description, nullptr);
}

void CVxStreamingVideoSource::failCaptureOpen(std::int32_t index, VxResult code)
{
    logOpenFailure(index, code);
    m_captureDevice.reset();
    m_engine->postStatus(VxStatusCaptureDeviceError, index, VxResultCaptureDeviceCannotOpen);
}

void CVxStreamingVideoSource::openCapture(std::int32_t resolutionIndex, const CVxSettingsMap& settings,
    std::int32_t flags, CVxRefPtr<CVxStreamingCaptureFxDesc> description, const SVxCaptureSize* requestedSize)
{
    m_firstFrameNeedsFx = flags & kCaptureFirstFrameNeedsFx;
    const VxResult started = m_captureDevice->StartCapture(resolutionIndex, &settings, flags, requestedSize);
    if (started == VxResultBufferCaptureStarted) {
        m_deviceFlag = true;
    } else if (started != VxResultSuccess) {
        m_engine->postStatus(VxStatusCaptureDeviceError, m_captureIndex, VxResultCaptureDeviceCannotOpen);
        m_captureDevice->Close(0, 0, 0);
        setSharedCaptureDevice(nullptr);
        m_captureDevice.reset();
        m_captureIndex = 0;
        m_firstFrameNeedsFx = m_deviceFlag = false;
        return;
    }
    if (flags & kCaptureRecordsWithoutSound)
        m_deviceFlag = true;
    m_captureStartFlags = flags;
    SVxCaptureFrameDesc frame;
    m_captureDevice->GetCaptureFrameDesc(&frame);
    m_resolution = { frame.width, frame.height, frame.pixelAspectRatio, frame.proxyScale, 0 };
    m_captureRotation = frame.rotation;
    SVxRational frameRate { 0, 0 };
    if (m_captureDevice->GetFrameRate(&frameRate) == VxResultSuccess && frameRate.num > 0 && frameRate.den > 0)
        m_frameRate = frameRate;
    m_captureDevice->GetAudioResolution(&m_captureAudioResolution);
    m_stopped = false;
    m_mode = ModeCapture;
    m_capturing.store(true, std::memory_order_release);
    if (description)
        changeCaptureFxDesc(std::move(description));
    reportCaptureDevice();
}

void CVxStreamingVideoSource::reportCaptureDevice()
{
    const SVxCapturePreviewResolution preview { m_resolution.width, m_resolution.height,
        m_resolution.pixelAspectRatio.num, m_resolution.pixelAspectRatio.den, 0, 0 };
    m_engine->postEvent(new CVxStreamingCapturePreviewResEvent(m_captureIndex, preview));
    SVxCaptureDeviceCaps caps;
    m_captureDevice->GetSupportedSizes(&caps.supportedSizes);
    m_captureDevice->GetIntList(&caps.intList);
    m_captureDevice->GetIntPair(&caps.intPairFirst, &caps.intPairSecond);
    m_captureDevice->GetIdValue(caps.idValue.data());
    m_engine->postEvent(new CVxStreamingCaptureDeviceCapsEvent(m_captureIndex, std::move(caps)));
    m_engine->postStatus(VxStatusCapturePreviewStarted, m_captureIndex, 0);
}

void CVxStreamingVideoSource::setCaptureControlValue(std::int32_t value)
{
    // The engine may ask that a device recording by itself is left alone; the application hears so.
    if (m_deviceRecords.load(std::memory_order_acquire)
        && (m_engine->flags() & CVxStreamingEngine::VxEngineCaptureControls)) {
        m_engine->postStatus(VxStatusCaptureNotification, 0, m_captureIndex);
        return;
    }
    m_captureDevice->SetControlValue(value);
}

void CVxStreamingVideoSource::setSharedCaptureDevice(CVxComPtr<IVxVideoCaptureDevice> device)
{
    CVxComPtr<IVxVideoCaptureDevice> previous;
    const std::lock_guard<std::mutex> lock(m_sharedDeviceLock);
    previous = std::exchange(m_sharedDevice, std::move(device));
}

void CVxStreamingVideoSource::closeCapture()
{
    if (m_recording)
        stopRecording(true);
    m_capturing.store(false, std::memory_order_release);
    if (m_captureDevice) {
        m_captureDevice->StopCapture();
        m_captureDevice->Close(0, 0, 0);
    }
    setSharedCaptureDevice(nullptr);
    m_captureDevice.reset();
    m_engine->postStatus(VxStatusCaptureStopped, m_captureIndex, 0);
    m_captureIndex = 0;
    m_deviceFlag = false;
    m_captureFxDesc.reset();
    m_captureRebuildPending = false;
    m_orientationOverlays.clear();
    dropCaptureTimeline();
    m_recordingAudio->reset();
}

VxResult CVxStreamingVideoSource::pushBufferCaptureFrame(IVxVideoFrame* hostFrame, std::int64_t time)
{
    const std::lock_guard<std::mutex> lock(m_sharedDeviceLock);
    if (!m_sharedDevice)
        return VxResultCaptureDeviceClosed;
    IVxBufferCaptureDevice* buffer = nullptr;
    m_sharedDevice->QueryInterface(IID_IVxBufferCaptureDevice, reinterpret_cast<void**>(&buffer));
    const CVxComPtr<IVxBufferCaptureDevice> device(buffer);
    return device ? device->PushVideoFrame(hostFrame, time) : VxResultNotImplemented;
}

void CVxStreamingVideoSource::videoFrameArrived(IVxVideoFrame* frame, std::int32_t)
{
    if (!frame || m_mode != ModeCapture || m_stopped) {
        m_engine->releaseVideoCredit();
        return;
    }
    const std::int64_t time = frame->GetStreamTime();
    if (time < m_outputTime)
        CVxMessageLogger().error("Capture timestamp go back!!!");
    m_outputTime = time;
    deliverCaptureFrame(frame);
}

void CVxStreamingVideoSource::audioSamplesArrived(IVxAudioSamples* samples, std::int32_t)
{
    IVxEngineFileWriter* writer = m_engine->fileWriter();
    if (!samples || !writer || !m_writerRecording.load(std::memory_order_acquire)) {
        m_engine->releaseAudioCredit();
        return;
    }
    const CVxComPtr<IVxAudioSamples> recorded = m_recordingAudio->apply(samples);
    if (!recorded) {
        m_engine->releaseAudioCredit();
        return;
    }
    // The writer gives the credit back once it has written the samples.
    writer->pushAudioSamples(recorded.get(), recorded->GetStreamTime());
    m_engine->onCapturedAudioSamples(recorded.get());
}

void CVxStreamingVideoSource::captureError(VxResult code, std::int32_t deviceIndex)
{
    CVxMessageLogger().error() << "Capture error occurred in capture device(index= " << deviceIndex
                               << ")! errno=" << VxResultCodeText(code);
    m_engine->postStatus(VxStatusCaptureDeviceError, deviceIndex, code);
}

void CVxStreamingVideoSource::recordingError(VxResult code, std::int32_t deviceIndex)
{
    CVxMessageLogger().error() << "Recording error occurred in capture device(index= " << deviceIndex
                               << ")! errno=" << VxResultCodeText(code);
    m_engine->postStatus(VxStatusRecordingError, deviceIndex, 0);
}

void CVxStreamingVideoSource::notify(std::int32_t value, std::int32_t detail)
{
    m_engine->postStatus(VxStatusCaptureNotification, value & 0xFF, detail);
}

void CVxStreamingVideoSource::recordingDuration(std::int32_t value, std::int64_t value2, std::int64_t value3)
{
    if (m_deviceRecords.load(std::memory_order_acquire))
        m_engine->onRecordingDuration(value, value2, value3);
}

bool CVxStreamingVideoSource::acquireVideoCredit()
{
    return m_engine->tryAcquireVideoCredit();
}

void CVxStreamingVideoSource::releaseVideoCredit()
{
    m_engine->releaseVideoCredit();
}

bool CVxStreamingVideoSource::acquireAudioCredit()
{
    return m_engine->tryAcquireAudioCredit();
}

void CVxStreamingVideoSource::releaseAudioCredit()
{
    m_engine->releaseAudioCredit();
}

void CVxStreamingVideoSource::frameGrabbed(IVxVideoFrame* frame, std::int64_t time)
{
    if (m_capturing.load(std::memory_order_acquire))
        m_engine->onCapturedFrame(frame, time);
}
