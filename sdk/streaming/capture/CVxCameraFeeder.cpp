#include "CVxCameraFeeder_p.h"

#include "CVxMessageLogger.h"
#include "VxCameraFrameToHostFrame_p.h"
#include "VxCaptureResults.h"
#include "VxPlatformFloatingPoint.h"

namespace {

// How long a read waits before the feeder looks at its running flag again.
constexpr int kCameraReadTimeoutMs = 100;

} // namespace

CVxCameraFeeder::CVxCameraFeeder(IVxCamera* camera, IVxBufferCaptureDevice* device,
    IVxVideoFrameAllocator* hostAllocator, IVxVideoCaptureDeviceCallback* callback, std::int32_t deviceIndex)
    : m_camera(camera)
    , m_device(VxComRetain(device))
    , m_hostAllocator(VxComRetain(hostAllocator))
    , m_callback(callback)
    , m_deviceIndex(deviceIndex)
    , m_thread([this] { feed(); })
{
}

CVxCameraFeeder::~CVxCameraFeeder()
{
    m_running.store(false);
    m_thread.join();
}

void CVxCameraFeeder::feed()
{
    VxPlatformClearFlushToZero();
    const auto push = [this](const SVxCameraFrame& picture) {
        const CVxComPtr<IVxVideoFrame> frame = VxCameraFrameToHostFrame(picture, m_hostAllocator.get());
        if (frame)
            m_device->PushVideoFrame(frame.get(), picture.timeUs);
    };
    while (m_running.load()) {
        const int read = m_camera->readFrame(kCameraReadTimeoutMs, push);
        if (read >= 0)
            continue;
        CVxMessageLogger().error("Camera capture failed! errno=%d", -read);
        m_callback->captureError(VxResultCaptureDeviceCannotOpen, m_deviceIndex);
        return;
    }
}
