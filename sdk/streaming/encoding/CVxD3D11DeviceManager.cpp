#include "CVxD3D11DeviceManager_p.h"

#include "CVxMessageLogger.h"

CVxD3D11DeviceManager& CVxD3D11DeviceManager::instance()
{
    // A function's static is made once under the runtime's own lock.
    static CVxD3D11DeviceManager manager(VxD3D11Backend());
    return manager;
}

CVxD3D11DeviceManager::CVxD3D11DeviceManager(IVxD3D11Backend* backend)
{
    const CVxMessageLogger log;
    std::shared_ptr<IVxD3D11Device> device = backend ? backend->createHardwareDevice() : nullptr;
    if (!device) {
        log.error("D3D11CreateDevice() falied!");
        return;
    }
    if (!device->setMultithreadProtected()) {
        log.error("QueryInterface ID3D10Multithread falied!");
        return;
    }
    m_device = std::move(device);
}

CVxD3D11DeviceManager::~CVxD3D11DeviceManager() = default;
