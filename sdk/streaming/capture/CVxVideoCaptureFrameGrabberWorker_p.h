#pragma once

#include "CVxLightUnknown.h"
#include "CVxObject.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxGrabbedFrameDesc.h"
#include "VxcScaleImage.h"

#include <mutex>

class IVxVideoCaptureDeviceCallback;

// The grabber's side on its own thread: it keeps the one waiting picture and, at event 1000, makes
// the handed-out frame. The pending picture is exchanged under the mutex; everything else belongs
// to the grabber's thread.
class CVxVideoCaptureFrameGrabberWorker : public CVxObject {
public:
    static constexpr int kGrabEvent = 1000;

    CVxVideoCaptureFrameGrabberWorker(
        IVxVideoFrameAllocator* allocator, IVxVideoCaptureDeviceCallback* callback, bool fullSize);
    ~CVxVideoCaptureFrameGrabberWorker() override;

    // Any thread: replaces the waiting picture; the caller posts kGrabEvent afterwards.
    void setPending(IVxVideoFrame* hostFrame, const SVxGrabbedFrameDesc& desc);

protected:
    void customEvent(CVxEvent* event) override;

private:
    void processGrabbedFrame(const SVxImagePlanes& planes, IVxVideoFrame* frame, SVxGrabbedFrameDesc desc);
    CVxComPtr<IVxVideoFrame> halve(
        const SVxImagePlanes& planes, const SVxGrabbedFrameDesc& desc, int width, int height);
    void handOut(IVxVideoFrame* frame, const SVxGrabbedFrameDesc& desc, bool withSensorRotation);

    const CVxComPtr<IVxVideoFrameAllocator> m_allocator;
    IVxVideoCaptureDeviceCallback* const m_callback;
    const bool m_fullSize;
    VxcScaleContext m_scaling;
    std::mutex m_mutex;
    SVxGrabbedFrameDesc m_pendingDesc;
    CVxComPtr<IVxVideoFrame> m_pendingFrame;
};
