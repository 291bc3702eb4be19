/*
 * Holds the process's one creator pointer in an atomic, so installing and creating need no lock.
 */
#include "IVxCafFile.h"

#include <atomic>

namespace {

std::atomic<VxCafCacheManagerCreator>& installedCreator()
{
    static std::atomic<VxCafCacheManagerCreator> creator { nullptr };
    return creator;
}

} // namespace

void VxInstallCafCacheManagerCreator(VxCafCacheManagerCreator creator)
{
    installedCreator().store(creator);
}

std::unique_ptr<CVxCafCacheManagerBase> VxCreateCafCacheManager(CVxThreadPool* pool, std::int32_t frameLimit)
{
    // Loaded once, so the null test and the call see the same pointer.
    const VxCafCacheManagerCreator creator = installedCreator().load();
    return creator ? creator(pool, frameLimit) : nullptr;
}
