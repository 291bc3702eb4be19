#pragma once

#include "CVxInterruptionRefObject.h"
#include "CVxLightUnknown.h"
#include "IVxHardwareDecodeDevice.h"
#include "IVxVideoFileReaderFactory.h"

#include <mutex>

// The hardware reader factory. It makes its decode device on the first createReader and keeps it,
// and refuses with VxResultNotPossible every file its device cannot decode, so that the video source
// reads that file in software. Where the platform has a device but no hardware decode path (every
// platform this SDK is built for now), supported files are refused the same way. Any thread may
// create readers: the video source's and its preloader's do.
class CVxFFmpegD3D11VAVideoReaderFactory : public CVxLightUnknown, public IVxVideoFileReaderFactory {
public:
    CVxFFmpegD3D11VAVideoReaderFactory(IUnknown* resourceManager, IUnknown* gpuFrameAllocator,
        CVxInterruptionRefObject* interrupt, VxHardwareDecodeDeviceCreator createDevice);

    VX_DECLARE_IUNKNOWN
    VxResult nonDelegatingQueryInterface(const IID& iid, void** out) override;

    // fileInfo must be given: its video size and codec decide whether the device can decode it.
    VxResult createReader(const CVxString& path, const CVxSettingsMap& settings, int reserved,
        const SVxAVFileInfo* fileInfo, IVxVideoFileReader** out) override;

private:
    ~CVxFFmpegD3D11VAVideoReaderFactory() override;

    bool ensureDevice();
    bool canDecode(const SVxVideoStreamInfo& video);

    CVxComPtr<IUnknown> m_resourceManager;
    CVxComPtr<IUnknown> m_gpuFrameAllocator;
    CVxRefPtr<CVxInterruptionRefObject> m_interrupt;
    VxHardwareDecodeDeviceCreator m_createDevice;
    std::mutex m_deviceLock; // m_device, made on first use by whichever thread comes first
    std::unique_ptr<IVxHardwareDecodeDevice> m_device;
};

// The hardware reader factory over the system's decode device, handed out with one reference. The
// resource manager is required; the GPU frame allocator and the interrupt may be null. No option value
// means anything yet.
VxResult CreateFFmpegD3D11VAVideoReaderFactory(IUnknown* resourceManager, IUnknown* gpuFrameAllocator, int option,
    CVxInterruptionRefObject* interrupt, IVxVideoFileReaderFactory** out);
