#include "IVxLiveWindowFactory.h"

#include <mutex>

namespace {

std::mutex& factoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IVxLiveWindowFactory>& installedFactory()
{
    static std::shared_ptr<IVxLiveWindowFactory> factory;
    return factory;
}

} // namespace

void VxInstallLiveWindowFactory(std::shared_ptr<IVxLiveWindowFactory> factory)
{
    const std::lock_guard<std::mutex> lock(factoryMutex());
    installedFactory() = std::move(factory);
}

std::shared_ptr<IVxLiveWindowFactory> VxLiveWindowFactory()
{
    const std::lock_guard<std::mutex> lock(factoryMutex());
    return installedFactory();
}
