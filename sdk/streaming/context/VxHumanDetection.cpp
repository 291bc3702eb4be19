#include "VxHumanDetection.h"

#include "IVxHumanDetectionRegistry.h"

#include <atomic>

namespace {

std::atomic<IVxHumanDetectionRegistry*> s_humanDetectionRegistry { nullptr };

} // namespace

void VxSetHumanDetectionRegistry(IVxHumanDetectionRegistry* registry)
{
    s_humanDetectionRegistry.store(registry, std::memory_order_release);
}

IVxHumanDetectionRegistry* VxHumanDetectionRegistry()
{
    return s_humanDetectionRegistry.load(std::memory_order_acquire);
}

bool VxInitHumanDetection(
    const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features, CVxHumanDetectorSettings* settings)
{
    IVxHumanDetectionRegistry* registry = VxHumanDetectionRegistry();
    return registry && registry->registerHumanDetectionModel(true, modelPath, secondPath, features, settings);
}

bool VxInitHumanDetectionExt(
    const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features, CVxHumanDetectorSettings* settings)
{
    IVxHumanDetectionRegistry* registry = VxHumanDetectionRegistry();
    return registry && registry->addHumanDetectionModel(true, modelPath, secondPath, features, settings);
}

void VxCloseHumanDetection()
{
    if (IVxHumanDetectionRegistry* registry = VxHumanDetectionRegistry())
        registry->closeHumanDetection(true);
}

bool VxIsHumanDetectionModelLoaded(std::uint64_t modelTypes)
{
    IVxHumanDetectionRegistry* registry = VxHumanDetectionRegistry();
    return registry && registry->isHumanDetectionModelLoaded(true, modelTypes);
}
