#include "CVxSystemCaptureDeviceFactory_p.h"

#include "CVxMessageLogger.h"
#include "CVxMicrophoneCaptureDevice_p.h"
#include "CVxSystemCaptureDevice_p.h"
#include "VxCaptureResults.h"
#include "VxCreateSystemCaptureDeviceFactory.h"
#include "VxSystemCaptureHardware.h"

namespace {

// Mono like the sound a buffer capture device assumes without a microphone.
constexpr SVxMicrophoneFormat kMicrophoneFormat { 44100, 1 };

} // namespace

VxResult VxCreateSystemCaptureDeviceFactory(
    IVxVideoEffectResourceManager* manager, IVxVideoFrameAllocator* gpuAllocator, IVxVideoCaptureDeviceFactory** out)
{
    if (!manager || !gpuAllocator || !out)
        return VxResultNullPointer;
    *out = new CVxSystemCaptureDeviceFactory(manager, gpuAllocator, VxSystemCaptureHardware());
    return VxResultSuccess;
}

CVxSystemCaptureDeviceFactory::CVxSystemCaptureDeviceFactory(IVxVideoEffectResourceManager* manager,
    IVxVideoFrameAllocator* gpuAllocator, std::shared_ptr<IVxCaptureHardware> hardware)
    : m_manager(VxComRetain(manager))
    , m_gpuAllocator(VxComRetain(gpuAllocator))
    , m_hardware(std::move(hardware))
{
}

CVxSystemCaptureDeviceFactory::~CVxSystemCaptureDeviceFactory() = default;

VxResult CVxSystemCaptureDeviceFactory::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoCaptureDeviceFactory))
        return VxGetInterface(static_cast<IVxVideoCaptureDeviceFactory*>(this), out);
    return CVxLightUnknown::nonDelegatingQueryInterface(iid, out);
}

std::int32_t CVxSystemCaptureDeviceFactory::GetDeviceCount()
{
    return std::int32_t(m_hardware->cameras().size());
}

VxResult CVxSystemCaptureDeviceFactory::GetDeviceDescription(std::int32_t index, SVxCaptureDeviceDescription* out)
{
    if (!out)
        return VxResultNullPointer;
    const std::vector<SVxCameraInfo> cameras = m_hardware->cameras();
    if (index < 0 || std::size_t(index) >= cameras.size())
        return VxResultInvalidArgument;
    out->name = CVxString::fromStdString(cameras[std::size_t(index)].name);
    out->path = CVxString::fromStdString(cameras[std::size_t(index)].path);
    return VxResultSuccess;
}

VxResult CVxSystemCaptureDeviceFactory::CreateDevice(
    std::int32_t index, IVxVideoCaptureDeviceCallback* callback, IVxVideoCaptureDevice** out)
{
    if (!callback || !out)
        return VxResultNullPointer;
    std::unique_ptr<IVxCamera> camera = index < 0 ? nullptr : m_hardware->openCamera(std::size_t(index));
    if (!camera)
        return VxResultCaptureDeviceCannotOpen;
    IVxVideoFrameAllocator* hostAllocator = nullptr;
    const VxResult got = m_manager->GetHostFrameAllocator(&hostAllocator);
    if (got != VxResultSuccess)
        return got;
    const CVxComPtr<IVxVideoFrameAllocator> host(hostAllocator);

    CVxSystemCaptureDevice::SParts parts;
    parts.manager = m_manager.get();
    parts.gpuAllocator = m_gpuAllocator.get();
    parts.hostAllocator = host.get();
    parts.callback = callback;
    parts.index = index;
    parts.camera = std::move(camera);
    if (std::unique_ptr<IVxMicrophone> microphone = m_hardware->openMicrophone(kMicrophoneFormat))
        parts.microphone.reset(new CVxMicrophoneCaptureDevice(std::move(microphone)));
    else
        CVxMessageLogger().info("No microphone could be opened; the camera captures without sound.");

    VxResult result = VxResultSuccess;
    const CVxComPtr<CVxSystemCaptureDevice> device = CVxSystemCaptureDevice::create(std::move(parts), &result);
    if (!device)
        return result;
    return VxGetInterface(static_cast<IVxVideoCaptureDevice*>(device.get()), reinterpret_cast<void**>(out));
}
