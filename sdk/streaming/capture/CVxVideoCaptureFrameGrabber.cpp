#include "CVxVideoCaptureFrameGrabber_p.h"

#include "CVxEvent.h"
#include "CVxVideoCaptureFrameGrabberWorker_p.h"

CVxVideoCaptureFrameGrabber::CVxVideoCaptureFrameGrabber(
    IVxVideoFrameAllocator* allocator, IVxVideoCaptureDeviceCallback* callback, bool fullSize)
    : m_allocator(VxComRetain(allocator))
    , m_worker(new CVxVideoCaptureFrameGrabberWorker(allocator, callback, fullSize))
{
    m_thread.setObjectName(CVxString::fromLatin1("Capture grabber worker"));
    m_worker->moveToThread(&m_thread);
    m_thread.start(CVxThread::InheritPriority);
}

CVxVideoCaptureFrameGrabber::~CVxVideoCaptureFrameGrabber()
{
    m_worker->deleteLater();
    m_thread.quit();
    m_thread.wait(CVxThread::WaitForever);
}

void CVxVideoCaptureFrameGrabber::grabFrame(IVxVideoFrame* hostFrame, const SVxGrabbedFrameDesc& desc)
{
    const std::int32_t n = m_counter;
    m_counter = (n + 1) % m_interval;
    if (n != 0 || !hostFrame)
        return;
    m_worker->setPending(hostFrame, desc);
    CVxObject::postEvent(m_worker, new CVxEvent(CVxVideoCaptureFrameGrabberWorker::kGrabEvent));
}
