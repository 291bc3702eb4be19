#pragma once

#include "IVxD3D11Backend.h"

#include <memory>

// The process's Direct3D 11 hardware device, which FFmpeg's D3D11VA device, the OpenGL interop and
// the video processor of the AMF encoder share. Made once; a manager whose device could not be made
// keeps none and never tries again. Any thread may ask for it; the device is multithread-protected.
class CVxD3D11DeviceManager {
public:
    // The manager over the system's backend, made by the first call (callers of the first call
    // wait for it).
    static CVxD3D11DeviceManager& instance();

    // Makes the device through the backend (null: there is no Direct3D).
    explicit CVxD3D11DeviceManager(IVxD3D11Backend* backend);
    virtual ~CVxD3D11DeviceManager();
    CVxD3D11DeviceManager(const CVxD3D11DeviceManager&) = delete;
    CVxD3D11DeviceManager& operator=(const CVxD3D11DeviceManager&) = delete;

    // Null when there is none.
    const std::shared_ptr<IVxD3D11Device>& device() const { return m_device; }

private:
    std::shared_ptr<IVxD3D11Device> m_device;
};
