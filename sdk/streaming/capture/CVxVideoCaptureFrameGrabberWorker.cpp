#include "CVxVideoCaptureFrameGrabberWorker_p.h"

#include "CVxEvent.h"
#include "IVxVideoCaptureDeviceCallback.h"
#include "VxCropRotateCapturedImage.h"
#include "VxVideoFrameProperties.h"

namespace {

constexpr int kLargeWidth = 1280;
constexpr int kLargeHeight = 720;

// Half the side, raised to even.
int halfSide(int side)
{
    return (side / 2 + 1) & ~1;
}

bool hasAspect(const SVxGrabbedFrameDesc& desc)
{
    return desc.aspectWidth >= 1 && desc.aspectHeight >= 1;
}

} // namespace

CVxVideoCaptureFrameGrabberWorker::CVxVideoCaptureFrameGrabberWorker(
    IVxVideoFrameAllocator* allocator, IVxVideoCaptureDeviceCallback* callback, bool fullSize)
    : m_allocator(VxComRetain(allocator))
    , m_callback(callback)
    , m_fullSize(fullSize)
{
}

CVxVideoCaptureFrameGrabberWorker::~CVxVideoCaptureFrameGrabberWorker()
{
    // A producer that holds the mutex finishes before the pending picture goes.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingFrame.reset();
}

void CVxVideoCaptureFrameGrabberWorker::setPending(IVxVideoFrame* hostFrame, const SVxGrabbedFrameDesc& desc)
{
    hostFrame->AddRef();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_pendingFrame.reset(hostFrame);
    m_pendingDesc = desc;
}

void CVxVideoCaptureFrameGrabberWorker::customEvent(CVxEvent* event)
{
    if (event->type() != kGrabEvent)
        return;
    CVxComPtr<IVxVideoFrame> frame;
    SVxGrabbedFrameDesc desc;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        frame = std::move(m_pendingFrame);
        desc = m_pendingDesc;
    }
    if (!frame)
        return;
    SVxImagePlanes planes;
    if (frame->GetHostPlanes(&planes) != VxResultSuccess || !planes.data[0])
        return;
    processGrabbedFrame(planes, frame.get(), desc);
}

void CVxVideoCaptureFrameGrabberWorker::processGrabbedFrame(
    const SVxImagePlanes& planes, IVxVideoFrame* frame, SVxGrabbedFrameDesc desc)
{
    CVxComPtr<IVxVideoFrame> half;
    SVxImagePlanes current = planes;
    // Large pictures are halved until they are not large any more.
    while (!m_fullSize && desc.width >= kLargeWidth && desc.height >= kLargeHeight) {
        const int width = halfSide(desc.width);
        const int height = halfSide(desc.height);
        half = halve(current, desc, width, height);
        if (!half || half->GetHostPlanes(&current) != VxResultSuccess)
            return;
        frame = half.get();
        desc.width = width;
        desc.height = height;
    }
    if (desc.rotation == 0 && !desc.mirror && !hasAspect(desc)) {
        handOut(frame, desc, false);
        return;
    }
    const SVxRational aspect
        = hasAspect(desc) ? SVxRational { desc.aspectWidth, desc.aspectHeight } : SVxRational { 0, 0 };
    IVxVideoFrame* made = nullptr;
    VxCropRotateCapturedImage(current, desc.pixelFormat, desc.width, desc.height, desc.rotation, desc.mirror != 0,
        false, aspect, m_allocator.get(), &made);
    const CVxComPtr<IVxVideoFrame> turned(made);
    if (turned)
        handOut(turned.get(), desc, true);
}

CVxComPtr<IVxVideoFrame> CVxVideoCaptureFrameGrabberWorker::halve(
    const SVxImagePlanes& planes, const SVxGrabbedFrameDesc& desc, int width, int height)
{
    IVxVideoFrame* made = nullptr;
    const SVxImagePosition position { std::uint32_t(width), std::uint32_t(height), 0, 0 };
    if (m_allocator->AllocateVideoFrame(desc.pixelFormat, position, { 1, 1 }, { 1, 1 }, desc.rotation, &made)
        != VxResultSuccess)
        return {};
    CVxComPtr<IVxVideoFrame> half(made);
    SVxImagePlanes target;
    if (half->GetHostPlanes(&target) != VxResultSuccess
        || !VxcScaleImage(&m_scaling, &planes, desc.pixelFormat, desc.width, desc.height, &target, desc.pixelFormat,
            width, height, desc.yuvColorMatrix, desc.fullRange))
        return {};
    return half;
}

void CVxVideoCaptureFrameGrabberWorker::handOut(
    IVxVideoFrame* frame, const SVxGrabbedFrameDesc& desc, bool withSensorRotation)
{
    if (!m_callback)
        return;
    frame->SetProperty(VxPropertyYuvColorMatrix, CVxVariant(int(desc.yuvColorMatrix)));
    frame->SetProperty(VxPropertyFullRangeYuv, CVxVariant(desc.fullRange != 0));
    if (withSensorRotation)
        frame->SetProperty("sensorrotation", CVxVariant(int(desc.sensorRotation)));
    m_callback->frameGrabbed(frame, desc.time);
}
