#pragma once

#include "CVxLightUnknown.h"
#include "CVxObject.h"
#include "IVxVideoCaptureDevice.h"
#include "IVxVideoCaptureDeviceCallback.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxGrabbedFrameDesc.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class CVxVideoCaptureFrameGrabber;

// How a buffer capture device's worker shows its pictures: output size, turn and mirror as
// configured, the start flags and the grabber, if any. Fixed while the worker runs.
struct SVxBufferCaptureSettings {
    SVxCaptureSize outputSize;
    std::int32_t rotation = 0;
    bool mirror = false;
    std::int32_t startFlags = 0;
    CVxVideoCaptureFrameGrabber* grabber = nullptr;
};

// Turns the pending host picture into the device's output at event 1001: upload, turn and mirror,
// times relative to the first picture.
//
// Threads: lives on the device's owner thread, where event 1001 runs. setPending may come from any
// thread; the pending picture is exchanged under the mutex. The picture timing is read by the sound
// path under the device's mutex, so it is atomic.
class CVxBufferCaptureDeviceWorker : public CVxObject {
public:
    static constexpr int kSendVideoFrameEvent = 1001;

    CVxBufferCaptureDeviceWorker(IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator,
        IVxVideoCaptureDeviceCallback* callback);

    // The settings hold until the worker is destroyed.
    void start(const SVxBufferCaptureSettings& settings) { m_settings = settings; }
    void setPending(IVxVideoFrame* hostFrame, std::int64_t time);

    bool firstFrameSeen() const { return m_firstFrameSeen.load(std::memory_order_acquire); }
    std::int64_t latestRelativeTime() const { return m_latestRelativeTime.load(std::memory_order_acquire); }

protected:
    void customEvent(CVxEvent* event) override;

private:
    void sendVideoFrame();
    CVxComPtr<IVxVideoFrame> turnAndMirror(IVxVideoFrame* uploaded);
    void grab(IVxVideoFrame* hostFrame, std::int64_t time);

    const CVxComPtr<IVxVideoEffectResourceManager> m_manager;
    const CVxComPtr<IVxVideoFrameAllocator> m_gpuAllocator;
    IVxVideoCaptureDeviceCallback* const m_callback;
    SVxBufferCaptureSettings m_settings;

    std::mutex m_mutex;
    CVxComPtr<IVxVideoFrame> m_pendingFrame;
    std::int64_t m_pendingTime = 0;

    std::int64_t m_firstFrameTime = 0;
    std::atomic<bool> m_firstFrameSeen { false };
    std::atomic<std::int64_t> m_latestRelativeTime { 0 };
};
