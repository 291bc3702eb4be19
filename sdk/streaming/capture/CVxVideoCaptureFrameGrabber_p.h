#pragma once

#include "CVxLightUnknown.h"
#include "CVxThread.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxGrabbedFrameDesc.h"

#include <cstdint>
#include <memory>

class CVxVideoCaptureFrameGrabberWorker;
class IVxVideoCaptureDeviceCallback;

// Hands the pictures of a capture device to the callback's frameGrabbed one at a time, on a thread
// of its own ("Capture grabber worker"): the newest picture replaces one not yet taken, so a slow
// consumer never holds capture up. Pictures from 1280x720 up are halved unless full size was asked
// for; rotation, mirror and aspect are applied on the way.
//
// Threads: made, fed (grabFrame) and destroyed on the device's thread; the callback is called on
// the grabber's thread, never after destruction returned.
class CVxVideoCaptureFrameGrabber {
public:
    CVxVideoCaptureFrameGrabber(
        IVxVideoFrameAllocator* allocator, IVxVideoCaptureDeviceCallback* callback, bool fullSize);
    ~CVxVideoCaptureFrameGrabber();
    CVxVideoCaptureFrameGrabber(const CVxVideoCaptureFrameGrabber&) = delete;
    CVxVideoCaptureFrameGrabber& operator=(const CVxVideoCaptureFrameGrabber&) = delete;

    // A host picture; one reference is taken while it waits.
    void grabFrame(IVxVideoFrame* hostFrame, const SVxGrabbedFrameDesc& desc);

private:
    const CVxComPtr<IVxVideoFrameAllocator> m_allocator;
    // Grab every interval-th picture; nothing changes it from 1.
    const std::int32_t m_interval = 1;
    std::int32_t m_counter = 0;
    // Deleted on its own thread when the grabber goes.
    CVxVideoCaptureFrameGrabberWorker* m_worker;
    CVxThread m_thread;
};
