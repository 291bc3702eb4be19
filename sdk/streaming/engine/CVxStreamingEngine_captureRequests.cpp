#include "CVxStreamingEngine.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingEngineStateManager.h"
#include "IVxStreamingComponentFactory.h"
#include "VxEngineMainThreadEvents.h"

namespace {

CVxRefPtr<CVxStreamingCaptureFxDesc> retained(CVxStreamingCaptureFxDesc* description)
{
    if (description)
        description->addRef();
    return CVxRefPtr<CVxStreamingCaptureFxDesc>(description);
}

} // namespace

bool CVxStreamingEngine::enterCapturePreview(std::int32_t deviceIndex, std::int32_t flags, std::int32_t liveWindowId)
{
    if (isStopPending() || !m_videoSource)
        return false;
    m_stateManager->stop(0);
    setupCaptureVideoPipeline(false);
    m_captureDeviceIndex = deviceIndex;
    m_captureFlags = flags;
    setCurrentRequest(0, liveWindowId);
    setState(VxStateCapture, 0, true);
    return true;
}

bool CVxStreamingEngine::startCapturePreview(std::int32_t deviceIndex, std::int32_t resolutionIndex, std::int32_t flags,
    CVxStreamingCaptureFxDesc* description, std::int32_t liveWindowId, const SVxCaptureSize& requestedSize)
{
    if (!enterCapturePreview(deviceIndex, flags, liveWindowId))
        return false;
    CVxObject::postEvent(m_videoSource.get(),
        new CVxVideoSourceStartCaptureEvent(deviceIndex, resolutionIndex, flags, retained(description), requestedSize));
    return true;
}

bool CVxStreamingEngine::startBufferCapturePreview(std::int32_t deviceIndex, const SVxBufferCaptureFormat& format,
    std::int32_t flags, CVxStreamingCaptureFxDesc* description, std::int32_t liveWindowId)
{
    if (!enterCapturePreview(deviceIndex, flags, liveWindowId))
        return false;
    CVxObject::postEvent(m_videoSource.get(),
        new CVxVideoSourceStartBufferCaptureEvent(deviceIndex, format, flags, retained(description)));
    return true;
}

bool CVxStreamingEngine::startCaptureRecording(const CVxString& path, float bitrateMultiplier,
    const CVxSettingsMap& settings, std::int32_t flags, std::int32_t substate)
{
    if (isStopPending() || getState() != VxStateCapture || !m_videoSource)
        return false;
    const bool throughWriter = substate == VxRecordOutputCopies || substate == VxRecordSourceCopies;
    if (throughWriter)
        PrepareFileWriter();
    setState(VxStateRecording, substate, true);
    CVxObject::postEvent(
        m_videoSource.get(), new CVxVideoSourceStartRecordingEvent(path, bitrateMultiplier, settings, flags));
    return true;
}

bool CVxStreamingEngine::stopCaptureRecording(bool wait)
{
    if (isStopPending() || getState() != VxStateRecording || !m_videoSource)
        return false;
    if (!wait) {
        CVxObject::postEvent(m_videoSource.get(), new CVxVideoSourceStopRecordingSyncEvent(nullptr));
        return true;
    }
    CVxWaitableEvent reply(false, false);
    CVxObject::postEvent(m_videoSource.get(), new CVxVideoSourceStopRecordingSyncEvent(&reply));
    waitForReply(&reply, "Unable to stop recording of streaming component ", m_videoSource.get());
    // The end of the recording is reported before this returns.
    processEvents(VxEventEngineStatus);
    return true;
}

VxResult CVxStreamingEngine::pushBufferCaptureFrame(IVxVideoFrame* hostFrame, std::int64_t time)
{
    return m_videoSource ? m_videoSource->pushBufferCaptureFrame(hostFrame, time) : VxResultFailure;
}

bool CVxStreamingEngine::setCaptureControlValue(std::int32_t value)
{
    const std::int32_t state = getState();
    if (isStopPending() || (state != VxStateCapture && state != VxStateRecording) || !m_videoSource)
        return false;
    CVxObject::postEvent(m_videoSource.get(), new CVxVideoSourceSetControlValueEvent(value));
    return true;
}

VxResult CVxStreamingEngine::createCaptureDeviceFactory(IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* gpuAllocator, IVxVideoCaptureDeviceFactory** out) const
{
    return m_factory->createCaptureDeviceFactory(manager, gpuAllocator, out);
}
