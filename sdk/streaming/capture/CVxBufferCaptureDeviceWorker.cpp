#include "CVxBufferCaptureDeviceWorker_p.h"

#include "CVxEvent.h"
#include "CVxMessageLogger.h"
#include "CVxVideoCaptureFrameGrabber_p.h"
#include "VxPixelFormat.h"
#include "VxTransformCaptureFrame.h"
#include "VxUploadVideoFrameToGpu.h"
#include "VxVideoFrameProperties.h"

CVxBufferCaptureDeviceWorker::CVxBufferCaptureDeviceWorker(IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* gpuAllocator, IVxVideoCaptureDeviceCallback* callback)
    : m_manager(VxComRetain(manager))
    , m_gpuAllocator(VxComRetain(gpuAllocator))
    , m_callback(callback)
{
}

void CVxBufferCaptureDeviceWorker::setPending(IVxVideoFrame* hostFrame, std::int64_t time)
{
    hostFrame->AddRef();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingFrame.reset(hostFrame);
    m_pendingTime = time;
}

void CVxBufferCaptureDeviceWorker::customEvent(CVxEvent* event)
{
    if (event->type() == kSendVideoFrameEvent)
        sendVideoFrame();
}

void CVxBufferCaptureDeviceWorker::sendVideoFrame()
{
    if (!m_callback) {
        CVxMessageLogger().error("CVxBufferCaptureDeviceWorker::SendVideoFrame() invalid params!");
        return;
    }
    if (!m_callback->acquireVideoCredit())
        return;
    CVxComPtr<IVxVideoFrame> hostFrame;
    std::int64_t time = 0;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        hostFrame = std::move(m_pendingFrame);
        time = m_pendingTime;
        m_pendingTime = 0;
    }
    // A second event for pictures the first one already took finds none; its cleared time must not
    // move the timing.
    if (!hostFrame) {
        m_callback->releaseVideoCredit();
        return;
    }
    if (!m_firstFrameSeen.load(std::memory_order_acquire)) {
        m_firstFrameTime = time;
        m_firstFrameSeen.store(true, std::memory_order_release);
    }
    const std::int64_t relative = time - m_firstFrameTime;
    m_latestRelativeTime.store(relative, std::memory_order_release);

    hostFrame->SetStreamTime(relative);
    grab(hostFrame.get(), relative);
    IVxVideoFrame* made = nullptr;
    if (UploadVideoFrameToGpu(hostFrame.get(), m_manager.get(), &made) != VxResultSuccess || !made) {
        CVxMessageLogger().error("CVxBufferCaptureDeviceWorker::SendVideoFrame() UploadVideoFrameToGPUHelper failed!");
        m_callback->releaseVideoCredit();
        return;
    }
    CVxComPtr<IVxVideoFrame> uploaded(made);
    uploaded->SetDisplayRotation(0);
    const CVxComPtr<IVxVideoFrame> output = turnAndMirror(uploaded.get());
    if (!output) {
        m_callback->releaseVideoCredit();
        return;
    }
    if (m_settings.startFlags & VxCaptureAttachHostFrame) {
        hostFrame->SetProperty("sensorrotation", CVxVariant(0));
        hostFrame->SetDisplayRotation(m_settings.rotation);
        hostFrame->SetProperty(VxPropertyFlipHorizontally, CVxVariant(m_settings.mirror));
        output->SetAttachedObject(IID_VxCaptureSourceFrame, hostFrame.get());
    }
    output->SetStreamTime(hostFrame->GetStreamTime());
    m_callback->videoFrameArrived(output.get(), 0);
}

CVxComPtr<IVxVideoFrame> CVxBufferCaptureDeviceWorker::turnAndMirror(IVxVideoFrame* uploaded)
{
    if (m_settings.rotation == 0 && !m_settings.mirror)
        return VxComRetain(uploaded);
    SVxVideoResolution output;
    output.width = m_settings.outputSize.width;
    output.height = m_settings.outputSize.height;
    SVxCaptureFrameTransform transform;
    transform.flipHorizontal = m_settings.mirror;
    // Counter-clockwise degrees: the quarter turns the pictures need, clockwise.
    transform.rotation = float(m_settings.rotation) * -90.0f;
    IVxVideoFrame* made = nullptr;
    VxTransformCaptureFrame(uploaded, output, m_manager.get(), m_gpuAllocator.get(), transform, &made);
    return CVxComPtr<IVxVideoFrame>(made);
}

void CVxBufferCaptureDeviceWorker::grab(IVxVideoFrame* hostFrame, std::int64_t time)
{
    if (!m_settings.grabber)
        return;
    SVxImagePosition position {};
    hostFrame->GetImagePosition(&position);
    SVxGrabbedFrameDesc desc;
    desc.width = std::int32_t(position.width);
    desc.height = std::int32_t(position.height);
    desc.pixelFormat = hostFrame->GetPixelFormat();
    desc.rotation = m_settings.rotation;
    desc.mirror = m_settings.mirror ? 1 : 0;
    desc.time = time;
    desc.yuvColorMatrix = hostFrame->GetProperty(VxPropertyYuvColorMatrix).toInt();
    desc.fullRange = hostFrame->GetProperty(VxPropertyFullRangeYuv).toBool() ? 1 : 0;
    m_settings.grabber->grabFrame(hostFrame, desc);
}
