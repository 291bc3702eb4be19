#include "CVxStreamingEngine.h"

#include "CVxEmulatedCaptureDeviceEnumerator.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingEngineStateManager.h"
#include "CVxVideoSourceChangeCaptureFxDescEvent.h"
#include "IVxEngineFileWriter.h"
#include "IVxStreamingEngineCallback.h"
#include "IVxVideoFrame.h"
#include "VxDuplicateGpuVideoFrame.h"
#include "VxEngineMainThreadEvents.h"
#include "VxRecordingSourceFrame.h"

#include <mutex>

namespace {

// The frame attached under the recording identifier, taken off the frame.
CVxComPtr<IVxVideoFrame> takeRecordingSource(IVxVideoFrame* frame)
{
    IUnknown* attached = nullptr;
    if (frame->GetAttachedObject(IID_VxRecordingSourceFrame, &attached) != VxResultSuccess || !attached)
        return nullptr;
    const CVxComPtr<IUnknown> holder(attached);
    frame->SetAttachedObject(IID_VxRecordingSourceFrame, nullptr);
    IVxVideoFrame* source = nullptr;
    attached->QueryInterface(IID_IVxVideoFrame, reinterpret_cast<void**>(&source));
    return CVxComPtr<IVxVideoFrame>(source);
}

template <typename Entry> const Entry* entryAt(const std::vector<Entry>& table, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

} // namespace

void CVxStreamingEngine::createCaptureTables()
{
    if (m_flags & VxEngineNoCaptureDevices)
        return;
    IVxVideoCaptureDeviceEnumerator* enumerator = nullptr;
    if (VxCreateEmulatedCaptureDeviceEnumerator(&enumerator) != VxResultSuccess)
        return;
    m_captureEnumerator.reset(enumerator);
    const std::size_t entries = static_cast<std::size_t>(lastCaptureDeviceIndex()) + 1;
    m_captureDeviceCaps.resize(entries);
    m_capturePreviewSettings.resize(entries);
    m_capturePreviewResolutions.resize(entries);
}

std::int32_t CVxStreamingEngine::lastCaptureDeviceIndex() const
{
    // The enumerator's first answer is taken as the highest device index.
    return m_captureEnumerator ? m_captureEnumerator->GetDeviceCount() : 0;
}

const SVxCapturePreviewResolution* CVxStreamingEngine::capturePreviewResolution(std::int32_t index) const
{
    return entryAt(m_capturePreviewResolutions, index);
}

const SVxCaptureDeviceCaps* CVxStreamingEngine::captureDeviceCaps(std::int32_t index) const
{
    return entryAt(m_captureDeviceCaps, index);
}

const SVxCapturePreviewSettings* CVxStreamingEngine::capturePreviewSettings(std::int32_t index) const
{
    return entryAt(m_capturePreviewSettings, index);
}

void CVxStreamingEngine::handleCaptureStopped(std::int32_t deviceIndex)
{
    if (!m_callback)
        return;
    if (capturePreviewSettings(deviceIndex))
        m_capturePreviewSettings[static_cast<std::size_t>(deviceIndex)] = SVxCapturePreviewSettings();
    m_callback->onCaptureDeviceStopped(deviceIndex);
}

void CVxStreamingEngine::handleCaptureDeviceCaps(const CVxStreamingCaptureDeviceCapsEvent& event)
{
    if (captureDeviceCaps(event.deviceIndex))
        m_captureDeviceCaps[static_cast<std::size_t>(event.deviceIndex)] = event.caps;
    if (m_callback)
        m_callback->onCaptureDeviceCapsReady(event.deviceIndex);
}

void CVxStreamingEngine::handleCapturePreviewResolution(const CVxStreamingCapturePreviewResEvent& event)
{
    if (capturePreviewResolution(event.deviceIndex))
        m_capturePreviewResolutions[static_cast<std::size_t>(event.deviceIndex)] = event.resolution;
    if (m_callback)
        m_callback->onCaptureDevicePreviewResolutionReady(event.deviceIndex);
}

bool CVxStreamingEngine::setCaptureFxDesc(CVxStreamingCaptureFxDesc* description)
{
    if (isStopRunning()) {
        CVxMessageLogger().error("You can't set capture desc while streaming engine is being stopped!");
        return false;
    }
    const std::int32_t state = getState();
    if (isStopPending() || (state != VxStateCapture && state != VxStateRecording) || !m_videoSource)
        return false;
    if (description)
        description->addRef();
    CVxObject::postEvent(m_videoSource.get(),
        new CVxVideoSourceChangeCaptureFxDescEvent(CVxRefPtr<CVxStreamingCaptureFxDesc>(description)));
    return true;
}

void CVxStreamingEngine::routeCaptureFrame(
    IVxVideoFrame* frame, std::int64_t streamTime, IVxVideoEffectResourceManager* resourceOwner)
{
    std::int32_t substate = 0;
    const bool recording = getState(&substate) == VxStateRecording;
    const bool copied = recording && (substate == VxRecordOutputCopies || substate == VxRecordSourceCopies);
    const CVxComPtr<IVxVideoFrame> source = takeRecordingSource(frame);
    deliverVideoFrame(frame, streamTime, currentOutputId(), nullptr);
    if (!copied) {
        releaseVideoCredit();
        checkFirstFrame();
        return;
    }
    IVxVideoFrame* original = substate == VxRecordSourceCopies ? source.get() : frame;
    const CVxComPtr<IVxVideoFrame> copy
        = original && resourceOwner ? DuplicateGpuVideoFrame(original, resourceOwner) : nullptr;
    IVxEngineFileWriter* writer = fileWriter();
    // The writer gives the credit back once it has written the copy.
    if (copy && writer)
        writer->pushVideoFrame(copy.get(), streamTime);
    else
        releaseVideoCredit();
    checkFirstFrame();
}

void CVxStreamingEngine::releaseLatestCapturedFrame()
{
    CVxComPtr<IVxVideoFrame> latest;
    {
        const std::lock_guard<std::mutex> lock(m_capturedFrameLock);
        m_latestCapturedFrame.swap(latest);
    }
}
